// The achievement pop-ups: pads queued one after another (3000 ms each, a sound per head), the
// rise from the bottom edge, a click that sends a rising pad down from its risen place, the
// queue waiting while the host is hidden, the pop-ups of demo level 1's start and of its last
// task, and the interface destroyed after a level with everything in it.
#include "core/util/gameScreen.h"
#include "game/model/cAchievements.h"
#include "game/model/cGameModel.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/gameEvents.h"
#include "panelTestKit.h"

#include <string>
#include <vector>

namespace {

using Interface::UIAchPad;

std::u16string padText(UIAchPad* pad)
{
    UIWnd* message = pad ? pad->FindChild("Message") : nullptr;
    return message ? std::u16string(message->GetText()) : u"";
}

class AchievementPopups : public PanelScenario {
protected:
    void SetUp() override
    {
        PanelScenario::SetUp();
        ASSERT_NE(gAchievements, nullptr);
        gAchievements->ResetProgress();
        ASSERT_TRUE(LoadLevel(1));
        ASSERT_TRUE(PassOpeningScene("Ragnar1")); // the scene hides the pop-ups
        host = Achievements();
        ASSERT_NE(host, nullptr);
        ASSERT_EQ(host, gInterface->achievementPanel);
    }
    size_t Sounds() { return panelSoundsNamed("AchievementGet").size(); }

    Interface::UIAchievementInterface* host = nullptr;
};

TEST_F(AchievementPopups, ThreeAchievementsShowOneAfterAnotherThreeSecondsEach)
{
    host->ShowAchievement(u"One");
    host->ShowAchievement(u"Two");
    host->ShowAchievement(u"Three");
    EXPECT_EQ(host->queue.Count(), 3);
    EXPECT_EQ(Sounds(), 1u) << "the first pad is the head at once";
    for (const char16_t* text : {u"One", u"Two", u"Three"}) {
        SCOPED_TRACE(std::u16string(text).size());
        EXPECT_EQ(padText(host->Head()), text);
        UIAchPad* head = host->Head();
        Run(3000 - kStepMs);
        EXPECT_EQ(host->Head(), head) << "still on screen";
        EXPECT_EQ(head->state, UIAchPad::SINKING);
        Step();
        EXPECT_NE(host->Head(), head) << "gone after 3000 ms";
    }
    EXPECT_EQ(host->queue.Count(), 0);
    EXPECT_EQ(Sounds(), 3u) << "once per pad becoming the head";
}

TEST_F(AchievementPopups, APadRisesFromTheBottomEdge)
{
    host->ShowAchievement(u"Up");
    UIAchPad* pad = host->Head();
    const int bottom = gameScreenHeight(), rise = pad->m_ys + 11;
    EXPECT_EQ(pad->m_x, 20 + gameSideOffset());
    for (int t = 25; t < 500; t += 25) {
        Step();
        EXPECT_EQ(pad->m_y, bottom - rise * t / 500) << t;
        EXPECT_EQ(pad->state, UIAchPad::RISING);
    }
    Step();
    EXPECT_EQ(pad->state, UIAchPad::STAYING);
    EXPECT_EQ(pad->m_x, 20 + gameSideOffset()) << "moves keep x";
    EXPECT_EQ(pad->FindChild("Pad")->m_y, pad->m_y) << "the children go along";
}

TEST_F(AchievementPopups, AClickOnARisingPadSendsItDownFromItsRisenPlace)
{
    host->ShowAchievement(u"Click");
    UIAchPad* pad = host->Head();
    Run(250);
    const int bottom = gameScreenHeight(), rise = pad->m_ys + 11;
    ASSERT_EQ(pad->m_y, bottom - rise / 2);
    ClickAt(pad->m_x + pad->m_xs / 2, pad->m_y + 10);
    EXPECT_EQ(Posted(GameEvent::AchPadClicked).size(), 1u);
    EXPECT_EQ(pad->state, UIAchPad::SINKING);
    for (int t = 25; t < 500; t += 25) {
        Step();
        EXPECT_EQ(pad->m_y, bottom - static_cast<int>(rise * (1.0f - t / 500.0f))) << t;
    }
    Step();
    EXPECT_EQ(host->queue.Count(), 0) << "500 ms after the click";
}

TEST_F(AchievementPopups, WhileTheHostIsHiddenNothingMovesOrExpires)
{
    host->ShowAchievement(u"Wait");
    host->ShowAchievement(u"Later");
    Run(250);
    UIAchPad* pad = host->Head();
    const int y = pad->m_y;
    host->SetHidden(true);
    Run(5000);
    EXPECT_EQ(host->Head(), pad);
    EXPECT_EQ(pad->m_y, y);
    EXPECT_EQ(pad->timer.value, 250);
    gAchievements->AddProgress(0, 1); // completed meanwhile: no pop-up while hidden
    EXPECT_EQ(host->queue.Count(), 2);

    gInterface->ShowAchievementPanel();
    Run(2750);
    EXPECT_EQ(padText(host->Head()), u"Later");
}

TEST_F(AchievementPopups, LevelOnesStartAndLastTaskPopUp)
{
    Game::cAction press; // the player's first press starts the level timer: achievement 0
    press.kind = Game::ActionKind::LevelStart;
    press.flag = 1;
    gGameModel->OnAction(press);
    ASSERT_EQ(host->queue.Count(), 1);
    EXPECT_EQ(padText(host->Head()), u"First steps: start a level");
    EXPECT_EQ(Sounds(), 1u);
    Run(250);
    EXPECT_LT(host->Head()->m_y, gameScreenHeight()) << "it rises";

    gamePostEvent(GameEvent::AllTasksCompleted); // as the task container does for the last task
    ASSERT_EQ(host->queue.Count(), 2);
    EXPECT_EQ(padText(host->queue.At(1)), u"Well done: complete every task of a level");
}

TEST_F(AchievementPopups, DestroyingTheInterfaceAfterALevelDeletesItsPanelsOnce)
{
    host->ShowAchievement(u"Queued");
    host->ShowAchievement(u"Too");
    ASSERT_NE(Bonuses()->buttons[0], nullptr);
    Run(100);
    Leave();
    DestroyInterface(); // counters, buttons, bar, board and pads: the sanitizers watch
    EXPECT_EQ(gInterface, nullptr);
}

} // namespace
