// The quest dialog window on dialogs of its own: timing-only animations with two or three
// tracks, the input lock, the hold with the pulsing prompt, the jump on a release, the close
// after the last track, and the dialogs that have no animation.
#include "core/anim/N_Animation.h"
#include "core/util/gameScreen.h"
#include "engine/base/cSingleton.h"
#include "engine/config/iniApi.h"
#include "engine/ui/uiApi.h"
#include "game/interface/UIQuestWnd.h"
#include "interfaceSoundCapture.h"
#include "support/tempWorkFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using Interface::UIQuestWnd;

constexpr int kQuestStep = 25;

struct sQuestTrack {
    std::string name;
    float start, end;
};

template <class T> void questPut(std::string& bytes, T value)
{
    bytes.append(reinterpret_cast<const char*>(&value), sizeof(value));
}

// The game view's place: records the commands that reach it.
class QuestViewDouble : public UIWnd {
public:
    int OnCommand(UIWnd* sender) override
    {
        commands.push_back(sender ? sender->GetName() : "");
        return 1;
    }
    std::vector<std::string> commands;
};

class QuestWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        gameSetScreenValues(1366, 768, 171);
        // Dialog 7: tracks "1" 0-1 s and "2" 1-2 s; dialog 9: "1" 0-3 s, "2" 3-4 s, "3" 4-5 s;
        // dialog 8 names no animation.
        WriteAnimation("data/menu/dialogs/two.anm2", {{"1", 0.0f, 1.0f}, {"2", 1.0f, 2.0f}});
        WriteAnimation("data/menu/dialogs/three.anm2",
                       {{"1", 0.0f, 3.0f}, {"2", 3.0f, 4.0f}, {"3", 4.0f, 5.0f}});
        work.Write("data/menu/ingamedialogs.ini",
                   "[Main]\nx=0\ny=0\nxs=1024\nys=768\n"
                   "[PressAnyKey]\ntype=text\nx=312\ny=700\nxs=400\nys=30\nname=Press\n"
                   "[dialog7]\nanimationDirectory=data/menu/dialogs/\n"
                   "anim=data/menu/dialogs/two.anm2\n"
                   "[dialog8]\nanimationDirectory=data/menu/dialogs/\n"
                   "[dialog9]\nanimationDirectory=data/menu/dialogs/\n"
                   "anim=data/menu/dialogs/three.anm2\n");
        quest = new UIQuestWnd();
        quest->Load(UIQuestWnd::kDialogsFile, "Main");
        quest->SetHidden(true);
        view.AddChild(quest);
        interfaceSoundCalls().clear();
    }
    void TearDown() override
    {
        view.RemoveChild(quest);
        gameSetScreenValues(1024, 768, 0);
        iniFreeAll();
        appDestroySingletons();
    }
    // A timing-only root with its play list beside it.
    void WriteAnimation(const std::string& path, const std::vector<sQuestTrack>& tracks)
    {
        std::string node;
        for (const int value : {999, 0, 0, 0})
            questPut(node, value);
        work.Write(path, node);
        std::string list;
        questPut(list, static_cast<int32_t>(tracks.size()));
        for (const sQuestTrack& track : tracks) {
            questPut(list, static_cast<int32_t>(track.name.size()));
            list += track.name;
            questPut(list, 0);
            questPut(list, 0);
            questPut(list, track.start);
            questPut(list, track.end);
        }
        work.Write(path.substr(0, path.size() - 4) + "apl", list);
    }
    void Run(int ms)
    {
        for (int t = 0; t < ms; t += kQuestStep)
            quest->Update(kQuestStep);
    }
    // Updates until the condition holds; how many it took (-1 past the limit).
    template <class F> int UpdatesUntil(F condition, int limit = 400)
    {
        for (int i = 1; i <= limit; ++i) {
            quest->Update(kQuestStep);
            if (condition())
                return i;
        }
        return -1;
    }
    void Release() { quest->OnRelease(1, uiMakePoint(500, 400)); }
    int Track() const { return quest->animation ? quest->animation->GetTrackIndex() : -2; }
    int PromptAlpha()
    {
        return static_cast<int>(quest->FindChild("PressAnyKey")->GetColor() >> 24);
    }
    int ShowQuestSounds() const
    {
        int n = 0;
        for (const sInterfaceSoundCall& call : interfaceSoundCalls())
            n += call.name == "ShowQuest";
        return n;
    }

    TempWorkFolder work;
    QuestViewDouble view;
    UIQuestWnd* quest = nullptr;
};

TEST_F(QuestWindow, LoadsItsPromptNamedAndMovedByTheSideOffset)
{
    EXPECT_STREQ(quest->GetName(), "QuestWnd");
    EXPECT_EQ(quest->m_x, 171);
    ASSERT_NE(quest->FindChild("PressAnyKey"), nullptr);
    EXPECT_EQ(quest->FindChild("PressAnyKey")->m_x, 312 + 171);
}

// Track 1 plays; its end holds with the prompt pulsing sin(phase) x 255 over 2000 ms; releases
// within 1500 ms of the start do nothing, later ones play the next track; the last track's end
// closes the window and tells the view.
TEST_F(QuestWindow, HoldsAfterATrackAndAReleaseAfterTheLockPlaysTheNext)
{
    quest->ShowDialog(7);
    ASSERT_FALSE(quest->IsHidden());
    ASSERT_NE(quest->animation, nullptr);
    EXPECT_EQ(ShowQuestSounds(), 1);
    EXPECT_EQ(Track(), 0);
    EXPECT_FLOAT_EQ(quest->time, 0.0f);
    Release();
    EXPECT_EQ(quest->holding, 0);
    EXPECT_EQ(Track(), 0) << "locked";

    // The time sums float steps of 0.025 s, so the end comes at 1 s or one step later.
    const int toHold = UpdatesUntil([&] { return quest->holding == 1; });
    EXPECT_GE(toHold, 40);
    EXPECT_LE(toHold, 41) << "track 1 ended at 1 s";
    Release();
    EXPECT_EQ(Track(), 0) << "a release at 1 s is still locked";
    EXPECT_EQ(quest->holding, 1);

    // The pulse: the prompt takes sin(phase) x 255 of the phase before each update.
    for (int i = 0; i < 60; ++i) {
        const float phase = quest->pulse.current;
        quest->Update(kQuestStep);
        EXPECT_EQ(PromptAlpha(), static_cast<int>(std::sin(phase) * 255.0f)) << i;
    }
    EXPECT_NEAR(quest->pulse.current, 3.14159f * 61.0f / 80.0f, 1e-3f);
    Run(500);
    EXPECT_LT(quest->pulse.current, 3.14159f * 0.3f) << "the phase starts again every 2000 ms";
    EXPECT_EQ(Track(), 0) << "holding, however long";

    Release();
    EXPECT_EQ(Track(), 1);
    EXPECT_FLOAT_EQ(quest->time, 1.0f);
    EXPECT_EQ(quest->holding, 0);
    EXPECT_TRUE(quest->pulse.timer.IsStopped());
    Run(950);
    EXPECT_FALSE(quest->IsHidden());
    EXPECT_TRUE(view.commands.empty());
    EXPECT_LE(UpdatesUntil([&] { return quest->IsHidden(); }), 3) << "the last track ended";
    EXPECT_EQ(quest->animation, nullptr);
    EXPECT_EQ(view.commands, (std::vector<std::string>{"QuestWnd"}));
    Release();
    quest->Update(kQuestStep);
    EXPECT_EQ(view.commands.size(), 1u);
}

// A release while a track plays jumps at once once the lock is over; a release during the last
// track changes nothing.
TEST_F(QuestWindow, AReleaseDuringATrackJumpsOnceTheLockIsOver)
{
    quest->ShowDialog(9);
    Run(1475);
    Release();
    EXPECT_EQ(Track(), 0);
    quest->Update(kQuestStep);
    Release();
    EXPECT_EQ(Track(), 1) << "from 1.5 s into track 1";
    EXPECT_FLOAT_EQ(quest->time, 3.0f);
    Release();
    EXPECT_EQ(Track(), 2);
    Release();
    EXPECT_EQ(Track(), 2) << "the last track plays on";
    Run(950);
    EXPECT_FALSE(quest->IsHidden());
    EXPECT_LE(UpdatesUntil([&] { return quest->IsHidden(); }), 3);
    EXPECT_EQ(view.commands, (std::vector<std::string>{"QuestWnd"}));
}

// A dialog without an animation (no "anim", no section) would never end: it closes at once.
TEST_F(QuestWindow, ADialogWithoutAnimationClosesAtOnce)
{
    for (const int dialog : {8, 99}) {
        SCOPED_TRACE(dialog);
        view.commands.clear();
        quest->ShowDialog(dialog);
        EXPECT_TRUE(quest->IsHidden());
        EXPECT_EQ(quest->animation, nullptr);
        EXPECT_EQ(view.commands, (std::vector<std::string>{"QuestWnd"}));
    }
    // Also after a dialog with an animation: the earlier one is deleted.
    quest->ShowDialog(7);
    ASSERT_NE(quest->animation, nullptr);
    view.commands.clear();
    quest->ShowDialog(8);
    EXPECT_TRUE(quest->IsHidden());
    EXPECT_EQ(quest->animation, nullptr);
    EXPECT_EQ(view.commands, (std::vector<std::string>{"QuestWnd"}));
}

// A second dialog while one runs replaces it: the earlier animation deleted, track 1 again, the
// lock restarted.
TEST_F(QuestWindow, ASecondDialogReplacesTheFirst)
{
    quest->ShowDialog(7);
    Run(1600);
    ASSERT_EQ(quest->holding, 1);
    quest->ShowDialog(9);
    ASSERT_NE(quest->animation, nullptr);
    EXPECT_EQ(quest->holding, 0);
    EXPECT_EQ(Track(), 0);
    EXPECT_FLOAT_EQ(quest->time, 0.0f);
    Release();
    EXPECT_EQ(Track(), 0) << "the lock runs again";
    EXPECT_EQ(ShowQuestSounds(), 2);
    EXPECT_TRUE(view.commands.empty());
}

TEST_F(QuestWindow, HiddenItNeitherUpdatesNorDraws)
{
    EXPECT_EQ(quest->Update(kQuestStep), 0);
    EXPECT_EQ(quest->Draw(), 0);
    EXPECT_TRUE(quest->inputLock.IsStopped());
    Release();
    EXPECT_TRUE(view.commands.empty());
}

} // namespace
