// A level's life: demo level 1 set up step by step (the registry lists after the subscription
// stage, the first Workers, the model started), the "WorkerStart" Worker, the workers' skin
// group across levels, the starting amounts, and the teardown that a second level survives.
#include "core/anim/cAnimationManager.h"
#include "core/util/debugSwitches.h"
#include "core/util/gameScreen.h"
#include "engine/base/cSingleton.h"
#include "engine/config/iniApi.h"
#include "engine/graphics/grDevice.h"
#include "engine/sound/sndApi.h"
#include "game/gameTestFiles.h"
#include "game/gameTestRelease.h"
#include "game/interface/UIInterface.h"
#include "game/interface/cLevelTask.h"
#include "game/interface/cLevelTaskContainer.h"
#include "game/map/cFog.h"
#include "game/map/cMap.h"
#include "game/map/cPerson.h"
#include "game/map/mapLevel.h"
#include "game/model/cAllTaskCompletedController.h"
#include "game/model/cBonusController.h"
#include "game/model/cGameModel.h"
#include "game/model/cGameView.h"
#include "game/model/cOperationsQueue.h"
#include "game/model/cSoundsController.h"
#include "game/model/cWorkersController.h"
#include "game/model/gameLevel.h"
#include "game/rules/cBalance.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/cResourceStore.h"
#include "game/rules/gameModes.h"
#include "platform/os/osMessageBox.h"
#include "support/rdDrawCapture.h"
#include "support/tempWorkFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The subscription stage's rows, in order, for the observers that exist.
struct sExpectedRow {
    // Resolved by Observer(), which takes a name it doesn't know for the interface, so a misspelt
    // name is compared against gInterface and is not reported as unknown.
    const char* observer;
    // Each number goes to that event's own list, so the order within a row has no effect. Only the
    // order of the rows decides who comes first for an event.
    std::vector<int> types;
};
// Row order is the expected order inside each event's list: event 30 stands in the model, sounds
// and interface rows, so its list must be exactly those three, in that order. The view needs two
// rows because it comes before the interface for some events and after it for others: 14 gives
// tasks, view, interface, while 62 gives model, interface, view. Merging the two rows would break
// one of these.
const sExpectedRow kExpectedRows[] = {
    {"model",
     {254, 253, 27,  30,  31,  39,  34,  62,  64,  65,  109, 108, 83,  86,  88,  112, 113, 114,
      115, 116, 79,  80,  110, 2,   6,   147, 148, 42,  95,  85,  84,  76,  139, 140, 57,  117,
      118, 13,  119, 121, 122, 123, 74,  128, 125, 127, 126, 124, 137, 136, 82,  47,  100, 105,
      96,  101, 90,  18,  19,  129, 130, 132, 187, 183, 134, 133, 135, 210, 221, 217, 213, 214,
      212, 222, 226, 225, 61,  229, 232, 230, 233, 237, 244, 247, 239, 251, 250, 240, 241, 243}},
    {"allTasks", {2, 6, 7, 13, 68}},
    {"fog", {36, 35, 39}},
    {"tasks", {14}},
    {"sounds", {33, 29, 30, 31, 27, 35, 36, 39, 48, 2, 4, 6, 16, 13, 8, 9, 10, 11, 12, 147, 149, 76,
                70, 83}},
    {"workers", {63, 69, 56}},
    {"queue", {25}},
    {"view", {20, 6, 2, 4, 13, 14, 197, 22, 103, 102, 58, 108, 100, 99, 106, 104, 93, 94, 156}},
    {"bonus", {142, 141, 71, 76, 144, 146, 147, 150, 152, 153, 154, 18, 19, 40}},
    {"interface", {1, 13, 6, 14, 62, 76, 83, 31, 27, 30, 77, 95, 79, 78, 5, 81, 17, 22, 21}},
    {"view", {1,   17,  23,  83,  27,  62, 112, 115, 113, 114, 84,  79,  111, 34,
              41,  35,  120, 11,  86,  71, 76,  202, 203, 249, 240, 250, 251}},
};

// Each case gets its own work folder and graphics device. SetUpLevel() stops after the set-up
// stages, Load() goes on through the map's sections to the final step, and Leave() ends the level.
// TearDown() calls Leave() itself, so a case may end with its level still loaded, or leave it
// first and have Leave() run again with nothing there.
class LevelLifeCycle : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Answers a message box at once with 1, so that no dialog waits for a user during the run.
        osSetMessageBoxHook([](const std::string&, const std::string&, unsigned) { return 1; });
        namespace fs = std::filesystem;
        fs::create_directories(work.Path() / "data");
        // The data set is linked, not copied. test.ini and maps are left out because the cases
        // write their own: through a linked maps folder, a write such as data/maps/4/balance.ini
        // would land in the data set itself.
        for (const fs::directory_entry& entry : fs::directory_iterator(BRASK_DATA_DIR))
            if (entry.path().filename() != "test.ini" && entry.path().filename() != "maps")
                fs::create_symlink(entry.path(), work.Path() / "data" / entry.path().filename());
        // Level 1's task.ini is not among these; the case that needs it links it for itself.
        for (const char* file :
             {"map.ini", "map.bin", "balance.ini", "sounds.ini", "backgray.jpg", "_backgray.png"})
            LinkLevelFile(1, file);
        SetSwitches("");
        // Comes before grInit so that the device is made on the capture. TearDown undoes the two
        // in reverse: the device first, then the factory.
        rdUseDrawCapture();
        // A fatal failure here skips the rest of SetUp and the test body, but TearDown still runs,
        // so it has to cope with a level that was never loaded.
        ASSERT_EQ(grInit(1366, 768, 32, 0, 0, &windowToken), GR_INIT_OK);
        gameSetScreenValues(1366, 768, 171);
        cMap::Init(0);
        cMap::Init(1);
        gameLoadData(1);
        CreateInterface();
    }
    void TearDown() override
    {
        // The level goes first, while the sound, the animations and the device its objects use
        // still exist.
        Leave();
        sndDone(); // the level's music and sounds
        testReleaseGameLevel();
        Core::gAnimationManager.Reset();
        gameSetScreenValues(1024, 768, 0);
        // StartingAmountsAndGatheringFlags ends with a switch turned on; without this it could
        // carry over to the next case in the same process.
        SetSwitches("");
        iniFreeAll();
        appDestroySingletons();
        grDone(false); // the next case makes its own device
        rdSetSystemFactory(nullptr);
        osSetMessageBoxHook({});
    }
    void LinkLevelFile(int level, const char* file) { testLinkDemoLevelFile(work, level, file); }
    // Level 1's map.ini with more text at its end, as the map.ini of a level.
    void WriteLevel(int level, const std::string& more) { testWriteDemoLevel(work, level, more); }
    void SetSwitches(const std::string& lines)
    {
        testSetSwitches(work, lines);
    }
    // Map creation and set-up stages 0..5; the steps run.
    int SetUpLevel(int level, int mode = GameMode::Normal)
    {
        gameLoadLevelTasks(level);
        // The count is kept in the fixture because Load() needs it later to know how many map
        // steps to run.
        sections = mapBeginLevel(gameLevelMapPath(level, false), gameLevelMapPath(level, true));
        cMap::Create();
        for (int stage = 0; stage <= 5; ++stage)
            gameLoadLevelStep(level, stage, mode);
        // One for creating the map and six for stages 0 to 5.
        return 7;
    }
    // Every loading step; the steps run.
    int Load(int level, int mode = GameMode::Normal)
    {
        // The total is 7 + (sections + 3) + 1, which is sections + 11: level 1 with its 13
        // sections takes 24 steps.
        int steps = SetUpLevel(level, mode);
        const std::string mapIni = gameLevelMapPath(level, false);
        for (int step = 0; step < sections + 3; ++step, ++steps)
            cMap::LoadStep(mapIni.c_str(), step);
        gameLevelFinalStep(level, mode);
        return steps + 1;
    }
    void Leave()
    {
        // Called while the map and the model still exist; the map is destroyed next and the
        // level's other globals go last. The interface and the balance stay, as the teardown case
        // checks.
        gameOnLevelExit();
        if (gMap)
            cMap::Destroy();
        gameUnloadLevel();
    }
    // Reads the globals at the moment of the call, so it is of use only after the set-up stages
    // have made the observers. Returning the base pointer matters: it is the same type the
    // registry's lists hold, so the two can be compared directly.
    Game::cObserver* Observer(const std::string& name) const
    {
        if (name == "model")
            return gGameModel;
        if (name == "fog")
            return gFog;
        if (name == "tasks")
            return gLevelTasks;
        if (name == "workers")
            return gWorkersController;
        if (name == "queue")
            return gOperationsQueue;
        if (name == "view")
            return gGameView;
        if (name == "allTasks")
            return gAllTaskCompletedController;
        if (name == "sounds")
            return gSoundsController;
        if (name == "bonus")
            return gBonusController;
        return gInterface;
    }
    // Keeps the roster's order, on which the cases that look at persons[2] as the added Worker
    // rely. It needs a level that is set up, since gWorkersController is used without a check.
    std::vector<Map::cPerson*> Roster() const
    {
        std::vector<Map::cPerson*> persons;
        for (const int32_t id : gWorkersController->roster)
            persons.push_back(gWorkersController->GetPerson(id));
        return persons;
    }

    TempWorkFolder work;
    // Only its address is used, as an argument to grInit.
    int windowToken = 0;
    int sections = 0;
};

TEST_F(LevelLifeCycle, TheSubscriptionStageFollowsTheTable)
{
    // The lists are compared as the stages leave them, before any section of the map is loaded.
    SetUpLevel(1);
    ASSERT_NE(gEventRegistry, nullptr);
    std::map<int, std::vector<const Game::cObserver*>> expected;
    for (const sExpectedRow& row : kExpectedRows) {
        const Game::cObserver* observer = Observer(row.observer);
        ASSERT_NE(observer, nullptr) << row.observer;
        for (const int type : row.types)
            expected[type].push_back(observer);
    }
    // Goes through every event type, not just those in the table. For a type without a row,
    // expected[type] makes an empty vector, so an observer subscribed to anything unlisted fails
    // as well.
    for (int type = 0; type < GameEvent::Count; ++type) {
        const gArray<Game::cObserver*>* list = gEventRegistry->List(type);
        ASSERT_NE(list, nullptr);
        const std::vector<const Game::cObserver*> actual(list->begin(), list->end());
        EXPECT_EQ(actual, expected[type]) << "event " << type;
    }
}

// The tasks need only their container: without the balance they still hear their events.
TEST_F(LevelLifeCycle, StageTwoRegistersTheTasksWithoutTheBalance)
{
    LinkLevelFile(1, "task.ini");
    // The steps of SetUpLevel() are spelled out here because the balance must vanish between
    // loading the tasks and running the stages.
    gameLoadLevelTasks(1);
    Game::cBalance* const balance = gBalance;
    gBalance = nullptr;
    sections = mapBeginLevel(gameLevelMapPath(1, false), gameLevelMapPath(1, true));
    cMap::Create();
    for (int stage = 0; stage <= 5; ++stage)
        gameLoadLevelStep(1, stage, GameMode::Normal);
    // Put back before the first assertion: a fatal one returns from the test at once and would
    // leave the global null for TearDown.
    gBalance = balance;
    ASSERT_NE(gLevelTasks, nullptr);
    // With no tasks the loop below would check nothing and still pass.
    ASSERT_GT(gLevelTasks->tasks.Count(), 0);
    const gArray<Game::cObserver*>* list = gEventRegistry->List(GameEvent::ObjectGathered);
    ASSERT_NE(list, nullptr);
    for (const Task::cLevelTask* task : gLevelTasks->tasks)
        EXPECT_NE(std::find(list->begin(), list->end(), task), list->end()) << task->type.c_str();
}

TEST_F(LevelLifeCycle, LevelOneLoadsInNPlus11StepsAndStartsWithTwoWorkersEntering)
{
    EXPECT_EQ(Load(1), 24);
    EXPECT_EQ(sections, 13);
    ASSERT_NE(gBalance, nullptr);
    EXPECT_EQ(gBalance->levelTime, 300000);
    ASSERT_NE(gWorkersController, nullptr);
    const std::vector<Map::cPerson*> persons = Roster();
    ASSERT_EQ(persons.size(), 2u);
    const Map::cObject* barn = gameFindBarn();
    ASSERT_NE(barn, nullptr);
    for (const Map::cPerson* person : persons) {
        ASSERT_NE(person, nullptr);
        EXPECT_EQ(person->state, Map::PersonState::EnteringBarn);
        EXPECT_EQ(person->homeId, barn->id);
        EXPECT_TRUE(person->atHome);
    }
    EXPECT_EQ(gResourceStore->amounts[ResourceKind::Worker], 2);
    ASSERT_NE(gGameModel, nullptr);
    EXPECT_EQ(gGameModel->level, 1);
    EXPECT_EQ(gGameModel->state, Game::ModelState::Waiting) << "both still entering";
    EXPECT_EQ(gGameModel->levelTimer.value, 300000);
    EXPECT_FALSE(gFog->IsHidden()) << "level 1 has fog";
    EXPECT_EQ(gInterface->refreshes, 1);
    // The controllers learn the level and their data.
    EXPECT_EQ(gWorkersController->level, 1);
    EXPECT_EQ(gWorkersController->skin, 1) << "iWorkersSkin 0 + 1";
    ASSERT_NE(gAllTaskCompletedController, nullptr);
    EXPECT_EQ(gAllTaskCompletedController->level, 1);
    ASSERT_NE(gBonusController, nullptr);
    EXPECT_EQ(gBonusController->charge.period, 60000);
    EXPECT_EQ(gBonusController->bonusTimers[0].period, 60000);
    ASSERT_NE(gSoundsController, nullptr);
    ASSERT_EQ(gSoundsController->ambient.Count(), 1);
    EXPECT_STREQ(gSoundsController->ambient.At(0).sound, "Birds");
}

TEST_F(LevelLifeCycle, AWorkerStartObjectGivesOneMoreWorkerSentHome)
{
    WriteLevel(2, "[WorkerStart]\ntype=simple\nsubType=marker\nx=300\ny=500\n");
    Load(2);
    const std::vector<Map::cPerson*> persons = Roster();
    // Level 1's two Workers plus the one from the marker. It is fatal because persons[2] is read
    // next.
    ASSERT_EQ(persons.size(), 3u);
    const Map::cPerson* walker = persons[2];
    EXPECT_EQ(walker->state, Map::PersonState::WalkingHome);
    EXPECT_EQ(walker->target, gameFindBarn()->id);
    EXPECT_FALSE(walker->mayBeRedirected);
    EXPECT_EQ(gResourceStore->amounts[ResourceKind::Worker], 3);
}

TEST_F(LevelLifeCycle, AWorkerStartWithoutAPathStillGivesOneWorker)
{
    // Beyond the river, whose only crossing the road crack closes.
    WriteLevel(3, "[WorkerStart]\ntype=simple\nsubType=marker\nx=1000\ny=150\n");
    Load(3);
    const std::vector<Map::cPerson*> persons = Roster();
    ASSERT_EQ(persons.size(), 3u) << "the person put inside the barn is the one more Worker";
    // No walk home is possible, so this Worker starts inside, unlike the one in the case above.
    EXPECT_TRUE(persons[2]->atHome);
    EXPECT_EQ(gResourceStore->amounts[ResourceKind::Worker], 3);
}

TEST_F(LevelLifeCycle, TheSkinGroupIsLoadedOncePerSkin)
{
    // The ini value counts from 0 and the controller's skin from 1: 0 gives skin 1 and the group
    // "skin1", 1 gives "skin2". No map.ini is written for these levels, as only the set-up stages
    // run.
    work.Write("data/maps/4/balance.ini", "[Main]\niWorkersSkin=0\n");
    work.Write("data/maps/5/balance.ini", "[Main]\niWorkersSkin=0\n");
    work.Write("data/maps/6/balance.ini", "[Main]\niWorkersSkin=1\n");
    // The counts expected after each level: level 5 shares level 4's skin, so skin1 stays at 1 and
    // does not reach 2. Level 6 changes the skin, which brings skin1 to 0 and skin2 to 1. Back on
    // level 4, skin1 is loaded afresh and skin2 drops to 0.
    struct Case {
        int level;
        int skin1, skin2;
    } cases[] = {{4, 1, 0}, {5, 1, 0}, {6, 0, 1}, {4, 1, 0}};
    for (const Case& c : cases) {
        SetUpLevel(c.level);
        EXPECT_EQ(Core::gAnimationManager.GroupLoads("skin1"), c.skin1) << c.level;
        EXPECT_EQ(Core::gAnimationManager.GroupLoads("skin2"), c.skin2) << c.level;
        EXPECT_EQ(gWorkersController->skin, c.level == 6 ? 2 : 1) << c.level;
        Leave();
    }
}

TEST_F(LevelLifeCycle, StartingAmountsAndGatheringFlags)
{
    // Ore is the odd one out, with nothing in store and its harvest flag at 0, so that the switch
    // below has both to change. The maximum of 600 leaves room for the 500 that the switch gives.
    work.Write("data/maps/7/balance.ini",
               "[Resources]\nFood=5\nOre=0\nGold=9\n[ResourcesMax]\nFood=600\nOre=600\nGold=600\n"
               "[ResourceHarvest]\nFood=1\nOre=0\nGold=1\n");
    SetUpLevel(7);
    EXPECT_EQ(gResourceStore->amounts[ResourceKind::Food], 5);
    EXPECT_EQ(gResourceStore->amounts[ResourceKind::Ore], 0);
    EXPECT_EQ(gResourceStore->amounts[ResourceKind::Gold], 9);
    EXPECT_EQ(gResourceStore->gathering[ResourceKind::Ore], 0);
    EXPECT_EQ(gResourceStore->gathering[ResourceKind::Food], 1);
    Leave();

    // Set between two set-ups of the same level, so the same balance.ini gives both results and
    // the switch alone makes the difference: Ore goes from 0 to 500 and its flag from 0 to 1.
    SetSwitches("Game_Many_Resources=1\n");
    SetUpLevel(7);
    for (const int kind : {ResourceKind::Food, ResourceKind::Ore, ResourceKind::Gold}) {
        EXPECT_EQ(gResourceStore->amounts[kind], 500) << kind;
        EXPECT_EQ(gResourceStore->gathering[kind], 1) << kind;
    }
}

TEST_F(LevelLifeCycle, TeardownClearsEveryGlobalAndASecondLevelRunsClean)
{
    // The second round loads on top of whatever the first left behind, so a global that was not
    // cleared or could not be made again shows up there.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Load(1);
        ASSERT_NE(gEventRegistry, nullptr);
        ASSERT_NE(gGameView, nullptr);
        EXPECT_EQ(gInterface->GetParent(), gGameView) << "the view hosts the run's interface";
        // One step each, so that the level being torn down has also run and not merely been
        // loaded.
        gGameModel->Update(25);
        gGameView->Update(25);
        Leave();
        EXPECT_EQ(gGameView, nullptr);
        EXPECT_EQ(gInterface->GetParent(), nullptr) << "the interface outlives the view";
        EXPECT_EQ(gEventRegistry, nullptr);
        EXPECT_EQ(gResourceStore, nullptr);
        EXPECT_EQ(gGameModel, nullptr);
        EXPECT_EQ(gWorkersController, nullptr);
        EXPECT_EQ(gOperationsQueue, nullptr);
        EXPECT_EQ(gLevelTasks, nullptr);
        EXPECT_EQ(gSoundsController, nullptr);
        EXPECT_EQ(gAllTaskCompletedController, nullptr);
        EXPECT_EQ(gBonusController, nullptr);
        EXPECT_EQ(gMap, nullptr);
        EXPECT_NE(gBalance, nullptr) << "the balance record lives for the run";
    }
}

} // namespace
