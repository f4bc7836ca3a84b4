// The building base: loading in each stored state, the three operations with their events and
// phases, the witch, the wait for a worker, refusals, the upgrade limits, the title and the
// state icons.
#include "game/objects/buildingTestKit.h"

#include <cmath>

namespace {

using Map::cBuilding;
namespace BS = Map::BuildingState;

constexpr int kStateIconCount = 3;
// The order is part of the contract: ShownIcons returns its flags in this order, and the expected
// vectors in the loading cases are written to match.
const char* const kStateIcons[kStateIconCount] = {"waitworkericon", "brokenicon", "upgradeicon"};

class Building : public BuildingTest {
protected:
    // Which state icons are shown (not hidden), in the order wait, broken, upgrade.
    std::vector<bool> ShownIcons(cBuilding* building)
    {
        std::vector<bool> shown;
        for (const char* name : kStateIcons)
            shown.push_back(!Child(building, name)->IsHidden());
        return shown;
    }
    // A free Worker at home in the barn for the orders.
    void AddFreeWorker(int id = 5) { AddWorker(id, 100, 340, true); }
};

TEST_F(Building, LoadingRestoresTheStoredState)
{
    struct Case {
        const char* keys;
        int state;
        int slot;
        std::vector<bool> shown; // wait, broken, upgrade
        std::vector<std::pair<int, int>> events; // type, param0
        bool infoPanel;
    };
    // Stored state 14 comes back as Built, and a missing key acts like 0. The upgrade icon needs
    // both Built and a level left. Events 31 and 33 carry param0 1 when they come from loading;
    // the same events caused during play carry 0. Unbuilt, waiting and NoInfo buildings post
    // neither.
    const std::vector<Case> cases = {
        {"state=0\nupgradeLevelMax=1\n", BS::Built, 0, {false, false, true}, {{31, 1}}, true},
        {"state=0\n", BS::Built, 0, {false, false, false}, {{31, 1}}, true},
        {"state=1\n", BS::NotBuilt, 7, {false, true, false}, {}, true},
        {"state=4\n", BS::Broken, 6, {false, true, false}, {{33, 1}}, true},
        {"state=14\nupgradeLevelMax=2\n", BS::Built, 0, {false, false, true}, {{31, 1}}, true},
        {"state=15\n", BS::WaitingForWorker, 0, {true, false, false}, {}, true},
        {"state=13\n", BS::NoInfo, 0, {false, false, false}, {}, false},
        {"", BS::Built, 0, {false, false, false}, {{31, 1}}, true},
    };
    int id = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        const size_t mark = Mark();
        cBuilding* building = Load(c.keys, "Hut", id);
        id += 10;
        EXPECT_EQ(building->state, c.state);
        EXPECT_EQ(building->currentAnim, c.slot);
        EXPECT_EQ(ShownIcons(building), c.shown);
        // Only the built and broken events are collected, so other events posted by a load do not
        // upset the comparison.
        std::vector<std::pair<int, int>> posted;
        for (size_t i = mark; i < recorder.events.size(); ++i)
            if (recorder.events[i].type == GameEvent::BuildingBuilt ||
                recorder.events[i].type == GameEvent::BuildingBroke)
                posted.push_back({recorder.events[i].type, recorder.events[i].param0});
        EXPECT_EQ(posted, c.events);
        EXPECT_EQ(building->IsInfoAvailable(), c.infoPanel);
    }
}

TEST_F(Building, LoadedBuiltOpensItsFogAreaAndPostsItsSubType)
{
    cBuilding* building = Load("isFogArea=1\nfogAreaRadius=300\nfogAreaRadius2=200\n");
    // Opening the area uses up the flag: after the load it is cleared, and exactly one
    // FogAreaOpens has been posted.
    EXPECT_FALSE(building->HasFlag(Map::OBJECT_FOG_AREA));
    ASSERT_EQ(Events(GameEvent::FogAreaOpens).size(), 1u);
    const std::vector<Game::cEvent> built = Events(GameEvent::BuildingBuilt);
    ASSERT_EQ(built.size(), 1u);
    EXPECT_EQ(built[0].objectId, 20);
    EXPECT_EQ(built[0].typeId, Map::mapNameId("Hut")) << "the sub-type id";
    EXPECT_EQ(built[0].nameId, Map::mapNameId("Hut"));
    EXPECT_EQ(built[0].x, 400);
    EXPECT_EQ(built[0].y, 400);
}

TEST_F(Building, StoredUnbuiltRefreshesItsBrokenIconByTheBuildCost)
{
    // The two stocks lie on either side of the price: 0 cannot pay, and 5 pays exactly 5, so
    // equality counts as enough. The ids come out as 20 and 70.
    for (int ore : {0, 5}) {
        SCOPED_TRACE(ore);
        store.amounts[ResourceKind::Ore] = ore;
        cBuilding* building = Load("state=1\nPerson_Build_Time_Ore=5\n", "Hut", 20 + ore * 10);
        EXPECT_EQ(Icon(building, "brokenicon")->cannotPay, ore < 5);
    }
}

TEST_F(Building, BuildRunsThroughItsPhases)
{
    store.amounts[ResourceKind::Ore] = 5;
    AddFreeWorker();
    cBuilding* building = Load("state=1\nPerson_Build_Time=4000\nPerson_Build_Time_Ore=5\n");
    // The factor divides the work time, 4000 / 2 = 2000, and is set before the order. The timed
    // event, the work sound and the dust below are all expected to last those 2000 ms.
    building->operationTable.speedFactor = 2.0f;
    const size_t mark = Mark();

    EXPECT_EQ(building->TryStartOperation(true), Map::StartAnswer::Started);
    EXPECT_EQ(building->operation.kind, OperationKind::Build);
    EXPECT_EQ(building->operation.walkAction, 2);
    EXPECT_EQ(building->operation.workAction, 7);
    EXPECT_EQ(building->operation.releaseMode, 2);
    EXPECT_EQ(store.amounts[ResourceKind::Ore], 0) << "paid at the order";
    EXPECT_TRUE(Child(building, "brokenicon")->IsHidden());

    // The order has already taken the Ore, but the work and its TimedWorkStarted event wait for
    // the workers to arrive.
    ArriveAll(building);
    EXPECT_EQ(building->state, BS::Building);
    ASSERT_EQ(Events(GameEvent::TimedWorkStarted).size(), 1u);
    EXPECT_EQ(Events(GameEvent::TimedWorkStarted)[0].param0, 2000)
        << "the build time over the speed";
    EXPECT_EQ(Events(GameEvent::TimedWorkStarted)[0].objectId, building->id);
    EXPECT_EQ(Events(GameEvent::TimedWorkStarted)[0].objectId2, building->id);
    // The reference looks at the building's own entry, so the running timer is seen and not a copy
    // of it.
    const Core::sObjectSound& work = building->buildingSounds.Entry(0);
    EXPECT_EQ(work.actionTimer.period, 2000);
    EXPECT_FALSE(work.actionTimer.IsStopped());
    const std::vector<Map::cEffect*> dust = Effects("RepairDust_big");
    ASSERT_EQ(dust.size(), 1u);
    EXPECT_EQ(dust[0]->lifetime, 2000);
    EXPECT_EQ(dust[0]->layer, building->layer + 1);
    EXPECT_EQ(dust[0]->x, 400.0f);

    // The build ends in JustBuilt, a state of its own in which the joy script and the trumpets
    // run, before the building becomes Built. The BuildingBuilt event is posted here and not
    // repeated at the later change.
    StepUntil(building, [&] { return building->state != BS::Building; });
    EXPECT_EQ(building->state, BS::JustBuilt);
    const std::vector<Game::cEvent> built = Events(GameEvent::BuildingBuilt);
    ASSERT_EQ(built.size(), 1u);
    EXPECT_EQ(built[0].param0, 0);
    EXPECT_FALSE(Child(building, "UpgradeTrumpets")->IsHidden());
    EXPECT_EQ(building->scripts[Map::kScriptWorkerJoy].timer.period, 2000);
    EXPECT_FALSE(building->scripts[Map::kScriptWorkerJoy].timer.IsStopped());

    // StepUntil returns the time it stepped. The 25 ms of slack allow for the step that finished
    // the build also counting towards the joy.
    const int joyMs = StepUntil(building, [&] { return building->state != BS::JustBuilt; });
    EXPECT_EQ(building->state, BS::Built);
    EXPECT_GE(joyMs, 1975) << "the joy runs 2000 ms from the completing step";
    EXPECT_LE(joyMs, 2000);
    EXPECT_EQ(TypesSince(mark),
              (std::vector<int>{GameEvent::TimedWorkStarted, GameEvent::BuildingBuilt}));
}

TEST_F(Building, RepairPostsTheRepairTimeAndCompletes)
{
    AddFreeWorker();
    // No repair price is given, so the order succeeds without stocking the store.
    cBuilding* building = Load("state=4\nPerson_Repair_Time=3000\n");
    const size_t mark = Mark();
    EXPECT_EQ(building->TryStartOperation(true), Map::StartAnswer::Started);
    EXPECT_EQ(building->operation.kind, OperationKind::Repair);
    ArriveAll(building);
    EXPECT_EQ(building->state, BS::Repairing);
    EXPECT_EQ(Events(GameEvent::TimedWorkStarted).back().param0, 3000);
    // A repair goes straight to Built, with no joy state in between, and reports ObjectCompleted
    // where a build reports BuildingBuilt. The trumpets are shown all the same.
    StepUntil(building, [&] { return building->state != BS::Repairing; });
    EXPECT_EQ(building->state, BS::Built);
    EXPECT_EQ(TypesSince(mark),
              (std::vector<int>{GameEvent::TimedWorkStarted, GameEvent::ObjectCompleted}));
    EXPECT_FALSE(Child(building, "UpgradeTrumpets")->IsHidden());
    EXPECT_EQ(building->currentAnim, 0);
}

TEST_F(Building, UpgradesUseTheFirstThenTheSecondUpgradeTime)
{
    // Two upgrades at 10 Food each use up the 20, which the check for 0 after the loop confirms.
    store.amounts[ResourceKind::Food] = 20;
    AddFreeWorker();
    cBuilding* building =
        Load("upgradeLevelMax=2\nPerson_Uprade_Time=3000\nPerson_Uprade_Time_Food=10\n"
             "Person_Uprade2_Time=5000\nPerson_Uprade2_Time_Food=10\n");
    for (int level = 1; level <= 2; ++level) {
        SCOPED_TRACE(level);
        // The first upgrade is its own operation kind with its own time and price keys; the second
        // uses the Upgrade2 kind and the Uprade2 keys. The loop variable is the level reached, not
        // the one started from.
        const int kind = level == 1 ? OperationKind::Upgrade : OperationKind::Upgrade2;
        const int ms = level == 1 ? 3000 : 5000;
        const size_t mark = Mark();
        EXPECT_EQ(building->TryStartOperation(true), Map::StartAnswer::Started);
        EXPECT_EQ(building->operation.kind, kind);
        ArriveAll(building);
        EXPECT_EQ(building->state, BS::Upgrading);
        EXPECT_EQ(Events(GameEvent::TimedWorkStarted).back().param0, ms);
        EXPECT_EQ(building->buildingSounds.Entry(0).actionTimer.period, ms);
        StepUntil(building, [&] { return building->state != BS::Upgrading; });
        EXPECT_EQ(building->state, BS::Upgraded);
        const Game::cEvent upgraded = Events(GameEvent::BuildingUpgraded).back();
        EXPECT_EQ(upgraded.param0, 0);
        EXPECT_EQ(upgraded.param1, level);
        EXPECT_FALSE(Child(building, "UpgradeTrumpets")->IsHidden());
        EXPECT_FALSE(building->scripts[Map::kScriptWorkerJoy].timer.IsStopped());
        // The joy after an upgrade has to run out first: the next round orders again, and it
        // expects a building that is Built.
        StepUntil(building, [&] { return building->state != BS::Upgraded; });
        EXPECT_EQ(building->state, BS::Built);
        EXPECT_EQ(TypesSince(mark),
                  (std::vector<int>{GameEvent::UpgradeOrdered, GameEvent::TimedWorkStarted,
                                    GameEvent::BuildingUpgraded}));
        // The trumpets stay shown after the first round, so they are hidden by hand; otherwise the
        // second round's check would pass without anything having shown them again.
        Child(building, "UpgradeTrumpets")->SetHidden(true);
    }
    EXPECT_EQ(store.amounts[ResourceKind::Food], 0);
    EXPECT_TRUE(Child(building, "upgradeicon")->IsHidden()) << "no upgrade left";
}

TEST_F(Building, PulseSwellsTheUpgradingBuilding)
{
    cBuilding* building = Load("upgradeLevelMax=1\n");
    // The state is set directly, with no operation or worker, so only the pulse is at work here.
    building->SetState(BS::Upgrading, false);
    // The samples share one running clock: six steps of 25 ms reach 150, where the size is still
    // unchanged, and four more reach 250, where it is 5 percent larger.
    const std::vector<std::pair<int, float>> samples = {{0, 1.0f}, {150, 1.0f}, {250, 1.05f}};
    int at = 0;
    for (const auto& [ms, scale] : samples) {
        for (; at < ms; at += 25)
            building->Update(25);
        EXPECT_NEAR(building->PulseScale(), scale, 1e-3f) << ms << " ms";
    }
    // Leaving Upgrading has to stop the pulse.
    building->SetState(BS::Upgraded, false);
    EXPECT_TRUE(building->pulse.timer.IsStopped());
}

TEST_F(Building, WitchBreaksTheBuildingItNames)
{
    cBuilding* building = Load("");
    // A second building stands by to show that the event strikes only the one it names: a single
    // BuildingBroke follows, not two.
    Load("", "Hut", 40);
    const size_t mark = Mark();
    gamePostEvent(GameEvent::WitchCasts, [&](Game::cEvent& e) { e.objectId = building->id; });
    // The state is checked right after posting, with no update in between, so the building reacts
    // during the post itself. The param0 of 0 below marks a break in play, against 1 for one
    // restored by loading.
    EXPECT_EQ(building->state, BS::Broken);
    EXPECT_EQ(building->currentAnim, 6);
    EXPECT_EQ(TypesSince(mark), (std::vector<int>{GameEvent::BuildingBroke}));
    EXPECT_EQ(Events(GameEvent::BuildingBroke).back().param0, 0);
    EXPECT_EQ(building->GetCursor(), 4);
}

TEST_F(Building, WitchDuringARepairPostsNoRepair)
{
    AddFreeWorker();
    cBuilding* building = Load("state=4\nPerson_Repair_Time=3000\n");
    building->TryStartOperation(true);
    ArriveAll(building);
    ASSERT_EQ(building->state, BS::Repairing);
    const size_t mark = Mark();
    gamePostEvent(GameEvent::WitchCasts, [&](Game::cEvent& e) { e.objectId = building->id; });
    // Breaking cuts the repair short, so neither ObjectCompleted nor the trumpets that go with a
    // finished repair may appear.
    EXPECT_EQ(building->state, BS::Broken);
    EXPECT_EQ(TypesSince(mark), (std::vector<int>{GameEvent::BuildingBroke}));
    EXPECT_TRUE(Child(building, "UpgradeTrumpets")->IsHidden());
}

TEST_F(Building, WaitingBuildingStandsBuiltWhenItsOperationEnds)
{
    cBuilding* building = Load("state=15\n");
    EXPECT_TRUE(Icon(building, "waitworkericon")->cannotPay);
    const size_t mark = Mark();
    // The completion is called directly, so no worker or timer is needed to leave the waiting
    // state.
    EXPECT_TRUE(building->OnOperationComplete());
    EXPECT_EQ(building->state, BS::Built);
    EXPECT_EQ(TypesSince(mark),
              (std::vector<int>{GameEvent::WaitingBuildingBuilt, GameEvent::BuildingBuilt}));
    EXPECT_EQ(Events(GameEvent::WaitingBuildingBuilt)[0].objectId, building->id);
    EXPECT_EQ(Events(GameEvent::WaitingBuildingBuilt)[0].objectId2, building->id);
    // Here param0 is 1, as for a building restored built by loading, and not the 0 of a build that
    // has just been completed.
    EXPECT_EQ(Events(GameEvent::BuildingBuilt).back().param0, 1);
    EXPECT_TRUE(Child(building, "waitworkericon")->IsHidden());
}

TEST_F(Building, FullyUpgradedAnswersWithTheNothingToDoSound)
{
    AddFreeWorker();
    cBuilding* building = Load("upgradeLevel=1\nupgradeLevelMax=1\n");
    // Level 1 of 1 leaves nothing to order. This answer differs from a real refusal, tested next:
    // sound entry 1 starts, but the refusal count stays 0 and the building is not marked as
    // clicked.
    EXPECT_NE(building->TryStartOperation(true), Map::StartAnswer::Started);
    EXPECT_EQ(building->operation.state, Game::OperationState::Idle);
    EXPECT_FALSE(building->buildingSounds.Entry(1).actionTimer.IsStopped());
    EXPECT_EQ(building->refusalCount, 0) << "no refusal feedback";
    EXPECT_FALSE(building->clicked);
}

TEST_F(Building, UpgradeRefusals)
{
    struct Case {
        const char* label;
        bool workerHasHome;
        int event;
    };
    // Neither case has any Food. The worker without a home still gets event 112 and not 114, so
    // reaching the building is judged before paying for it.
    const std::vector<Case> cases = {{"cannot pay", true, 114}, {"unreachable", false, 112}};
    int id = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Map::cPerson* worker = AddWorker(id + 8, 100, 340, true);
        if (!c.workerHasHome)
            worker->homeId = -1;
        cBuilding* building =
            Load("upgradeLevelMax=1\nPerson_Uprade_Time_Food=10\n", "Hut", id);
        const size_t mark = Mark();
        // The refused click returns false, but it leaves traces: one event, the running no sign
        // and the clicked mark. The operation itself never starts.
        EXPECT_FALSE(building->OnChildClick(-1, Map::mapNameId("upgradeLevel"), true));
        EXPECT_EQ(TypesSince(mark), std::vector<int>{c.event});
        EXPECT_EQ(Events(c.event).back().objectId, building->id);
        EXPECT_FALSE(building->noSign.timer.IsStopped()) << "the no sign";
        EXPECT_TRUE(building->clicked) << "marked ordered";
        EXPECT_EQ(building->operation.state, Game::OperationState::Idle);
        // Retire this case's worker from the roster.
        controller.roster.Clear();
        worker->Remove();
        id += 20;
    }
}

TEST_F(Building, OnlyTheUpgradeTabletOrdersAnUpgrade)
{
    store.amounts[ResourceKind::Food] = 10;
    AddFreeWorker();
    cBuilding* building = Load("upgradeLevelMax=1\nPerson_Uprade_Time_Food=10\n");
    // The wrong child and then the right child with a false last argument must both do nothing, so
    // the order found afterwards can only come from the third call.
    EXPECT_FALSE(building->OnChildClick(-1, Map::mapNameId("brokenicon"), true));
    EXPECT_FALSE(building->OnChildClick(-1, Map::mapNameId("upgradeLevel"), false));
    EXPECT_EQ(building->operation.state, Game::OperationState::Idle);
    EXPECT_TRUE(building->OnChildClick(-1, Map::mapNameId("upgradeLevel"), true));
    EXPECT_EQ(building->operation.kind, OperationKind::Upgrade);
    ASSERT_EQ(Events(GameEvent::UpgradeOrdered).size(), 1u);
    EXPECT_EQ(Events(GameEvent::UpgradeOrdered)[0].objectId, building->id);
    EXPECT_EQ(Events(GameEvent::UpgradeOrdered)[0].x, 400);
}

TEST_F(Building, UpgradesStopAtThreeWhateverTheMaximum)
{
    struct Case {
        int level, max;
        bool allowed;
    };
    // From level 2 the third upgrade is allowed, but at level 3 a maximum of 5 no longer helps. A
    // lower maximum still binds, as with 1 of 1, and 0 of 0 means that there are no upgrades at
    // all.
    for (const Case& c : std::vector<Case>{
             {0, 5, true}, {2, 5, true}, {3, 5, false}, {1, 1, false}, {0, 0, false}}) {
        SCOPED_TRACE(testing::Message() << c.level << "/" << c.max);
        // A bare building, off the map, is enough, since the request is answered from the state
        // and the two level fields set here.
        cBuilding building;
        building.state = BS::Built;
        building.upgradeLevel = c.level;
        building.upgradeLevelMax = c.max;
        EXPECT_EQ(building.RequestUpgrade(false), c.allowed);
    }
}

TEST_F(Building, StoredUpgradeLevelsReplaySilently)
{
    // Loading posts one BuildingUpgraded for each stored level, 1 and then 2, with param0 1 to
    // mark a replay. The level ends at the stored 2, so the replay does not raise it again.
    cBuilding* building = Load("upgradeLevel=2\nupgradeLevelMax=3\n");
    const std::vector<Game::cEvent> upgraded = Events(GameEvent::BuildingUpgraded);
    ASSERT_EQ(upgraded.size(), 2u);
    EXPECT_EQ(upgraded[0].param0, 1);
    EXPECT_EQ(upgraded[1].param0, 1);
    EXPECT_EQ(upgraded[0].param1, 1);
    EXPECT_EQ(upgraded[1].param1, 2);
    EXPECT_EQ(building->upgradeLevel, 2);
    EXPECT_TRUE(building->scripts[Map::kScriptWorkerJoy].timer.IsStopped()) << "no joy";
}

TEST_F(Building, TitleCarriesTheLevelOnlyWhileUpgradesExist)
{
    struct Case {
        const char* keys;
        std::u16string title;
    };
    // The number shown is the level plus one, so level 2 reads 3 and an untouched building reads
    // 1. It needs a maximum above 0 and a standing building: broken and unbuilt ones show the bare
    // name.
    const std::vector<Case> cases = {
        {"upgradeLevel=2\nupgradeLevelMax=3\n", u"Hut 3"},
        {"upgradeLevelMax=1\n", u"Hut 1"},
        {"upgradeLevel=2\n", u"Hut"},
        {"state=4\nupgradeLevelMax=3\n", u"Hut"},
        {"state=1\nupgradeLevelMax=3\n", u"Hut"},
    };
    int id = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        cBuilding* building = Load(c.keys, "Hut", id);
        id += 10;
        EXPECT_EQ(std::u16string(building->GetDisplayName()), c.title);
    }
}

TEST_F(Building, StateIconsAreRefreshedByWhetherTheirOperationCanBePaid)
{
    struct Case {
        int state;
        bool canPay;
        const char* refreshed; // null: none
        bool cannotPay;
    };
    // The icon follows the state: the broken icon serves both repair and build, and the upgrade
    // icon serves Built. The waiting icon is marked unpaid even with Gold in store. Busy and just
    // upgraded buildings refresh none.
    const std::vector<Case> cases = {
        {BS::Broken, true, "brokenicon", false},  {BS::Broken, false, "brokenicon", true},
        {BS::NotBuilt, true, "brokenicon", false}, {BS::NotBuilt, false, "brokenicon", true},
        {BS::Built, true, "upgradeicon", false},  {BS::Built, false, "upgradeicon", true},
        {BS::WaitingForWorker, true, "waitworkericon", true},
        {BS::Building, false, nullptr, false},    {BS::Upgraded, false, nullptr, false},
    };
    cBuilding* building = Load("upgradeLevelMax=1\nPerson_Repair_Time_Gold=1\n"
                               "Person_Build_Time_Gold=1\nPerson_Uprade_Time_Gold=1\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.state << (c.canPay ? " paid" : " unpaid"));
        // Repair, build and upgrade all cost 1 Gold, so this one amount decides every payable
        // case.
        store.amounts[ResourceKind::Gold] = c.canPay ? 1 : 0;
        // Each icon starts at the opposite of the expected answer. A refresh then shows as a
        // change, and an icon that should be left alone must keep this value.
        for (const char* name : kStateIcons)
            Icon(building, name)->cannotPay = !c.cannotPay;
        // Writing the field directly avoids whatever SetState does to the icons, so the result
        // belongs to the UpdateStateIcons call alone.
        building->state = c.state;
        building->UpdateStateIcons();
        for (const char* name : kStateIcons) {
            const bool expected =
                c.refreshed && std::string(name) == c.refreshed ? c.cannotPay : !c.cannotPay;
            EXPECT_EQ(Icon(building, name)->cannotPay, expected) << name;
        }
    }
    // Having no store counts as being unable to pay. The icon is set to false first so that the
    // change is visible, and the global pointer is restored for what follows.
    gResourceStore = nullptr;
    building->state = BS::Broken;
    Icon(building, "brokenicon")->cannotPay = false;
    building->UpdateStateIcons();
    EXPECT_TRUE(Icon(building, "brokenicon")->cannotPay) << "without a store";
    gResourceStore = &store;
}

TEST_F(Building, ResourceChangesRefreshTheIcons)
{
    cBuilding* building = Load("upgradeLevelMax=1\nPerson_Uprade_Time_Ore=3\n");
    EXPECT_TRUE(Icon(building, "upgradeicon")->cannotPay);
    // The test does not refresh the icon itself: adding to the store posts the resource event, and
    // the building answers it. The 3 Ore meet the price exactly.
    store.Add(ResourceKind::Ore, 3, 0);
    EXPECT_FALSE(Icon(building, "upgradeicon")->cannotPay) << "event 78";
}

TEST_F(Building, HoverShowsTheStateIconsUnlessAtWork)
{
    cBuilding* building = Load("state=4\n");
    // The mouse shows all three icons through their shown flag. This is separate from being
    // hidden, which depends on the state.
    EXPECT_TRUE(building->OnMouseOver(gPoint{400, 400}));
    for (const char* name : kStateIcons)
        EXPECT_TRUE(Icon(building, name)->shown) << name;
    building->OnMouseOut(gPoint{0, 0});
    for (const char* name : kStateIcons)
        EXPECT_FALSE(Icon(building, name)->shown) << name;
    // While work goes on the hover is turned down, whichever of the three kinds of work it is.
    for (int state : {BS::Building, BS::Upgrading, BS::Repairing}) {
        building->state = state;
        EXPECT_FALSE(building->OnMouseOver(gPoint{400, 400})) << state;
    }
}

TEST_F(Building, CancelShowsTheIconsAgainAndRefunds)
{
    store.amounts[ResourceKind::Gold] = 2;
    AddFreeWorker();
    cBuilding* building = Load("state=4\nPerson_Repair_Time_Gold=2\n");
    ASSERT_EQ(building->TryStartOperation(true), Map::StartAnswer::Started);
    EXPECT_TRUE(Child(building, "brokenicon")->IsHidden());
    // The order is cancelled before the workers arrive. The 2 Gold paid when it was given come
    // back in full, and the broken icon, hidden by the order, returns.
    building->CancelOperation();
    EXPECT_FALSE(Child(building, "brokenicon")->IsHidden());
    EXPECT_EQ(store.amounts[ResourceKind::Gold], 2);
    EXPECT_EQ(building->operation.state, Game::OperationState::Idle);
}

TEST_F(Building, HintsFollowTheState)
{
    struct Case {
        int state;
        int level;
        const char* spend;
        const char* hint;
        const char* blocked;
    };
    // Level 0 of 1 still has an upgrade to pay for, so Built names a spend key; at level 1 there
    // is none. The working states sit at level 1 and give a blocked hint in place of the ordinary
    // one.
    const std::vector<Case> cases = {
        {BS::NotBuilt, 0, "#OBJECT_HINT_BUILD", "#OBJECT_HINT_NOTBUILD", nullptr},
        {BS::Broken, 0, "#OBJECT_HINT_REPAIR", "#OBJECT_HINT_BROKEN", nullptr},
        {BS::Built, 0, "#OBJECT_HINT_UPGRADE", "", nullptr},
        {BS::Built, 1, nullptr, "", nullptr},
        {BS::Building, 1, nullptr, "", "#OBJECT_HINT_BUILDING"},
        {BS::Repairing, 1, nullptr, "", "#OBJECT_HINT_REPAIR"},
        {BS::Upgrading, 1, nullptr, "", "#OBJECT_HINT_UPGRADING"},
    };
    cBuilding building;
    building.upgradeLevelMax = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.state << "/" << c.level);
        building.state = c.state;
        building.upgradeLevel = c.level;
        const char* title = nullptr;
        // Starting from null makes an output that is not written compare equal to the null in the
        // table, as for Built at level 1.
        const char* spend = nullptr;
        const char* get = nullptr;
        building.GetHintKeys(&title, &spend, &get);
        EXPECT_STREQ(title, "#OBJECT_HINT_GET");
        EXPECT_STREQ(spend, c.spend);
        EXPECT_STREQ(get, "#OBJECT_HINT_WILLGET");
        EXPECT_STREQ(building.GetHint(), c.hint);
        const char* blocked = building.GetBlockedHint();
        if (c.blocked) {
            EXPECT_STREQ(blocked, c.blocked);
        }
        // Unbuilt and broken buildings can be operated at any level. For the rest the level
        // decides here, and the working rows all have level 1, so they expect false.
        EXPECT_EQ(building.IsOperable(),
                  c.state == BS::NotBuilt || c.state == BS::Broken || c.level < 1);
    }
}

} // namespace
