// The press-only player: a campaign slot played headless as a person plays it, through the
// program's own code (the level slice's program folder, recorder device, dummy audio and manual
// clock, 25 ms a step). The player presses a named map object only where a person can
// (personPress.h: its picture whole on the game screen and clear of the level interface, the
// point on that picture, and the object what the game finds under the pointer; else the test
// fails naming the object and its point), on named interface buttons and keys, and waits by game
// steps for a condition with a generous limit; it reads the model to know what to wait for but
// never changes the model (it draws an object alone to see its picture). Each slot runs on the
// wide game screen and, with BRASK_CAMPAIGN_SCREEN=1024 (a CTest test of its own), on the
// 1024-wide one.
//
// Writing a level's winning script (one test source per level, tests/e2e/campaign/levelLL_test.cpp):
//   class CampaignLevelL : public CampaignPlayer {
//   protected:
//       sCampaignSlot Slot() const override { return {<slot N>, <level L>}; }
//   };
//   TEST_F(CampaignLevelL, CampaignSlotNIsWonByPresses)
//   {
//       ASSERT_TRUE(EnterLevel());                  // the view shown, the first Worker free
//       PressObject("Food1");                       // a press on a map object
//       ASSERT_TRUE(WaitAmount(ResourceKind::Food, 5, "5 Food"));
//       ASSERT_TRUE(PressWhileIdleUntil("OreMine1", [&] { return TaskDone(1); }, "the ore"));
//       ASSERT_TRUE(WaitTask(0, "the road repaired"));
//       FinishToLevelMap();                         // statistics, OK, the next slot opened
//   }
// Slot 1 starts as a new player behind the two intro comics; slot N > 1 starts from a stored
// profile of the player "Test" who has won slots 1..N-1. Tips shown on the way are closed as a
// person closes them (a press on the tip's object when it asks for one, else on an empty spot).
// Every object that carries a lasting effect on the way is judged as lastingEffects.h says; the
// slot's test fails for one whose effects hide most of it, for one that carries a fire and
// does not burn (burningEffects.h), and for an effect the map spawned without a lifetime that
// never ends (spawnedEffects.h).
// Every source of this folder joins the one test program (unity batches: give each fixture and
// helper a name of its own); each case runs as a CTest test of its own, in parallel.
#pragma once

#include "e2e/campaign/burningEffects.h"
#include "e2e/campaign/lastingEffects.h"
#include "e2e/campaign/personPress.h"
#include "e2e/campaign/spawnedEffects.h"
#include "e2e/level1_slice/sliceKit.h"
#include "game/interface/UILevelStatistics.h"
#include "game/interface/UIQuestWnd.h"
#include "game/interface/cLevelTask.h"
#include "game/interface/cLevelTaskContainer.h"
#include "game/map/cSubjectObject.h"
#include "game/menu/UICollectionMenu.h"
#include "game/menu/UILevelMenu.h"
#include "game/menu/UILevelMenuButton.h"
#include "game/menu/UIWin.h"
#include "game/model/cProfile.h"
#include "game/model/cTips.h"
#include "game/objects/bonuses/cCollectionItem.h"
#include "game/rules/gameEvents.h"

#include <cstdio>
#include <cstdlib>
#include <string>

// The slot of the level map played and the level number its l= names.
struct sCampaignSlot {
    int slot;
    int level;
};

// The campaign's last slot: level 45, whose win leads through comic 6 to the win screen.
constexpr int kCampaignLastSlot = 33;

class CampaignPlayer : public LevelOneSlice {
protected:
    // Frame limits: generous against the demo's timings (each a few seconds of game time).
    static constexpr int kLoadFrames = 2000;
    static constexpr int kActionFrames = 6000;
    static constexpr int kEndFrames = 3000;
    static constexpr int kClickFrames = 40; // a second between a person's clicks

    virtual sCampaignSlot Slot() const = 0;

    bool StartsWithComics() const override { return Slot().slot == 1; }
    bool CapturesDraws() const override { return false; } // a whole level's frames: kept fast
    // The wide game screen; the 1024-wide one with BRASK_CAMPAIGN_SCREEN=1024.
    int ScreenWidth() const override
    {
        const char* width = std::getenv("BRASK_CAMPAIGN_SCREEN");
        return width && std::string(width) == "1024" ? 1024 : 1366;
    }
    void PrepareUserFolder() override
    {
        if (Slot().slot > 1)
            WriteWonProfile(Slot().slot, Slot().level);
    }
    void TearDown() override
    {
        lasting.Report(Slot().level);
        burning.Report(Slot().level);
        spawned.Report();
        LevelOneSlice::TearDown();
    }

    // The stored progress of the player "Test" in Normal mode who has won the slots before
    // slot; level is the one the slot plays, current.
    void WriteWonProfile(int slot, int level)
    {
        std::filesystem::create_directories(UserFolder());
        std::string won;
        for (int i = 1; i < slot; ++i)
            won += '1';
        std::ofstream out(UserFolder() + "/profile.ini");
        out << "\xEF\xBB\xBF[Players]\nPlayers_release=1\nPlayers_amount=1\n"
            << "Players_player1=Test\nPlayers_current=0\n"
            << "[Test]\nTest_version=0\nTest_mode=0\n"
            << "[Test_Normal]\nTest_Normal_version=0\n"
            << "Test_Normal_level=" << level << "\nTest_Normal_levelLabel=" << slot
            << "\nTest_Normal_levelMax=" << slot << "\nTest_Normal_lw=" << won << "\n";
        for (int i = 1; i < slot; ++i)
            out << "Test_Normal_lp" << i << "=1\n";
    }

    // --- Waiting -------------------------------------------------------------------------
    // Frames until the condition holds, the lasting, burning and spawned effects watched on the
    // way.
    bool RunUntil(const std::function<bool()>& condition, int limit, const char* what)
    {
        return LevelOneSlice::RunUntil(
            [&] {
                lasting.Frame(frames);
                burning.Frame(Slot().level, frames);
                spawned.Frame(Slot().level, frames);
                return condition();
            },
            limit, what);
    }
    // Frames, closing tips as they show, until the condition holds (false with the recorded
    // events after limit frames).
    bool Until(const std::function<bool()>& condition, const char* what,
               int limit = kActionFrames)
    {
        return RunUntil(
            [&] {
                CloseTip();
                return condition();
            },
            limit, what);
    }
    // Until an event of the type has been heard since the level's view showed.
    bool WaitEvent(int type, const char* what, int limit = kActionFrames)
    {
        return Until([&] { return recorder.Count(type) > 0; }, what, limit);
    }
    // Whether the task row (0 first) is done.
    static bool TaskDone(int row)
    {
        return gLevelTasks && row < static_cast<int>(gLevelTasks->tasks.Count()) &&
               gLevelTasks->tasks[row]->done;
    }
    bool WaitTask(int row, const char* what, int limit = kActionFrames)
    {
        return Until([row] { return TaskDone(row); }, what, limit);
    }
    bool WaitAmount(int kind, int amount, const char* what, int limit = kActionFrames)
    {
        return Until([&] { return Amount(kind) >= amount; }, what, limit);
    }
    // Whether the subject runs no operation (no order of the player's pending on it).
    static bool Idle(const Map::cObject* object)
    {
        const auto* subject = dynamic_cast<const Map::cSubjectObject*>(object);
        return subject && subject->operation.state == Game::OperationState::Idle;
    }
    bool Idle(const char* name) const { return Idle(Object(name)); }
    // Whether the object answers the pointer now (shown, not leaving, clickable).
    static bool AnswersPointer(const Map::cObject* object)
    {
        return object && !object->IsHidden() && !object->IsRemoved() &&
               object->HasFlag(Map::OBJECT_CLICKABLE);
    }
    // Whether it answers the pointer and a person sees something of it: a person keeps pressing
    // nothing else.
    static bool InSight(const Map::cObject* object)
    {
        return AnswersPointer(object) && e2eDrawnNow(object);
    }
    // What a press on the named object meets: the object itself (a level may name another, such
    // as the bag a bonus place has out over it).
    virtual const Map::cObject* Target(const char* name) const { return Object(name); }
    // Presses the object whenever it is idle and in sight, until the condition holds.
    bool PressWhileIdleUntil(const char* name, const std::function<bool()>& condition,
                             const char* what, int limit = 4 * kActionFrames)
    {
        return WorkUntil({name}, condition, what, limit);
    }
    // Presses each of the objects that is idle and in sight, once a second as a person clicks,
    // until the condition holds.
    bool WorkUntil(const std::vector<const char*>& names, const std::function<bool()>& condition,
                   const char* what, int limit = 4 * kActionFrames)
    {
        int frame = 0;
        const bool done = Until(
            [&] {
                if (condition())
                    return true;
                if (TakesPresses() && frame++ % kClickFrames == 0)
                    for (const char* name : names)
                        if (const Map::cObject* object = Target(name);
                            Idle(object) && InSight(object))
                            Press(object);
                return false;
            },
            what, limit);
        if (!done) // what a person could not see to press
            for (const char* name : names)
                if (const Map::cObject* object = Target(name);
                    Idle(object) && AnswersPointer(object) && !e2eDrawnNow(object))
                    ADD_FAILURE() << name << " waits for an order, but nothing of it is drawn at "
                                  << "its point (" << static_cast<int>(object->x) + gameSideOffset()
                                  << ", " << static_cast<int>(object->y) << ")";
        return done;
    }
    // Waits for an event of the type heard after the given index of the recorder.
    bool WaitEventAfter(int type, size_t from, const char* what, int limit = kActionFrames)
    {
        return Until([&] { return recorder.Count(type, from) > 0; }, what, limit);
    }

    // --- Pressing ------------------------------------------------------------------------
    // A left press and release on the object where a person can press it, after the mouse
    // moved there; a fatal failure naming the object and its point when there is no such place.
    using LevelOneSlice::Press;
    void Press(const Map::cObject* object) override
    {
        const sE2ePress press = e2eFindPress(object);
        ASSERT_TRUE(press.found) << e2ePressRefusal(object, press);
        PressAt(uiMakePoint(press.x, press.y));
    }
    // Whether the level takes a person's presses: no tip shown, no scene playing, input free.
    static bool TakesPresses()
    {
        return gGameView && !gGameView->tips.IsTipShown() && !gGameView->inputLock &&
               gGameView->sceneState == Game::SceneState::None;
    }
    // A press on the named map object, once the level takes presses.
    void PressObject(const char* name)
    {
        EXPECT_TRUE(Until(TakesPresses, "the level taking presses", kLoadFrames));
        Press(name);
    }
    // A shown tip closed with a press: on its object when it waits for that click, else on an
    // empty spot of the map.
    void CloseTip()
    {
        if (!gGameView || !gGameView->tips.IsTipShown())
            return;
        if (gGameView->tips.IsMustClickShown()) {
            if (const Map::cObject* target =
                    Game::tipFindObject(gGameView->tips.GetTargetNameId())) {
                Press(target);
                return;
            }
        }
        PressAt(uiMakePoint(gameSideOffset() + 40, 700));
    }

    // The collection item found as a person finds it: a press on it, the collection screen shown
    // with that item revealed, then closed with "Continue"; the profile holds the item found.
    void FindCollectionItem(const char* name)
    {
        const auto* lying = dynamic_cast<const Map::cCollectionItem*>(Object(name));
        ASSERT_NE(lying, nullptr) << name << " is no collection item of the level";
        const int item = lying->item;
        ASSERT_FALSE(cProfile::Instance()->HasCollectionItem(item)) << "item " << item;
        PressObject(name);
        ASSERT_FALSE(HasFatalFailure());
        auto* screen = gInterface ? dynamic_cast<Menu::UICollectionMenu*>(
                                        gInterface->FindChild("CollectionMenu"))
                                  : nullptr;
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(Until(
            [&] {
                return gInterface->collectionMenuOpen && screen->item == item &&
                       screen->pictures[item] && (screen->pictures[item]->GetColor() >> 24) > 0;
            },
            "the collection screen showing the item", kLoadFrames));
        PressButton("CollectionMenu", "Continue");
        ASSERT_TRUE(RunUntil([] { return !gInterface->collectionMenuOpen; }, kClickFrames,
                             "the collection screen closed"));
        EXPECT_TRUE(cProfile::Instance()->HasCollectionItem(item))
            << name << ": collection item " << item << " found";
    }

    // A press on the bonus panel's button of the kind once a bonus is affordable.
    bool UseBonus(const char* kind)
    {
        if (!WaitEvent(GameEvent::BonusAffordable, "a bonus affordable", 4 * kActionFrames) ||
            !Until(TakesPresses, "the level taking presses", kLoadFrames))
            return false;
        PressButton("BonusInterface", kind);
        return !HasFatalFailure();
    }

    // --- The level's frame ---------------------------------------------------------------
    // The level's view shown, its quest dialog (if any) closed and its first Worker free: play
    // may start. A tip shown meanwhile stands the level still, so it is closed.
    bool EnterLevel()
    {
        if (!RunUntil([] { return gGameView && gGameView->GetParent(); }, kLoadFrames,
                      "the level's view"))
            return false;
        return Until(
            [&] {
                return recorder.Count(GameEvent::FirstWorkerFree) > 0 &&
                       (!gGameView->questWnd || gGameView->questWnd->IsHidden());
            },
            "the first Worker free, no quest shown", kLoadFrames);
    }
    Interface::UILevelStatistics* Statistics() const
    {
        return gInterface ? dynamic_cast<Interface::UILevelStatistics*>(
                                gInterface->FindChild("Statistics"))
                          : nullptr;
    }
    // The slot button of the level map with the label; null when none.
    static Menu::UILevelMenuButton* SlotButton(Menu::UILevelMenu* map, int label)
    {
        UIWnd* scroll = map ? map->FindChild("ScrollFrame") : nullptr;
        for (int i = 0; scroll && i < scroll->GetChildCount(); ++i)
            if (auto* button = dynamic_cast<Menu::UILevelMenuButton*>(scroll->ChildAt(i)))
                if (button->label == label)
                    return button;
        return nullptr;
    }
    // Every task done, the statistics counted and closed by "StatisticsOK"; then (FinishToLevelMap)
    // the level's story comic skipped, if it has one, and the level map shown with the next slot
    // open.
    void FinishToStatistics()
    {
        ASSERT_TRUE(Until([&] { return recorder.Count(GameEvent::AllTasksCompleted) > 0; },
                          "every task done"));
        ASSERT_TRUE(RunUntil([] { return gInterface && gInterface->resultShown; }, kEndFrames,
                             "the statistics"));
        Interface::UILevelStatistics* statistics = Statistics();
        ASSERT_NE(statistics, nullptr);
        ASSERT_TRUE(RunUntil(
            [statistics] { return statistics->state >= Interface::StatisticsState::CountPause; },
            400, "the count"));
        stars = statistics->starCount;
        std::printf("slot %d (level %d) won: %d stars in %d s of game time\n", Slot().slot,
                    Slot().level, stars, statistics->result.elapsed / 1000);
        PressButton("Statistics", "StatisticsOK");
    }
    // The story comic that the win of a level opens before the level map; -1 for none.
    static int ComicAfter(int level)
    {
        switch (level) {
        case 4:
            return 2;
        case 18:
            return 3;
        case 28:
            return 4;
        case 37:
            return 5;
        default:
            return -1;
        }
    }
    void FinishToLevelMap()
    {
        FinishToStatistics();
        if (HasFatalFailure())
            return;
        if (ComicAfter(Slot().level) >= 0)
            SkipComic(ComicAfter(Slot().level));
        if (HasFatalFailure())
            return;
        Menu::UILevelMenu* map = nullptr;
        ASSERT_TRUE(RunUntil(
            [&] {
                map = dynamic_cast<Menu::UILevelMenu*>(Screen());
                return map && map->m_screenState == 1;
            },
            kEndFrames, "the level map shown"));
        Menu::UILevelMenuButton* next = SlotButton(map, Slot().slot + 1);
        ASSERT_NE(next, nullptr) << "slot " << Slot().slot + 1;
        EXPECT_GT(next->level, 0) << "slot " << Slot().slot + 1 << " names a level";
        EXPECT_FALSE(next->IsLocked()) << "slot " << Slot().slot + 1 << " opened";
        Menu::UILevelMenuButton* after = SlotButton(map, Slot().slot + 2);
        if (after) {
            EXPECT_TRUE(after->IsLocked()) << "slot " << Slot().slot + 2 << " still locked";
        }
    }

    // The comic of the type shown with its pages, then passed by a press on its "Skip" once it has
    // faded in.
    void SkipComic(int type)
    {
        Menu::UIComics* comic = nullptr;
        ASSERT_TRUE(RunUntil(
            [&] {
                comic = dynamic_cast<Menu::UIComics*>(Screen());
                return comic && comic->fadeState == 1;
            },
            kEndFrames, "the comic shown"));
        ASSERT_EQ(comic->comicType, type);
        EXPECT_NE(comic->animation.anim, nullptr) << "comic " << type << " has its pages";
        PressWindow(comic->FindChild("Skip"));
        ASSERT_TRUE(RunUntil([&] { return Screen() != comic; }, kEndFrames, "the comic passed"));
    }
    // The last slot won: the statistics closed, comic 6 skipped, the win screen shown.
    void FinishToWinScreen()
    {
        FinishToStatistics();
        if (HasFatalFailure())
            return;
        SkipComic(6);
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(RunUntil(
            [&] {
                auto* win = dynamic_cast<Menu::UIWin*>(Screen());
                return win && win->m_screenState == 1;
            },
            kEndFrames, "the win screen shown"));
    }

    int stars = 0; // the stars the statistics gave
    lastingEffects::cWatch lasting;
    burningEffects::cWatch burning;
    spawnedEffects::cWatch spawned;
};
