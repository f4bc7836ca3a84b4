// Demo level 1 from the program's start to its win: the level loads in its stages, two Workers
// enter from the barn, the opening scene (Ragnar rousing the lazy worker) ends, the player's
// presses gather food, repair the road, dig ore, pick up the gold and build the farm; the tasks
// complete in the events' delivery order, the level ends with the exit walk and the statistics,
// and the profile keeps the result. A pause through Esc stands the level timer, and play resumes
// from a pause over the must-click tip. The pause menu's Restart loads the running level afresh.
// A restart from the statistics plays the same level again to its win. After the win the level
// map counts the level's stars, opens the next slot, and a double click on it loads that slot's
// level.
#include "core/util/strHash.h"
#include "engine/graphics/CBaseSprite.h"
#include "engine/config/iniApi.h"
#include "game/interface/UIFlyingMessage.h"
#include "game/interface/UILevelStatistics.h"
#include "game/interface/UILevelTask.h"
#include "game/interface/UIResourceValue.h"
#include "game/interface/UITaskInterface.h"
#include "game/interface/cBar.h"
#include "game/interface/cHintInfo.h"
#include "game/interface/cObjectInfo.h"
#include "game/interface/cLevelTask.h"
#include "game/interface/cLevelTaskContainer.h"
#include "game/map/cPerson.h"
#include "game/menu/UILevelMenu.h"
#include "game/menu/UILevelMenuButton.h"
#include "game/model/appFlow.h"
#include "game/model/cProfile.h"
#include "game/model/cWorkersController.h"
#include "game/rules/gameScores.h"
#include "sliceKit.h"
#include "sliceSoundCapture.h"

#include <algorithm>
#include <cmath>

namespace {

// Frame limits: generous against the demo's timings (a gather 2 s, a repair 3 s, a dig 2.5 s,
// a build 4 s, walks of a few seconds).
constexpr int kLoadFrames = 2000;
constexpr int kActionFrames = 4000;
constexpr int kEndFrames = 2000;

// Notes whether the start message is hidden as each subscribed event has been handled.
class MessageWatch : public Game::cObserver {
public:
    void OnEvent(const Game::cEvent& e) override
    {
        const UIWnd* message = gInterface ? gInterface->FindChild("Message") : nullptr;
        seen.push_back({e.type, message && message->IsHidden()});
    }
    std::vector<std::pair<int, bool>> seen; // type, hidden
};

class LevelOne : public LevelOneSlice {
protected:
    // Closes a shown tip with a press: on its object when it waits for that click, else on an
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
        PressEmptySpot();
    }
    void PressEmptySpot()
    {
        const int point = uiMakePoint(gameSideOffset() + 40, 700);
        GameOnInput(kInputPress, 1, point);
        GameOnInput(kInputRelease, 1, point);
    }
    bool Idle(const char* name)
    {
        const auto* subject = dynamic_cast<Map::cSubjectObject*>(Object(name));
        return subject && subject->operation.state == Game::OperationState::Idle;
    }
    // Frames, closing tips, until the store holds the amount of the kind.
    bool GatherUntil(int kind, int amount, const char* what)
    {
        return RunUntil(
            [&] {
                CloseTip();
                return Amount(kind) >= amount;
            },
            kActionFrames, what);
    }
    // Orders OreMine1 whenever it is idle until the store holds the amount of Ore.
    void DigOre(int amount)
    {
        EXPECT_TRUE(RunUntil(
            [&] {
                CloseTip();
                if (Amount(ResourceKind::Ore) >= amount)
                    return true;
                if (Idle("OreMine1"))
                    Press("OreMine1");
                return false;
            },
            4 * kActionFrames, (std::to_string(amount) + " Ore").c_str()));
    }
    // Waits for the level, plays it to the statistics; where the level's events start.
    size_t PlayToStatistics()
    {
        EXPECT_TRUE(RunUntil([] { return gGameView && gGameView->GetParent(); }, kLoadFrames,
                             "the level's view"));
        const size_t start = recorder.heard.size();
        EXPECT_TRUE(WaitReady(start));
        EXPECT_EQ(recorder.Count(GameEvent::MapPressed, start), 0) << "MapPressed before any press";
        EXPECT_TRUE(WaitOpeningScene(start));

        CloseTip();
        Press("Food1");
        EXPECT_TRUE(GatherUntil(ResourceKind::Food, 5, "5 Food"));
        Press("RoadCrack1");
        EXPECT_TRUE(RunUntil(
            [&] {
                CloseTip();
                return gLevelTasks && gLevelTasks->tasks.Count() > 0 && gLevelTasks->tasks[0]->done;
            },
            kActionFrames, "the road repaired"));
        DigOre(15);
        Press("GoldBag1");
        EXPECT_TRUE(GatherUntil(ResourceKind::Gold, 5, "the gold"));
        Press("FoodGen1");
        EXPECT_TRUE(
            RunUntil([&] { return recorder.Count(GameEvent::AllTasksCompleted, start) > 0; },
                     kActionFrames, "AllTasksCompleted: every task done"));
        EXPECT_TRUE(RunUntil([] { return gInterface && gInterface->resultShown; }, kEndFrames,
                             "the statistics"));
        return start;
    }
    int32_t IdOf(const char* name) const
    {
        const Map::cObject* object = Object(name);
        return object ? object->id : -1;
    }
    Interface::UILevelStatistics* Statistics() const
    {
        return gInterface ? dynamic_cast<Interface::UILevelStatistics*>(
                                gInterface->FindChild("Statistics"))
                          : nullptr;
    }
    // A press on a button of the statistics once the count runs (a press during the fade does
    // nothing; one while counting skips to the end, and its release presses the button).
    void PressStatisticsButton(const char* name)
    {
        Interface::UILevelStatistics* statistics = Statistics();
        ASSERT_NE(statistics, nullptr);
        ASSERT_TRUE(RunUntil(
            [statistics] { return statistics->state >= Interface::StatisticsState::CountPause; },
            200, "the count"));
        PressButton("Statistics", name);
    }
    // The profile after the win, as the game wrote it.
    void CheckProfile(int total, int seconds)
    {
        const std::string profilePath = UserFolder() + "/profile.ini";
        ASSERT_TRUE(std::filesystem::exists(profilePath));
        iniFreeAll();
        // A section per player ("Test") and per player and mode ("Test_Normal"), each key
        // prefixed with its section's name.
        auto value = [&](const char* section, const char* key) {
            return std::string(iniGetString(profilePath.c_str(), section,
                                            (std::string(section) + "_" + key).c_str(), ""));
        };
        const char* mode = "Test_Normal";
        EXPECT_EQ(value(mode, "lw").substr(0, 1), "1");
        EXPECT_EQ(value(mode, "lp1"), "3");
        EXPECT_EQ(value(mode, "sl1"), std::to_string(total));
        EXPECT_EQ(value(mode, "t1"), std::to_string(seconds));
        // The level just played is current again; the next one is open.
        EXPECT_EQ(value(mode, "level"), "1");
        EXPECT_EQ(value(mode, "levelLabel"), "1");
        EXPECT_EQ(value(mode, "levelMax"), "2");
        EXPECT_EQ(value("Test", "tips1"), "1");
        EXPECT_EQ(value(mode, "achiv0_n"), "1") << "achievement 0 completed first";
        EXPECT_EQ(value(mode, "achiv74_n"), "2") << "achievement 74 completed second";
    }
};

TEST_F(LevelOne, PlaysFromTheStartToItsWin)
{
    ASSERT_TRUE(RunUntil([] { return gGameView && gGameView->GetParent(); }, kLoadFrames,
                         "the level's view"));
    EXPECT_EQ(appLevelStageCount(), 24);
    ASSERT_NE(gWorkersController, nullptr);
    ASSERT_EQ(gWorkersController->roster.Count(), 2);
    for (const int32_t id : gWorkersController->roster) {
        const Map::cPerson* person = gWorkersController->GetPerson(id);
        ASSERT_NE(person, nullptr);
        EXPECT_EQ(person->state, Map::PersonState::EnteringBarn);
    }
    Interface::UIInterface* const root = gInterface;
    const int32_t roadId = IdOf("RoadCrack1");
    const int32_t barnX = static_cast<int32_t>(Object("Barn1")->x);
    const int32_t barnY = static_cast<int32_t>(Object("Barn1")->y);
    const int32_t exitId = IdOf("Exit1");

    // Pause and resume before the level starts its clock.
    ASSERT_TRUE(WaitReady());
    ASSERT_TRUE(WaitOpeningScene());
    // The start message: shown once no tip covers the waiting level, hidden by the first press.
    UIWnd* const message = root->FindChild("Message");
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->IsHidden(), root->tipShown) << "after 17";
    MessageWatch watch;
    for (const int type : {GameEvent::TipClosed, GameEvent::LevelTimerStarted})
        gEventRegistry->Subscribe(type, &watch);
    const size_t start = 0;
    CloseTip(); // the tip shown as the Workers came out
    Press("Food1");
    ASSERT_TRUE(RunUntil(
        [&] {
            CloseTip();
            return !gGameView->tips.IsTipShown();
        },
        kActionFrames, "no tip shown"));
    ASSERT_FALSE(watch.seen.empty());
    if (watch.seen.front().first == GameEvent::TipClosed) {
        EXPECT_FALSE(watch.seen.front().second) << "shown when the tip closed";
    }
    EXPECT_EQ(std::count(watch.seen.begin(), watch.seen.end(),
                         std::make_pair(int{GameEvent::LevelTimerStarted}, true)),
              1)
        << "hidden by the first press";
    EXPECT_TRUE(message->IsHidden());
    gEventRegistry->Unsubscribe(&watch);
    const int32_t timeLeft = gGameModel->levelTimer.value;
    PressKey(27);
    EXPECT_TRUE(root->paused);
    EXPECT_TRUE(root->gameMenuOpen);
    const sSliceEvent* paused = recorder.Find(GameEvent::InputLock);
    ASSERT_NE(paused, nullptr);
    EXPECT_EQ(paused->param0, 1);
    for (int i = 0; i < 40; ++i)
        Frame();
    EXPECT_EQ(gGameModel->levelTimer.value, timeLeft) << "the level timer stands";
    PressWindow(root->FindChild("GameMenu")->FindChild("Continue"));
    EXPECT_FALSE(root->gameMenuOpen);
    EXPECT_FALSE(root->paused);
    EXPECT_EQ(recorder.heard.back().type, GameEvent::InputLock);
    EXPECT_EQ(recorder.heard.back().param0, 0);

    EXPECT_TRUE(GatherUntil(ResourceKind::Food, 5, "5 Food"));
    Press("RoadCrack1");
    ASSERT_TRUE(RunUntil(
        [&] {
            CloseTip();
            return recorder.Count(GameEvent::ObjectCompleted) > 0;
        },
        kActionFrames, "the road repaired"));
    // The task hears the 27 first: its 2 arrives whole before the model's own handling.
    const sSliceEvent* repaired = nullptr;
    for (const sSliceEvent& e : recorder.heard)
        if (e.type == GameEvent::ObjectCompleted && e.objectId == roadId)
            repaired = &e;
    ASSERT_NE(repaired, nullptr);
    const sSliceEvent* task1 = recorder.Find(GameEvent::TaskCompleted, start);
    ASSERT_NE(task1, nullptr);
    EXPECT_LT(recorder.IndexOf(task1), recorder.IndexOf(repaired));
    EXPECT_EQ(task1->param0, static_cast<int32_t>(strHashSafe("Task1")));
    std::vector<std::string> roadSounds;
    for (const sSliceSound& sound : sliceSounds())
        if (sound.clock == repaired->clock &&
            (sound.name == "TaskCompleted" || sound.name == "ActionComplete"))
            roadSounds.push_back(sound.name);
    EXPECT_EQ(roadSounds, (std::vector<std::string>{"TaskCompleted", "ActionComplete"}));

    DigOre(15);
    for (const sSliceEvent& e : recorder.heard)
        if (e.type == GameEvent::TaskCompleted &&
            e.param0 == static_cast<int32_t>(strHashSafe("Task2"))) {
            EXPECT_EQ(e.x, barnX) << "the collect task completes at the barn";
            EXPECT_EQ(e.y, barnY);
        }
    Press("GoldBag1");
    EXPECT_TRUE(
        RunUntil([&] { CloseTip(); return Amount(ResourceKind::Gold) >= 5; }, kActionFrames, "gold"));
    Press("FoodGen1");
    ASSERT_TRUE(WaitEvent(GameEvent::AllTasksCompleted, kActionFrames,
                          "AllTasksCompleted: every task done"));
    const sSliceEvent* allDone = recorder.Find(GameEvent::AllTasksCompleted);
    const size_t allDoneAt = recorder.IndexOf(allDone);
    ASSERT_GT(allDoneAt, 0u);
    // GameEvent::PlayStopped is posted while GameEvent::AllTasksCompleted is handled: heard before
    // it, in the same step (the Workers released from the barn start their walks in between).
    bool taskDoneInside = false;
    for (size_t i = allDoneAt; i-- > 0 && recorder.heard[i].clock == allDone->clock;)
        taskDoneInside = taskDoneInside || recorder.heard[i].type == GameEvent::PlayStopped;
    EXPECT_TRUE(taskDoneInside) << "PlayStopped inside AllTasksCompleted";
    const int32_t wonAt = allDone->clock;

    // The evil smoke fades with the win; once its particles are gone it sends the Workers into
    // it (WorkersLeaveByExit naming it, then PersonSentToObject for each), and 3500 ms after the
    // win they turn to the exit.
    ASSERT_TRUE(WaitEvent(GameEvent::WorkersLeaveByExit, kEndFrames,
                          "WorkersLeaveByExit: the Workers sent into the smoke"));
    EXPECT_EQ(recorder.Find(GameEvent::WorkersLeaveByExit)->nameId, static_cast<int32_t>(strHashSafe("EvilSmoke1")));
    const sSliceEvent* const intoSmoke = recorder.Find(GameEvent::PersonSentToObject);
    ASSERT_NE(intoSmoke, nullptr);
    EXPECT_LT(intoSmoke->clock - wonAt, 3500);
    const auto sentToExit = [&] {
        for (const sSliceEvent& e : recorder.heard)
            if (e.type == GameEvent::PersonSentToObject && e.clock - wonAt >= 3500)
                return &e;
        return static_cast<const sSliceEvent*>(nullptr);
    };
    ASSERT_TRUE(RunUntil([&] { return sentToExit() != nullptr; }, kEndFrames, "PersonSentToObject to the exit"));
    EXPECT_EQ(sentToExit()->clock - wonAt, 3500);
    for (const int32_t id : gWorkersController->roster)
        EXPECT_EQ(gWorkersController->GetPerson(id)->target, exitId) << "walking to Exit1";
    ASSERT_TRUE(WaitEvent(GameEvent::LevelFinished, kEndFrames, "LevelFinished"));
    EXPECT_NEAR(recorder.Find(GameEvent::LevelFinished)->clock - wonAt, 5000, 25);
    EXPECT_EQ(root->levelUpShown, 1);
    // The victory text falls: its letters are drawn.
    auto* levelUp = dynamic_cast<Interface::UIFlyingMessage*>(root->FindChild("LevelUp"));
    ASSERT_NE(levelUp, nullptr);
    EXPECT_FALSE(levelUp->IsHidden());
    EXPECT_GT(levelUp->Letters().count, 0);
    Frame();
    EXPECT_EQ(levelUp->Letters().state, Interface::LetterFalling);
    EXPECT_EQ(levelUp->Letters().letters[0].state, Interface::LetterFalling);
    ASSERT_TRUE(RunUntil([&] { return root->resultShown; }, kEndFrames, "the statistics"));
    EXPECT_NEAR(gameGetClock() - wonAt, 10000, 50);
    EXPECT_EQ(recorder.Count(GameEvent::AllTasksCompleted), 1) << "posted once";

    // The result: stars and the score sum.
    auto* statistics = dynamic_cast<Interface::UILevelStatistics*>(root->FindChild("Statistics"));
    ASSERT_NE(statistics, nullptr);
    const Game::cLevelResult result = statistics->result;
    EXPECT_TRUE(result.won);
    EXPECT_LT(result.elapsed, 150000);
    EXPECT_EQ(result.stars, 3);
    int eventScore = 0;
    for (const sSliceEvent& e : recorder.heard) {
        if (e.type == GameEvent::ObjectGathered)
            eventScore += 10;
        else if (e.type == GameEvent::ObjectCompleted && e.objectId == roadId)
            eventScore += 40;
        else if (e.type == GameEvent::BuildingBuilt)
            eventScore += 100;
    }
    EXPECT_EQ(result.levelScore, eventScore);
    const int left = result.finalAmounts[ResourceKind::Food] + result.finalAmounts[ResourceKind::Ore] +
                     result.finalAmounts[ResourceKind::Gold];
    const int secondsLeft = (300000 - result.elapsed) / 1000;
    EXPECT_EQ(result.total, left + 500 + 2 * secondsLeft + result.levelScore);
    const int total = result.total;
    const int seconds = result.elapsed / 1000;

    PressStatisticsButton("StatisticsOK");
    EXPECT_TRUE(RunUntil([] { return gGameView == nullptr; }, kEndFrames, "the level menu"));
    EXPECT_EQ(presents, frames) << "every frame presented";
    GameDone();
    started = false;

    CheckProfile(total, seconds);
}

// The must-click tip open (a press on an empty spot after the first tip opens it) and the level
// paused by Esc or by the "Menu" button: a press on the pause menu's Continue and Esc each resume
// play.
TEST_F(LevelOne, APauseOverTheMustClickTipResumesByAPressAndByEsc)
{
    ASSERT_TRUE(WaitReady());
    ASSERT_TRUE(WaitOpeningScene());
    Interface::UIInterface* const root = gInterface;
    ASSERT_NE(root, nullptr);
    CloseTip(); // the tip shown as the Workers came out
    PressEmptySpot();
    ASSERT_TRUE(RunUntil([] { return gGameView->tips.IsMustClickShown(); }, kActionFrames,
                         "the must-click tip"));

    PressKey(27);
    ASSERT_TRUE(root->paused);
    Frame();
    PressWindow(root->FindChild("GameMenu")->FindChild("Continue"));
    EXPECT_FALSE(root->paused) << "a press on Continue resumes";
    EXPECT_TRUE(gGameView->tips.IsMustClickShown());

    PressButton(nullptr, "Menu");
    ASSERT_TRUE(root->paused);
    Frame();
    PressKey(27);
    EXPECT_FALSE(root->paused) << "Esc resumes";

    // Play goes on: the tip's object takes the click and the tip closes.
    ASSERT_TRUE(RunUntil(
        [&] {
            CloseTip();
            return !gGameView->tips.IsMustClickShown();
        },
        kActionFrames, "the must-click tip closed"));
}

TEST_F(LevelOne, ThePauseMenuExitsToTheLevelMenu)
{
    ASSERT_TRUE(WaitReady());
    ASSERT_TRUE(WaitOpeningScene());
    CloseTip();
    Press("Food1");
    ASSERT_TRUE(RunUntil([&] { CloseTip(); return !gGameView->tips.IsTipShown(); }, kActionFrames,
                         "no tip shown"));
    Interface::UIInterface* const root = gInterface;
    UIWnd* const menu = root->FindChild("GameMenu");
    ASSERT_NE(menu, nullptr);

    // Esc pauses behind the pause menu; Esc again resumes.
    const size_t before = recorder.heard.size();
    const int32_t timeLeft = gGameModel->levelTimer.value;
    PressKey(27);
    EXPECT_TRUE(root->paused);
    EXPECT_FALSE(menu->IsHidden());
    ASSERT_NE(recorder.Find(GameEvent::InputLock, before), nullptr);
    EXPECT_EQ(recorder.Find(GameEvent::InputLock, before)->param0, 1);
    for (int i = 0; i < 20; ++i)
        Frame();
    EXPECT_EQ(gGameModel->levelTimer.value, timeLeft) << "the level timer stands";
    PressKey(27);
    EXPECT_FALSE(root->paused);
    EXPECT_TRUE(menu->IsHidden());
    EXPECT_EQ(recorder.heard.back().type, GameEvent::InputLock);
    EXPECT_EQ(recorder.heard.back().param0, 0);

    // Esc, "Exit", then Enter: the question fades out and the level is left for the level menu.
    PressKey(27);
    PressWindow(menu->FindChild("Exit"));
    ASSERT_TRUE(root->gameMenuOpen);
    PressKey(13);
    for (int i = 0; i < 15; ++i)
        Frame();
    EXPECT_NE(gGameView, nullptr) << "the question still fades";
    ASSERT_TRUE(RunUntil([] { return gGameView == nullptr; }, 40, "the level menu"));
    EXPECT_FALSE(root->gameMenuOpen);
    EXPECT_EQ(presents, frames) << "every frame presented";
    GameDone();
    started = false;
    iniFreeAll();
    const std::string profilePath = UserFolder() + "/profile.ini";
    EXPECT_EQ(std::string(iniGetString(profilePath.c_str(), "Test_Normal", "Test_Normal_level", "")),
              "1")
        << "progress saved";
}

// The pause menu's Restart while the level runs: the question answered with Enter, the level is
// left and loaded again, with its starting store, its clock not started and its Workers (the two
// of the barn and the lazy worker).
TEST_F(LevelOne, ThePauseMenuRestartsTheRunningLevel)
{
    ASSERT_TRUE(WaitReady());
    ASSERT_TRUE(WaitOpeningScene());
    const int startFood = Amount(ResourceKind::Food);
    const int32_t fullTime = gGameModel->levelTimer.value;
    CloseTip();
    Press("Food1");
    ASSERT_TRUE(GatherUntil(ResourceKind::Food, startFood + 5, "5 Food"));
    ASSERT_LT(gGameModel->levelTimer.value, fullTime) << "the clock runs";
    Interface::UIInterface* const root = gInterface;
    UIWnd* const menu = root->FindChild("GameMenu");
    ASSERT_NE(menu, nullptr);

    PressKey(27);
    ASSERT_TRUE(root->gameMenuOpen);
    PressWindow(menu->FindChild("Restart"));
    PressKey(13);
    const size_t asked = recorder.heard.size();
    ASSERT_TRUE(WaitReady(asked));
    ASSERT_NE(gGameView, nullptr);
    EXPECT_NE(gGameView->GetParent(), nullptr) << "the view shown";
    EXPECT_FALSE(root->gameMenuOpen);
    EXPECT_FALSE(root->paused);
    EXPECT_EQ(gInterface, root) << "the same interface window";
    EXPECT_EQ(cProfile::Instance()->GetCurrentLevel(), 1);
    EXPECT_EQ(Amount(ResourceKind::Food), startFood) << "the starting store";
    EXPECT_EQ(gGameModel->levelTimer.value, fullTime) << "the clock not started";
    ASSERT_NE(gWorkersController, nullptr);

    // The restarted level plays on once its opening scene is over.
    ASSERT_TRUE(WaitOpeningScene(asked));
    EXPECT_EQ(gWorkersController->roster.Count(), 3)
        << "the level's two Workers and the roused lazy worker, no more";
    CloseTip();
    Press("Food1");
    EXPECT_TRUE(GatherUntil(ResourceKind::Food, startFood + 5, "5 Food again"));
    EXPECT_EQ(presents, frames) << "every frame presented";
}

TEST_F(LevelOne, ARestartFromTheStatisticsPlaysTheLevelAgain)
{
    const size_t first = PlayToStatistics();
    Interface::UIInterface* const root = gInterface;
    PressStatisticsButton("StatisticsRestart");
    ASSERT_TRUE(RunUntil([] { return gGameView && gGameView->GetParent() && gGameModel &&
                                     gGameModel->state <= Game::ModelState::Ready; },
                         kLoadFrames, "the restarted level"));
    cProfile* profile = cProfile::Instance();
    EXPECT_EQ(profile->GetCurrentLevel(), 1);
    EXPECT_EQ(profile->levelLabel.At(static_cast<unsigned>(profile->mode)), 1);
    const size_t second = PlayToStatistics();
    EXPECT_EQ(gInterface, root) << "the same interface window";
    // The same play gives the same task, win and result events.
    auto story = [&](size_t from, size_t to) {
        std::vector<int> types;
        for (size_t i = from; i < to; ++i)
            for (const int type : {2, 6, 14, 16, 27, 31, 66, 83})
                if (recorder.heard[i].type == type)
                    types.push_back(type);
        return types;
    };
    EXPECT_EQ(story(second, recorder.heard.size()), story(first, second));
    EXPECT_EQ(recorder.Count(GameEvent::AllTasksCompleted, second), 1);
    EXPECT_EQ(presents, frames) << "every frame presented";
}

// ---- The level through the real interface -------------------------------------------------------

// The first descendant of that name (ASCII case ignored), depth first; null when none.
UIWnd* sliceFind(UIWnd* window, const char* name)
{
    if (!window)
        return nullptr;
    if (UIWnd* child = window->FindChild(name))
        return child;
    for (int i = 0; UIWnd* child = window->ChildAt(i); ++i)
        if (UIWnd* found = sliceFind(child, name))
            return found;
    return nullptr;
}

// The bounding boxes of the textured quads of the last frame, in draw order.
struct sSliceQuad {
    float x0, y0, x1, y1;
};
std::vector<sSliceQuad> sliceTexturedQuads()
{
    std::vector<sSliceQuad> quads;
    for (const sCapturedDraw& draw : rdCapturedDraws()) {
        if (!draw.textured)
            continue;
        for (size_t i = 0; i + 3 < draw.vertices.size(); i += 4) {
            sSliceQuad q{1e9f, 1e9f, -1e9f, -1e9f};
            for (size_t k = i; k < i + 4; ++k) {
                q.x0 = std::min(q.x0, draw.vertices[k].x);
                q.y0 = std::min(q.y0, draw.vertices[k].y);
                q.x1 = std::max(q.x1, draw.vertices[k].x);
                q.y1 = std::max(q.y1, draw.vertices[k].y);
            }
            quads.push_back(q);
        }
    }
    return quads;
}

// Whether the frame holds a textured quad of that size with its top left at that point (within
// a pixel).
bool sliceDrewQuad(const std::vector<sSliceQuad>& quads, float x, float y, float w, float h)
{
    for (const sSliceQuad& q : quads)
        if (std::fabs(q.x0 - x) <= 1.0f && std::fabs(q.y0 - y) <= 1.0f &&
            std::fabs(q.x1 - q.x0 - w) <= 1.0f && std::fabs(q.y1 - q.y0 - h) <= 1.0f)
            return true;
    return false;
}

// A panel's sprite: a textured quad of the window's state sprite's size at its screen rectangle.
bool sliceDrewSprite(const std::vector<sSliceQuad>& quads, const UIWnd* window)
{
    if (!window)
        return false;
    const CBaseSprite* sprite = window->m_sprites[UI_STATE_NORMAL];
    if (!sprite)
        sprite = window->m_sprites[UI_STATE_IGNORE];
    if (!sprite)
        return false;
    return sliceDrewQuad(quads, window->m_x, window->m_y, static_cast<float>(sprite->GetWidth()),
                         static_cast<float>(sprite->GetHeight()));
}

// A quad of that size centred within reach pixels of the point.
bool sliceDrewCentred(const std::vector<sSliceQuad>& quads, float cx, float cy, float w, float h,
                      float reach = 5.0f)
{
    for (const sSliceQuad& q : quads)
        if (std::fabs((q.x0 + q.x1) / 2.0f - cx) <= reach &&
            std::fabs((q.y0 + q.y1) / 2.0f - cy) <= reach && std::fabs(q.x1 - q.x0 - w) <= 1.0f &&
            std::fabs(q.y1 - q.y0 - h) <= 1.0f)
            return true;
    return false;
}

// Level 1 played only through presses on the map and on the interface's buttons, on a 1366-wide
// screen: the panels drawn where their layouts put them, the pause through the "Menu" button, the
// tooltip, the operation bar, the Worker bonus, the victory letters, the statistics with their
// stars, and "StatisticsOK" pressed at its screen point.
TEST_F(LevelOne, PlaysThroughTheRealInterface)
{
    ASSERT_TRUE(RunUntil([] { return gGameView && gGameView->GetParent(); }, kLoadFrames,
                         "the level's view"));
    ASSERT_EQ(gameScreenWidth(), 1366);
    Interface::UIInterface* const root = gInterface;
    ASSERT_TRUE(WaitReady());
    ASSERT_TRUE(WaitOpeningScene());
    UIWnd* const message = root->FindChild("Message");
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->IsHidden(), root->tipShown) << "the start message once no tip covers it";

    // The rows revealed: one frame holds every panel's picture.
    auto* tasks = dynamic_cast<Interface::UITaskInterface*>(root->FindChild("TaskInterface"));
    ASSERT_NE(tasks, nullptr);
    ASSERT_TRUE(RunUntil(
        [&] {
            for (unsigned i = 0; i < static_cast<unsigned>(tasks->rows.Count()); ++i)
                if (tasks->rows.At(i)->IsHidden())
                    return false;
            return tasks->rows.Count() == 4;
        },
        kLoadFrames, "the four rows revealed"));
    Frame();
    {
        const std::vector<sSliceQuad> quads = sliceTexturedQuads();
        UIWnd* time = root->FindChild("TimeInterface");
        EXPECT_TRUE(sliceDrewSprite(quads, sliceFind(sliceFind(time, "TimeBarGreen"), "TimeTrack")))
            << "the green time bar";
        EXPECT_TRUE(sliceDrewSprite(quads, sliceFind(time, "ScoresImg"))) << "the score picture";
        UIWnd* resources = root->FindChild("ResourceInterface");
        // A counter's picture stands centred at its image offset from the counter's middle.
        for (const char* kind : {"Food", "Ore", "Gold"}) {
            const auto* counter =
                dynamic_cast<Interface::UIResourceValue*>(sliceFind(resources, kind));
            ASSERT_NE(counter, nullptr) << kind;
            const CBaseSprite* picture = counter->m_sprites[UI_STATE_NORMAL];
            ASSERT_NE(picture, nullptr) << kind;
            EXPECT_TRUE(sliceDrewCentred(quads,
                                         counter->m_x + counter->m_xs / 2.0f + counter->imageX,
                                         counter->m_y + counter->m_ys / 2.0f + counter->imageY,
                                         picture->GetWidth(), picture->GetHeight(), 1.0f))
                << kind;
        }
        const UIWnd* worker = sliceFind(root->FindChild("BonusInterface"), "Worker");
        ASSERT_NE(worker, nullptr);
        EXPECT_TRUE(sliceDrewQuad(quads, worker->m_x, worker->m_y, worker->m_xs, worker->m_ys))
            << "the Worker bonus button";
        for (unsigned i = 0; i < static_cast<unsigned>(tasks->rows.Count()); ++i)
            EXPECT_TRUE(sliceDrewSprite(quads, tasks->rows.At(i)->FindChild("DotRed")))
                << "row " << i;
        EXPECT_TRUE(sliceDrewSprite(quads, root->FindChild("Menu"))) << "the menu button";
    }

    // The first tip closed and the level started by the press on the bush.
    CloseTip();
    Press("Food1");
    ASSERT_TRUE(RunUntil(
        [&] {
            CloseTip();
            return !gGameView->tips.IsTipShown();
        },
        kActionFrames, "no tip shown"));
    EXPECT_TRUE(message->IsHidden());

    // "Menu" pauses behind the pause menu; its Continue resumes.
    const size_t beforePause = recorder.heard.size();
    const int32_t timeLeft = gGameModel->levelTimer.value;
    PressButton(nullptr, "Menu");
    EXPECT_TRUE(root->paused);
    ASSERT_NE(recorder.Find(GameEvent::InputLock, beforePause), nullptr);
    EXPECT_EQ(recorder.Find(GameEvent::InputLock, beforePause)->param0, 1);
    for (int i = 0; i < 40; ++i)
        Frame();
    EXPECT_EQ(gGameModel->levelTimer.value, timeLeft) << "the level timer stands";
    PressButton("GameMenu", "Continue");
    EXPECT_FALSE(root->paused);
    EXPECT_EQ(recorder.heard.back().type, GameEvent::InputLock);
    EXPECT_EQ(recorder.heard.back().param0, 0);

    // The mouse on the road: its tooltip's frame drawn around the shown panel. (The bush under
    // its order shows none: the pause ended the hover it had kept since the press.)
    Map::cObject* road = Object("RoadCrack1");
    ASSERT_NE(road, nullptr);
    GameOnInput(kInputMove, 0, ScreenPoint(road));
    auto* hint = dynamic_cast<Icon::cObjectInfo*>(road->FindChildByName(road->GetHintChildName()));
    ASSERT_NE(hint, nullptr);
    ASSERT_NE(hint->panel, nullptr);
    // Shown afresh, the tooltip waits, then fades in (its alpha stands at the last fade's end
    // while it waits).
    ASSERT_TRUE(RunUntil(
        [&] {
            return !hint->IsHidden() && hint->delayTimer.IsStopped() &&
                   hint->fadeTimer.IsStopped() && hint->alpha >= 255.0f;
        },
        100, "the tooltip faded in"));
    Frame();
    {
        const UIWnd* frame = hint->panel->frame;
        ASSERT_NE(frame, nullptr);
        const std::vector<sSliceQuad> quads = sliceTexturedQuads();
        bool top = false, bottom = false;
        for (const sSliceQuad& q : quads) {
            top = top ||
                  (std::fabs(q.y0 - frame->m_y) <= 1.0f && std::fabs(q.x0 - frame->m_x) <= 1.0f);
            bottom = bottom || (std::fabs(q.y1 - (frame->m_y + frame->m_ys)) <= 1.0f &&
                                std::fabs(q.x0 - frame->m_x) <= 1.0f);
        }
        EXPECT_TRUE(top && bottom)
            << "the frame from " << frame->m_y << " to " << frame->m_y + frame->m_ys;
    }

    EXPECT_TRUE(GatherUntil(ResourceKind::Food, 5, "5 Food"));
    // The road's repair draws its operation bar: the fill's left part at the bar's frame.
    Press("RoadCrack1");
    Icon::cBar* bar = nullptr;
    for (int i = 0; i < gMap->Count() && !bar; ++i)
        if (gMap->At(i)->parentId == road->id)
            bar = dynamic_cast<Icon::cBar*>(gMap->At(i));
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(RunUntil(
        [&] {
            CloseTip();
            return !bar->timer.IsStopped() && bar->timer.value > 500;
        },
        kActionFrames, "the repair under way"));
    {
        const std::vector<sSliceQuad> quads = sliceTexturedQuads();
        CBaseSprite* fill = bar->anims[1].sprite;
        ASSERT_NE(fill, nullptr);
        const float left = std::floor(bar->x) + gameSideOffset() - fill->GetWidth() / 2;
        bool drawn = false;
        for (const sSliceQuad& q : quads)
            drawn = drawn || (std::fabs(q.x0 - left) <= 1.0f &&
                              std::fabs(q.y1 - q.y0 - fill->GetHeight()) <= 1.0f &&
                              q.x1 - q.x0 < fill->GetWidth());
        EXPECT_TRUE(drawn) << "the bar's fill, part of its width";
    }
    ASSERT_TRUE(RunUntil(
        [&] {
            CloseTip();
            return recorder.Count(GameEvent::ObjectCompleted) > 0;
        },
        kActionFrames, "the road repaired"));

    // Once a bonus is affordable, the Worker button calls a fourth Worker (two came out of the
    // barn, the lazy worker joined them).
    ASSERT_TRUE(RunUntil(
        [&] {
            CloseTip();
            return recorder.Count(GameEvent::BonusAffordable) > 0;
        },
        4 * kActionFrames, "BonusAffordable"));
    const int workers = gWorkersController->roster.Count();
    const size_t beforeBonus = recorder.heard.size();
    PressButton("BonusInterface", "Worker");
    EXPECT_TRUE(RunUntil([&] { return recorder.Count(GameEvent::BonusWorker, beforeBonus) > 0; },
                         40, "BonusWorker"));
    EXPECT_TRUE(RunUntil([&] { return gWorkersController->roster.Count() == workers + 1; },
                         kActionFrames, "the fourth Worker"));
    EXPECT_EQ(workers, 3);

    DigOre(15);
    Press("GoldBag1");
    EXPECT_TRUE(GatherUntil(ResourceKind::Gold, 5, "gold"));
    Press("FoodGen1");
    ASSERT_TRUE(WaitEvent(GameEvent::AllTasksCompleted, kActionFrames,
                          "AllTasksCompleted: every task done"));
    for (int i = 0; i < static_cast<int>(gLevelTasks->tasks.Count()); ++i)
        EXPECT_TRUE(gLevelTasks->tasks[i]->done) << "task " << i;

    // The victory letters fall: the first letter's glyph is drawn in its box.
    auto* levelUp = dynamic_cast<Interface::UIFlyingMessage*>(root->FindChild("LevelUp"));
    ASSERT_NE(levelUp, nullptr);
    ASSERT_TRUE(RunUntil(
        [&] {
            return levelUp->Letters().state == Interface::LetterFalling &&
                   levelUp->Letters().letters[0].y > 100.0f;
        },
        kEndFrames, "the falling letters"));
    {
        const Interface::sFlyingLetter& letter = levelUp->Letters().letters[0];
        bool drawn = false;
        for (const sSliceQuad& q : sliceTexturedQuads()) {
            const float cx = (q.x0 + q.x1) / 2.0f, cy = (q.y0 + q.y1) / 2.0f;
            drawn = drawn || (cx >= letter.x && cx <= letter.x + letter.width &&
                              cy >= letter.y - 2.0f && cy <= letter.y + letter.height + 2.0f);
        }
        EXPECT_TRUE(drawn) << "a glyph at " << letter.x << ", " << letter.y;
    }

    // The statistics count with three stars landing at their end points.
    ASSERT_TRUE(RunUntil([&] { return root->resultShown; }, kEndFrames, "the statistics"));
    Interface::UILevelStatistics* statistics = Statistics();
    ASSERT_NE(statistics, nullptr);
    EXPECT_EQ(statistics->starCount, 3);
    bool landed[3] = {false, false, false};
    ASSERT_TRUE(RunUntil(
        [&] {
            const std::vector<sSliceQuad> quads = sliceTexturedQuads();
            for (int i = 0; i < 3; ++i) {
                const Interface::sStatisticsStar& star = statistics->Star(i);
                if (star.state == Interface::StarState::Landed && star.sprite)
                    landed[i] = landed[i] ||
                                sliceDrewCentred(quads, star.end.x, star.end.y,
                                                 star.sprite->GetWidth(), star.sprite->GetHeight());
            }
            return statistics->state == Interface::StatisticsState::Finished &&
                   statistics->Star(2).state == Interface::StarState::Done;
        },
        kEndFrames, "the count finished"));
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(landed[i]) << "star " << i << " drawn at its end point";
    const Game::cLevelResult result = statistics->result;
    const std::string totalText = std::to_string(result.total);
    EXPECT_EQ(std::u16string(statistics->FindChild("TotalScoreNum")->GetText()),
              std::u16string(totalText.begin(), totalText.end()));

    PressStatisticsButton("StatisticsOK");
    EXPECT_TRUE(RunUntil([] { return gGameView == nullptr; }, kEndFrames, "the level menu"));
    EXPECT_EQ(presents, frames) << "every frame presented";
    GameDone();
    started = false;
    CheckProfile(result.total, result.elapsed / 1000);
}

TEST_F(LevelOne, AfterTheWinTheLevelMapOpensSlotTwoAndADoubleClickLoadsItsLevel)
{
    PlayToStatistics();
    PressStatisticsButton("StatisticsOK");
    Menu::UILevelMenu* map = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            map = dynamic_cast<Menu::UILevelMenu*>(Screen());
            return map && map->m_screenState == 1;
        },
        kEndFrames, "the level map shown"));
    char stars[32] = {};
    ASSERT_NE(map->FindChild("StarNum"), nullptr);
    map->FindChild("StarNum")->GetTextUtf8(stars, sizeof(stars));
    EXPECT_STREQ(stars, "3/150");
    UIWnd* const scroll = map->FindChild("ScrollFrame");
    ASSERT_NE(scroll, nullptr);
    auto* const slot2 = dynamic_cast<Menu::UILevelMenuButton*>(scroll->ChildAt(2));
    ASSERT_NE(slot2, nullptr);
    EXPECT_EQ(slot2->label, 2);
    EXPECT_FALSE(slot2->IsLocked());
    auto* const slot3 = dynamic_cast<Menu::UILevelMenuButton*>(scroll->ChildAt(3));
    ASSERT_NE(slot3, nullptr);
    EXPECT_TRUE(slot3->IsLocked());

    // Two clicks on the slot's centre, a frame apart.
    const int point = uiMakePoint(slot2->m_x + slot2->m_xs / 2, slot2->m_y + slot2->m_ys / 2);
    GameOnInput(kInputMove, 0, point);
    for (int click = 0; click < 2; ++click) {
        GameOnInput(kInputPress, 1, point);
        GameOnInput(kInputRelease, 1, point);
        Frame();
    }
    EXPECT_EQ(map->selected, slot2);
    Menu::UILevelLoading* loading = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            loading = dynamic_cast<Menu::UILevelLoading*>(Screen());
            return loading != nullptr;
        },
        kEndFrames, "the level loading"));
    EXPECT_EQ(loading->level, 2);
    EXPECT_EQ(loading->levelLabel, 2);
    EXPECT_EQ(cProfile::Instance()->GetCurrentLevel(), 2);
}

} // namespace
