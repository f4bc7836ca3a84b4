// Mines: digs until the stock is taken (cargo at the arrival, 83 and 85 at the end, the last
// dig exhausting the mine), mines of other kinds, the upgrade that never raises the level, the
// bar child, the costs and hints, and the circle drawn above a built mine.
#include "game/objects/buildingTestKit.h"

#include "game/fx/fxQuadCapture.h"
#include "game/map/mapSoundCapture.h"
#include "game/objects/buildings/cBuildingMine.h"

namespace {

using Map::cBuildingMine;
namespace BS = Map::BuildingState;

// Runs mines made from a few ini lines through orders, digs, upgrades and repairs, stepping the
// mine itself rather than a whole level. LoadMine builds the mine, Dig carries one order through
// to its result and frees the worker again, and ResultsSince picks the outcome events out of the
// shared recorder from a mark onward. Sounds and animations must be registered before a mine is
// loaded, because loading resolves them. The drawing fixture further down builds on this one and
// checks the quads drawn instead of the events.
class Mine : public BuildingTest {
protected:
    void SetUp() override
    {
        BuildingTest::SetUp();
        for (int type : {GameEvent::ObjectGathered, GameEvent::MineGave})
            registry.Subscribe(type, &recorder);
        // The sections differ on purpose: each has its own dig sound, and there is none for a Food
        // mine, whose case expects an empty name.
        work.Write("data/buildings/sounds.ini",
                   "[OreMine]\nsound0=Hammer\nsound1=Refuse\nsound2=Dig\n"
                   "[GoldMine]\nsound0=Hammer\nsound2=GoldDig\n");
        iniFreeAll();
        // Only Ore and Gold have a mine animation here, and the Food case expects no icon.
        AddAnimations({{"CircleBoard", 1000}, {"CircleBar", 1000}, {"CircleBoardEmpty", 1000},
                       {"Mine_Ore", 1000}, {"Mine_Gold", 1000}});
        worker = AddWorker(5, 100, 340, true);
        // Forgets whatever was played during setup, so that later counts cover the test's own
        // actions.
        mapPlayedSounds().clear();
    }
    // The dig time is put before the caller's lines, so every mine here digs for 2500 ms. Tests
    // that load several mines pass their own ids.
    cBuildingMine* LoadMine(const std::string& lines, int id = 20)
    {
        return Load<cBuildingMine>("Person_Get_Resource_Time=2500\n" + lines, "cBuildingMine", id);
    }
    // One dig from the order to its result; whether it was ordered. The worker is free again
    // afterwards, its cargo noted in cargo.
    bool Dig(cBuildingMine* mine)
    {
        // A refused order changes nothing in the fixture, and cargo keeps the value of the dig
        // before.
        if (mine->TryStartOperation(true) != Map::StartAnswer::Started)
            return false;
        // The load is given at the arrival, so it is copied now; the reset below would wipe it.
        ArriveAll(mine);
        cargo = worker->GetCargo();
        const int32_t before = mine->taken;
        // Waits for any change of taken rather than a set amount, so it suits every dig size. The
        // limit of 5000 ms is twice the dig time.
        StepUntil(mine, [&] { return mine->taken != before; }, 5000);
        mine->Update(25); // the record back to idle
        // These three lines stand in for the walk home. Without them the next order would find no
        // free worker.
        worker->state = Map::PersonState::Free;
        worker->target = -1;
        worker->cargo = Game::cResourcePair{};
        return true;
    }
    // The types of the mine's result events since the mark.
    std::vector<int> ResultsSince(size_t mark) const
    {
        // Keeps the order of posting, so tests compare the sequence of results as well as their
        // number.
        std::vector<int> types;
        for (size_t i = mark; i < recorder.events.size(); ++i)
            for (int type :
                 {GameEvent::BuildingBroke, GameEvent::ObjectGathered, GameEvent::MineGave})
                if (recorder.events[i].type == type)
                    types.push_back(type);
        return types;
    }

    Map::cPerson* worker = nullptr;
    // What the worker carried at the last arrival in Dig; the worker's own cargo is empty again by
    // the time a test looks.
    Game::cResourcePair cargo;
};

TEST_F(Mine, DigsUntilTheStockIsTaken)
{
    struct Case {
        const char* lines;
        int digs;                // digs ordered before the mine refuses
        int32_t taken;           // after them
        int cargoKind;           // what the worker carries after each arrival
        bool icon;               // slot 12 loaded
        bool dust;               // effect 1 made
        const char* digSound;    // sound entry 2
    };
    // The stock need not be a multiple of the dig. With 4 a dig and a maximum of 10 the mine gives
    // 4, 8 and then 12, so the third dig is still a full one and taken ends above the maximum.
    const std::vector<Case> cases = {
        {"resource=Ore\nresourceValue=4\nresourceMax=0\n", 0, 0, ResourceKind::None, true, true,
         "Dig"},
        {"resource=Ore\nresourceValue=4\nresourceMax=10\n", 3, 12, ResourceKind::Ore, true, true,
         "Dig"},
        {"resource=Gold\nresourceValue=5\nresourceMax=5\n", 1, 5, ResourceKind::Gold, true, true,
         "GoldDig"},
        {"resource=Food\nresourceValue=3\nresourceMax=6\n", 2, 6, ResourceKind::Food, false,
         false, ""},
    };
    int id = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        cBuildingMine* mine = LoadMine(c.lines, id);
        id += 20;
        EXPECT_EQ(mine->anims[Map::kMineSlotIcon].HoldsReference(), c.icon);
        EXPECT_EQ(mine->effects[1] != nullptr, c.dust);
        EXPECT_TRUE(mine->anims[Map::kMineSlotBoard].HoldsReference());
        EXPECT_EQ(mine->IsOperable(), c.digs > 0);
        int digs = 0;
        // The limit of 10 ends the loop even if a mine never refuses; the most any case needs is
        // 3.
        while (digs < 10) {
            const size_t mark = Mark();
            // Worked out before the dig changes taken. For 4 a dig and a maximum of 10: 4 + 4 = 8
            // is not the last, 8 + 4 = 12 is.
            const bool last = mine->taken + mine->digAmount >= mine->resourceMax;
            mapPlayedSounds().clear();
            if (!Dig(mine))
                break;
            ++digs;
            SCOPED_TRACE(digs);
            EXPECT_EQ(cargo.kind, c.cargoKind);
            // The last dig is not cut down to what was left: the third load in the second case is
            // 4, though only 2 remained.
            EXPECT_EQ(cargo.amount, mine->digAmount);
            EXPECT_EQ(mine->operation.workAction, 0);
            EXPECT_EQ(mine->operation.releaseMode, 3);
            EXPECT_EQ(mine->anims[Map::kMineSlotBar].timer.period, 2500) << "the bar: dig time";
            if (*c.digSound) {
                EXPECT_EQ(mapSoundCount(c.digSound), 1);
            }
            // On the last dig BuildingBroke (33) comes ahead of the two gathering events, so a
            // listener hears of the empty mine before its final yield.
            EXPECT_EQ(ResultsSince(mark),
                      last ? (std::vector<int>{33, 83, 85}) : (std::vector<int>{83, 85}));
            const Game::cEvent gathered = Events(GameEvent::ObjectGathered).back();
            EXPECT_EQ(gathered.objectId, mine->id);
            EXPECT_EQ(gathered.resourceKind, c.cargoKind);
            EXPECT_EQ(gathered.amount, mine->digAmount);
            const Game::cEvent gave = Events(GameEvent::MineGave).back();
            EXPECT_EQ(gave.x, 400);
            EXPECT_EQ(gave.amount, mine->digAmount);
        }
        // The refused order leaves the loop before the count goes up, so digs holds completed digs
        // only.
        EXPECT_EQ(digs, c.digs);
        EXPECT_EQ(mine->taken, c.taken);
        // A mine without stock never dug, so it has posted no BuildingBroke and there is no last
        // event to read.
        if (c.digs == 0)
            continue;
        const Game::cEvent exhausted = Events(GameEvent::BuildingBroke).back();
        EXPECT_EQ(exhausted.x, 0) << "no fields";
        EXPECT_EQ(exhausted.param0, 0);
        EXPECT_EQ(mine->currentAnim, 1);
        EXPECT_TRUE(mine->closed);
        EXPECT_TRUE(Child(mine, "hint")->IsHidden());
        EXPECT_TRUE(Child(mine, "upgradeicon")->IsHidden());
        EXPECT_FALSE(mine->IsOperable());
    }
}

TEST_F(Mine, AnUpgradeRunsAsABuildingsButTheLevelStaysZero)
{
    cBuildingMine* mine = LoadMine("resource=Ore\nresourceValue=4\nresourceMax=20\n"
                                   "upgradeLevel=1\nupgradeLevelMax=1\nPerson_Uprade_Time=1000\n");
    EXPECT_EQ(mine->upgradeLevel, 0) << "the stored level is not replayed";
    EXPECT_TRUE(Events(GameEvent::BuildingUpgraded).empty());
    const size_t mark = Mark();
    // The mine has stock to dig, yet with an upgrade on offer the order becomes the upgrade.
    ASSERT_EQ(mine->TryStartOperation(true), Map::StartAnswer::Started);
    EXPECT_EQ(mine->operation.kind, OperationKind::Upgrade);
    ArriveAll(mine);
    EXPECT_EQ(mine->state, BS::Upgrading);
    EXPECT_EQ(worker->GetCargo().kind, ResourceKind::None) << "no ore for an upgrade";
    StepUntil(mine, [&] { return mine->state == BS::Built; });
    EXPECT_EQ(mine->upgradeLevel, 0);
    // The offer stays because the level is still 0, below the maximum of 1.
    EXPECT_TRUE(mine->RequestUpgrade(false)) << "still on offer";
    EXPECT_EQ(mine->taken, 0);
    // Nothing follows the start of the work: no ObjectCompleted, unlike the repair in the next
    // test.
    EXPECT_EQ(TypesSince(mark),
              (std::vector<int>{GameEvent::UpgradeOrdered, GameEvent::TimedWorkStarted}));
    EXPECT_TRUE(ResultsSince(mark).empty());
}

TEST_F(Mine, ARepairIsNoDig)
{
    cBuildingMine* mine =
        LoadMine("resource=Ore\nresourceValue=4\nresourceMax=20\nstate=4\nPerson_Repair_Time=500\n");
    const size_t mark = Mark();
    ASSERT_EQ(mine->TryStartOperation(true), Map::StartAnswer::Started);
    ArriveAll(mine);
    StepUntil(mine, [&] { return mine->state == BS::Built; });
    // Four more steps, 100 ms in all, give a wrongly started dig result the chance to show before
    // the checks.
    for (int i = 0; i < 4; ++i)
        mine->Update(25);
    EXPECT_EQ(mine->taken, 0);
    EXPECT_TRUE(ResultsSince(mark).empty());
    EXPECT_EQ(TypesSince(mark),
              (std::vector<int>{GameEvent::TimedWorkStarted, GameEvent::ObjectCompleted}));
}

TEST_F(Mine, TheBarChildShowsOnlyWhileBuilt)
{
    cBuildingMine* mine = LoadMine("resource=Ore\nresourceValue=4\nresourceMax=20\n");
    Map::cObject* bar = AddChild(new Map::cObject(), mine, 40, "bar");
    // The first four rows switch between shown and hidden, so a bar stuck in either state fails.
    // JustBuilt counts as built here, while Upgraded does not.
    const std::vector<std::pair<int, bool>> cases = {
        {BS::Built, true},     {BS::Broken, false},    {BS::JustBuilt, true},
        {BS::Building, false}, {BS::Upgraded, false},  {BS::NotBuilt, false},
    };
    for (const auto& [state, shown] : cases) {
        SCOPED_TRACE(state);
        mine->SetState(state, true);
        EXPECT_EQ(!bar->IsHidden(), shown);
    }
}

TEST_F(Mine, CostsAndHintsShowTheDigAndTheStock)
{
    store.amounts = Game::cResources{{0, 1, 0, 0}};
    cBuildingMine* mine = LoadMine("resource=Ore\nresourceValue=4\nresourceMax=10\n"
                                   "Person_Get_Resource_Time_Food=2\nPerson_Repair_Time_Gold=3\n");
    EXPECT_EQ(mine->GetInfoKind(), Map::InfoKind::Mine);
    const char* title = nullptr;
    // Starts as non-null, so the null expected below must have been written by GetHintKeys.
    const char* spend = "x";
    const char* stock = nullptr;
    mine->GetHintKeys(&title, &spend, &stock);
    EXPECT_STREQ(title, "#OBJECT_HINT_MINE");
    EXPECT_EQ(spend, nullptr);
    EXPECT_STREQ(stock, "#OBJECT_HINT_STOCK");

    Game::cResources gain;
    Game::cResources cost;
    Game::cResources left;
    // One Food against a cost of 2. The amounts are filled in even when the answer is false, so a
    // hint can show a price that cannot be paid.
    EXPECT_FALSE(mine->GetOperationCost(&gain, &cost, &left)) << "the dig's Food is short";
    EXPECT_EQ(gain[ResourceKind::Ore], 4);
    EXPECT_EQ(cost[ResourceKind::Food], 2);
    // The stock is given as it stands before the dig: 10, not 10 - 4 = 6.
    EXPECT_EQ(left[ResourceKind::Ore], 10);
    EXPECT_NE(mine->TryStartOperation(true), Map::StartAnswer::Started);

    mine->SetState(BS::Broken, false);
    // Cleared so that values from the dig query cannot satisfy the repair checks.
    cost = {};
    left = {};
    EXPECT_FALSE(mine->GetOperationCost(&gain, &cost, &left));
    EXPECT_EQ(cost[ResourceKind::Gold], 3);
    // Exactly the 3 Gold of the repair, which is enough: the comparison includes equality.
    store.amounts = Game::cResources{{0, 0, 0, 3}};
    EXPECT_TRUE(mine->GetOperationCost(&gain, &cost, &left));
    EXPECT_EQ(left[ResourceKind::Ore], 10);
    // Null is allowed for keys the caller does not want.
    mine->GetHintKeys(nullptr, &spend, nullptr);
    EXPECT_STREQ(spend, "#OBJECT_HINT_REPAIR");
}

// Adds drawing to the mine fixture. Every circle part uses the one captured sprite, so parts are
// told apart by position and drawing order, not by picture.
class MineDraw : public Mine {
protected:
    void SetUp() override
    {
        Mine::SetUp();
        capture.Start(work, 1024);
        // The mine's own frame is 40 x 80, unlike the 20 x 10 circle parts, so Circle can sort it
        // out by size.
        const imgtest::Bytes png = imgtest::writePng(imgtest::solidRgba(40, 80, 255));
        work.Write("frame.png", std::string(png.begin(), png.end()));
        frame = grLoadSprite("frame.png");
        ASSERT_NE(frame, nullptr);
        mine = LoadMine("resource=Ore\nresourceValue=4\nresourceMax=8\n");
        mine->x = 300;
        mine->anims[0].sprite = frame;
        mine->anims[1].sprite = frame;
        // Relies on the slot constants from the board to the empty board being consecutive, with
        // the bar and the icon between them.
        for (int slot = Map::kMineSlotBoard; slot <= Map::kMineSlotBoardEmpty; ++slot)
            mine->anims[slot].sprite = capture.sprite;
        mine->bob.current = 1.5707964f; // the bob at its top: +2
    }
    void TearDown() override
    {
        // The test put these sprites in by hand, so they are taken out before the mine is
        // destroyed. The mine pointer is dead after the Destroy below.
        for (Core::cAnimationPlayer& player : mine->anims)
            player.sprite = nullptr;
        cMap::Destroy();
        capture.Stop();
        Mine::TearDown();
    }
    // The quads of the circle (20 x 10): their top-left corners.
    std::vector<std::pair<int, int>> Circle()
    {
        Map::sDrawContext context;
        context.x = 5;
        context.y = 7;
        std::vector<std::pair<int, int>> corners;
        // Corners are listed in drawing order, so the expectations also fix which part lies on
        // top.
        for (const gamefxtest::sDrawnQuad& q : capture.Frame([&] { mine->Draw(&context); }))
            if (q.width == 20 && q.height == 10)
                corners.push_back({q.left, q.top});
        return corners;
    }

    gamefxtest::QuadCapture capture;
    CBaseSprite* frame = nullptr;
    cBuildingMine* mine = nullptr;
};

TEST_F(MineDraw, TheCircleBobsAboveABuiltOpenMine)
{
    // Centre (300 + 5, 400 + 7 - 20 + 2) = (305, 389); the icon 2 pixels higher.
    EXPECT_EQ(Circle(), (std::vector<std::pair<int, int>>{{295, 384}, {295, 382}}))
        << "the empty board and the icon";
    // The state is set directly, with no dig run. The bar shares the board's corner: 305 - 10 =
    // 295 and 389 - 5 = 384, hence the repeated pair.
    mine->operation.state = Game::OperationState::Working;
    EXPECT_EQ(Circle(), (std::vector<std::pair<int, int>>{{295, 384}, {295, 384}, {295, 382}}))
        << "board and bar while digging";
    // Back to Idle first, so that the broken state alone explains the missing circle; the next
    // step likewise leaves closed as the only cause.
    mine->operation.state = Game::OperationState::Idle;
    mine->state = BS::Broken;
    EXPECT_TRUE(Circle().empty());
    mine->state = BS::Built;
    mine->closed = true;
    EXPECT_TRUE(Circle().empty()) << "exhausted";
}

} // namespace
