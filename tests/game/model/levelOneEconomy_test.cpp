// Demo level 1's economy played headless through the level life cycle: the player's presses go
// to the game model as actions, the model steps the map by 25 ms. The bush is gathered and
// regrows, the road is repaired with its Food, the ore mine is dug empty, and the food generator
// is built, produces every game minute and produces more once upgraded.
#include "core/anim/cAnimationManager.h"
#include "core/util/debugSwitches.h"
#include "core/util/gameScreen.h"
#include "engine/base/cSingleton.h"
#include "engine/config/iniApi.h"
#include "engine/graphics/grDevice.h"
#include "engine/sound/sndApi.h"
#include "game/interface/UIInterface.h"
#include "game/map/cMap.h"
#include "game/map/mapLevel.h"
#include "game/model/cGameModel.h"
#include "game/model/gameLevel.h"
#include "game/objects/economy/cBuildingMine.h"
#include "game/objects/economy/cFoodBush.h"
#include "game/objects/economy/cFoodGenerator.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/cResourceStore.h"
#include "game/rules/gameModes.h"
#include "platform/os/osMessageBox.h"
#include "support/rdDrawCapture.h"
#include "support/tempWorkFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

class LevelOneRecorder : public Game::cObserver {
public:
    void OnEvent(const Game::cEvent& event) override { events.push_back(event); }
    std::vector<Game::cEvent> events;
};

class LevelOneEconomy : public ::testing::Test {
protected:
    void SetUp() override
    {
        osSetMessageBoxHook([](const std::string&, const std::string&, unsigned) { return 1; });
        namespace fs = std::filesystem;
        fs::create_directories(work.Path() / "data");
        for (const fs::directory_entry& entry : fs::directory_iterator(BRASK_DATA_DIR))
            if (entry.path().filename() != "test.ini")
                fs::create_symlink(entry.path(), work.Path() / "data" / entry.path().filename());
        work.Write("data/test.ini", "[main]\n");
        iniFreeAll();
        gameReadDebugSwitches(nullptr);
        rdUseDrawCapture();
        ASSERT_EQ(grInit(1366, 768, 32, 0, 0, &windowToken), GR_INIT_OK);
        gameSetScreenValues(1366, 768, 171);
        cMap::Init(0);
        cMap::Init(1);
        gameLoadData(1);
        CreateInterface();
        Load();
        for (int type : {15, 27, 33, 42, 77, 83, 85})
            gEventRegistry->Subscribe(type, &recorder);
    }
    void TearDown() override
    {
        gameOnLevelExit();
        if (gMap)
            cMap::Destroy();
        gameUnloadLevel();
        DestroyInterface();
        gameUnloadData();
        gameResetWorkersSkin();
        cMap::ReleaseFactoryAndFog();
        grDone(false);
        rdSetSystemFactory(nullptr);
        Core::gAnimationManager.Reset();
        gameSetScreenValues(1024, 768, 0);
        sndDone(); // the sounds the objects played
        iniFreeAll();
        appDestroySingletons();
        osSetMessageBoxHook({});
    }
    // Level 1 through every loading step.
    void Load()
    {
        const int level = 1;
        gameLoadLevelTasks(level);
        const int sections =
            mapBeginLevel(gameLevelMapPath(level, false), gameLevelMapPath(level, true));
        cMap::Create();
        for (int stage = 0; stage <= 5; ++stage)
            gameLoadLevelStep(level, stage, GameMode::Normal);
        const std::string mapIni = gameLevelMapPath(level, false);
        for (int step = 0; step < sections + 3; ++step)
            cMap::LoadStep(mapIni.c_str(), step);
        gameLevelFinalStep(level, GameMode::Normal);
    }
    // Model steps of 25 ms until the condition holds (at most limit ms); the ms run.
    template <class Condition> int Run(Condition done, int limit)
    {
        int ms = 0;
        while (!done() && ms < limit) {
            gGameModel->Update(25);
            ms += 25;
        }
        EXPECT_TRUE(done()) << "not reached in " << limit << " ms";
        return ms;
    }
    void Act(int kind, int objectId = -1)
    {
        Game::cAction action;
        action.kind = kind;
        action.objectId = objectId;
        action.flag = 1;
        gGameModel->OnAction(action);
    }
    Map::cObject* Named(const char* name) const
    {
        for (int i = 0; i < gMap->Count(); ++i)
            if (std::string(gMap->At(i)->name.c_str()) == name)
                return gMap->At(i);
        return nullptr;
    }
    // The events of a type recorded so far.
    std::vector<Game::cEvent> Events(int type) const
    {
        std::vector<Game::cEvent> found;
        for (const Game::cEvent& e : recorder.events)
            if (e.type == type)
                found.push_back(e);
        return found;
    }
    // Every worker free again (the order's workers home).
    bool AllFree() const
    {
        return gWorkersController && gWorkersController->CountFreeWorkers(0, false) ==
                                         gResourceStore->amounts[ResourceKind::Worker];
    }
    void StartPlay()
    {
        Run([] { return gGameModel->state == Game::ModelState::Ready; }, 20000);
        Act(Game::ActionKind::LevelStart);
        ASSERT_EQ(gGameModel->state, Game::ModelState::Playing);
    }
    int32_t Amount(int kind) const { return gResourceStore->amounts[kind]; }

    TempWorkFolder work;
    int windowToken = 0;
    LevelOneRecorder recorder;
};

TEST_F(LevelOneEconomy, BushRoadMineAndGenerator)
{
    StartPlay();
    auto* bush = dynamic_cast<Map::cFoodBush*>(Named("Food1"));
    auto* mine = dynamic_cast<Map::cBuildingMine*>(Named("OreMine1"));
    auto* generator = dynamic_cast<Map::cFoodGenerator*>(Named("FoodGen1"));
    Map::cObject* road = Named("RoadCrack1");
    ASSERT_NE(bush, nullptr);
    ASSERT_NE(mine, nullptr);
    ASSERT_NE(generator, nullptr);
    ASSERT_NE(road, nullptr);

    // The bush: 83 with 5 Food, the Food at the barn, then 8000 + 200 ms of regrowth.
    Act(Game::ActionKind::ClickObject, bush->id);
    Run([&] { return !Events(83).empty(); }, 20000);
    const Game::cEvent gathered = Events(83).back();
    EXPECT_EQ(gathered.objectId, bush->id);
    EXPECT_EQ(gathered.resourceKind, ResourceKind::Food);
    EXPECT_EQ(gathered.amount, 5);
    EXPECT_EQ(Run([&] { return bush->stage == Map::SourceStage::Ripe; }, 10000), 8200);
    Run([&] { return Amount(ResourceKind::Food) == 5 && AllFree(); }, 20000);

    // The road opens the way to the mine with that Food.
    Act(Game::ActionKind::ClickObject, road->id);
    Run([&] { return !Events(27).empty() && AllFree(); }, 30000);
    EXPECT_EQ(Amount(ResourceKind::Food), 0);

    // The mine: four digs of 5; the fourth empties it.
    for (int dig = 1; dig <= 4; ++dig) {
        SCOPED_TRACE(dig);
        Act(Game::ActionKind::ClickObject, mine->id);
        Run([&] { return Events(85).size() == static_cast<size_t>(dig) && AllFree(); }, 30000);
        EXPECT_EQ(Events(33).size(), dig == 4 ? 1u : 0u);
    }
    EXPECT_EQ(Amount(ResourceKind::Ore), 20);
    EXPECT_EQ(mine->currentAnim, 1);
    if (const Core::cAnimationPlayer* empty = Core::gAnimationManager.Get("Mine_Empty")) {
        EXPECT_EQ(mine->anims[1].sprite, empty->sprite) << "Mine_Empty";
    }
    EXPECT_EQ(Events(33).back().x, 0) << "no fields";

    // The generator: built with 5 Ore and 5 Gold, 2 Food a minute; 4 once upgraded.
    const struct {
        const char* what;
        int32_t rate;
    } phases[] = {{"built", 2}, {"upgraded", 4}};
    for (const auto& phase : phases) {
        SCOPED_TRACE(phase.what);
        gResourceStore->Add(ResourceKind::Gold, 5, 0);
        const size_t counted = Events(77).size();
        Act(Game::ActionKind::ClickObject, generator->id);
        Run([&] { return generator->state == Map::BuildingState::Built && AllFree() &&
                         Events(77).size() > counted; },
            30000);
        EXPECT_EQ(gResourceStore->production[ResourceKind::Food], phase.rate);
        EXPECT_EQ(Events(77).back().resourceKind, ResourceKind::Food);
        const size_t minutes = Events(15).size();
        const int32_t food = Amount(ResourceKind::Food);
        Run([&] { return Events(15).size() == minutes + 1; }, 12000);
        EXPECT_EQ(Events(42).back().amount, phase.rate);
        EXPECT_EQ(Events(42).back().resourceKind, ResourceKind::Food);
        EXPECT_EQ(Amount(ResourceKind::Food), food + phase.rate);
    }
    EXPECT_EQ(generator->upgradeLevel, 1);
}

} // namespace
