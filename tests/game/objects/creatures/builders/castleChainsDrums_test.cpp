// The castle (its stages, orders, the roses it waits for and its hint), the chained deer (the
// chains broken by rocks, the berry order and the uncharming) and the drums (the beating, the
// darkening, the rain and its events, timed from the worker's arrival).
#include "game/objects/creatures/creatureTestKit.h"

#include "core/fx/cSimplePyro.h"
#include "game/objects/creatures/errands/cAutumnChains.h"
#include "game/objects/creatures/builders/cCastle.h"
#include "game/objects/creatures/builders/cDrums.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/gameEvents.h"

#include <functional>
#include <string>

namespace {

using Map::cAutumnChains;
using Map::cCastle;
using Map::cDrums;

// Loads each object from ini text and drives it through whole orders on simulated time. An order
// takes a fixed sequence: fill the store, click, request workers, then reset the worker's action,
// which counts as his arrival and starts the work. Play runs the game until a condition holds or a
// limit passes and returns the milliseconds spent, so the tests can check durations as well as
// states. The recorder keeps the posted events, and Count, Heard and Last read them back. Objects
// find their animations, sounds and texts through the files and tables written beforehand.
class CastleChainsDrumsTest : public CreatureTest {
protected:
    void SetUp() override
    {
        CreatureTest::SetUp();
        // These lengths are the source of many durations checked below, such as 600 ms for a
        // breaking chain and 800 ms for the drums' gesture. Changing one means changing those
        // expectations.
        AddAnimations({{"Castle_Ruin", 1000},
                       {"Castle_Half", 1000},
                       {"Castle_Done", 1000},
                       {"Castle_Glow", 1000},
                       {"Chains_Idle", 1000},
                       {"Chains_Gesture", 800},
                       {"Chains_EatStart", 600},
                       {"Chains_Eat", 800},
                       {"Chains_Uncharm", 1200},
                       {"Chains_Uncharmed", 1000},
                       {"Chains_Final", 1600},
                       {"Chains_Back", 1000},
                       {"Chains_Break", 600},
                       {"Drums_Idle", 1000},
                       {"Drums_Gesture", 800},
                       {"Drums_Beat", 400},
                       {"Drums_HeadHit", 600},
                       {"Drums_AfterHit", 1000}});
        work.Write("data/obstacles/sounds.ini", "[CantDoOperation]\nsound0=Refuse\n"
                                                "[castle]\nsound0=Hammer\n"
                                                "[drums]\nsound0=DrumBeat\nsound1=Rain\n");
        // Dropping the loaded ini files after the write makes the next read see the new sounds.
        iniFreeAll();
        for (int type :
             {GameEvent::ShowQuestDialog, GameEvent::ChainedDeerStep, GameEvent::DrumsBeat,
              GameEvent::DrumsLastStage, GameEvent::DrumsStarted, GameEvent::RosesBroughtHome})
            registry.Subscribe(type, &recorder);
    }
    // The default asks for two roses; a test that needs another number passes its own line. The
    // first repair takes 1400 ms and 2 food, the second 2100 ms and 4 food.
    cCastle* Castle(const std::string& extra = "max_roses_count=2\n")
    {
        return Load<cCastle>("Castle1", "castle", "castle",
                             "x=600\ny=300\nlayer=10\nisObstacle=1\nobstacleXS=40\n"
                             "obstacleYS=30\nsupportY=60\nanim0=Castle_Ruin\nanim1=Castle_Half\n"
                             "anim2=Castle_Done\nanim3=Castle_Glow\nPerson_Repair_Time=1400\n"
                             "Person_Repair_Time_Food=2\nPerson_Uprade_Time=2100\n"
                             "Person_Uprade_Time_Food=4\n" +
                                 extra,
                             20);
    }
    cAutumnChains* Chains()
    {
        std::string slots = "anim0=Chains_Idle\nanim1=Chains_Gesture\nanim2=Chains_EatStart\n"
                            "anim3=Chains_Eat\nanim4=Chains_Uncharm\nanim5=Chains_Uncharmed\n"
                            "anim6=Chains_Final\nanim9=Chains_Break\nanim11=Chains_Break\n";
        // The chain layers share one animation because the tests here check only the chains'
        // states and times. The breaking slots 9 and 11 are set apart above, since their length
        // times the break.
        for (int slot : {7, 8, 10, 12, 13, 14})
            slots += "anim" + std::to_string(slot) + "=Chains_Back\n";
        return Load<cAutumnChains>("Chains1", "AutumnChains", "AutumnChains",
                                   "x=600\ny=300\nlayer=10\nsupportY=60\nisFogArea=1\nfogAreaRadius=100\n"
                                   "Person_Repair_Time=1000\nPerson_Repair_Time_Food=1\n" +
                                       slots,
                                   30);
    }
    cDrums* Drums()
    {
        return Load<cDrums>("Drums1", "drums", "drums",
                            "x=600\ny=300\nlayer=10\nsupportY=60\nanim0=Drums_Idle\n"
                            "anim1=Drums_Gesture\nanim2=Drums_Beat\nanim3=Drums_HeadHit\n"
                            "anim4=Drums_AfterHit\nPerson_Repair_Time=1000\n"
                            "Person_Repair_Time_Food=1\n",
                            40);
    }
    // A berry bush on layer 7 (only its type matters to the drums).
    Map::cObject* Berry(int id)
    {
        auto* berry = new Map::cObject();
        berry->id = id;
        berry->layer = 7;
        berry->type.Set("berry");
        berry->typeId = Map::mapNameId("berry");
        gMap->AddObject(berry);
        return berry;
    }
    static void Post(int type) { gamePostEvent(type); }
    // The path grid marks the cell of the point (layer 0) as an obstacle.
    static bool Blocked(int x, int y)
    {
        return (gPathFinder->Record(cPathFinder::ColumnOf(x), cPathFinder::RowOf(y), 0).walkClass &
                PATH_WALK_OBSTACLE) != 0;
    }
    // The rock's x is compared with the chains' x of 600 to pick the side; y is the same for every
    // rock.
    static void Rock(int x)
    {
        gamePostEvent(GameEvent::AutumnRockBroken, [x](Game::cEvent& e) {
            e.x = x;
            e.y = 400;
        });
    }
    size_t Count(int type) const { return Heard(type).size(); }
};

// ---- Castle -------------------------------------------------------------------------------------

TEST_F(CastleChainsDrumsTest, TheCastleIsRepairedWaitsForRosesAndIsFinished)
{
    // Each order moves the stage on by two: one step when the worker arrives and one when the work
    // ends. The loop therefore checks the same path twice, from the ruin and from the wait for
    // roses.
    worker = AddWorker(10, 500, 420);
    cCastle* castle = Castle();
    gMap->Sort();
    EXPECT_EQ(castle->maxRoses, 2);
    EXPECT_TRUE(Blocked(600, 300));
    char script[64];
    castle->GetChildScriptIni(script, sizeof script);
    EXPECT_STREQ(script, "data/obstacles/icons.ini");

    struct Stage {
        int32_t stage;
        int kind;
        int look;
        int workMs;
        int walkAction;
        int32_t bag;
    };
    const Stage stages[] = {{Map::CASTLE_RUIN, 2, 0, 1400, 2, 0},
                            {Map::CASTLE_WAITING_ROSES, 4, 1, 2100, 3, Map::mapNameId("roses_bush")}};
    for (const Stage& s : stages) {
        SCOPED_TRACE(s.stage);
        EXPECT_EQ(castle->stage, s.stage);
        EXPECT_EQ(castle->operationKind, s.kind);
        EXPECT_EQ(castle->currentAnim, s.look);
        EXPECT_TRUE(castle->IsOperable());
        // Two roses meet max_roses_count; with fewer the click below would be refused.
        if (s.stage == Map::CASTLE_WAITING_ROSES) {
            Post(GameEvent::RosesBroughtHome);
            Post(GameEvent::RosesBroughtHome);
        }
        // Refilled for each order, so that 10 food covers the cost of 2 and then of 4.
        store.amounts = Game::cResources{{0, 10, 0, 0}};
        // Clearing here makes Last return this order's event and not one left from the order
        // before.
        recorder.events.clear();
        ASSERT_TRUE(castle->OnClick(true));
        castle->RequestWorkers();
        EXPECT_EQ(worker->bagKind, s.bag) << "the carried item";
        // The worker does not walk in this test: ending his action stands for reaching the castle,
        // so the operation is Arrived at once.
        worker->ResetAction(); // GameEvent::PersonArrived at the castle
        ASSERT_EQ(castle->operation.state, Game::OperationState::Arrived);
        EXPECT_EQ(castle->operation.kind, s.kind);
        EXPECT_EQ(castle->operation.walkAction, s.walkAction);
        EXPECT_EQ(castle->operation.workAction, 7);
        EXPECT_EQ(castle->operation.releaseMode, 2);
        ASSERT_NE(Last(GameEvent::TimedWorkStarted), nullptr);
        EXPECT_EQ(Last(GameEvent::TimedWorkStarted)->param0, s.workMs);
        EXPECT_EQ(Last(GameEvent::TimedWorkStarted)->objectId2, castle->id);
        // Dust of the first repair may still be in the list during the second, so the newest
        // effect is the one checked.
        const std::vector<Map::cEffect*> dust = Effects("RepairDust_verybig");
        ASSERT_FALSE(dust.empty());
        EXPECT_EQ(dust.back()->lifetime, s.workMs);
        EXPECT_EQ(castle->stage, s.stage + 1);
        EXPECT_FALSE(castle->IsOperable());
        // With the work under way the cost query succeeds, and it accepts null for all three
        // outputs.
        EXPECT_TRUE(castle->GetOperationCost(nullptr, nullptr, nullptr)) << "nothing to pay";
        // The cross-fade takes seven steps over the work: 1400 / 7 = 200 ms or 2100 / 7 = 300 ms
        // each. A step is 255 / 7 = 36 in whole numbers.
        EXPECT_EQ(castle->stepTimer.period, s.workMs / 7);
        EXPECT_EQ(castle->alpha, 255);
        EXPECT_EQ(castle->alphaStep, 36);
        const int ms = Play([&] { return castle->stage == s.stage + 2; }, s.workMs + 1000);
        EXPECT_GE(ms, s.workMs);
        // Six steps of 36 bring the alpha down to 39 or less. Only the first repair can be checked
        // this way, because once the castle is finished the glow uses the same alpha.
        if (s.stage == Map::CASTLE_RUIN) {
            EXPECT_LE(castle->alpha, 255 - 6 * 36) << "seven steps over the work";
        }
        // The stage changes before the operation has closed. The next round expects an operable
        // castle at once, so the loop waits for Idle first.
        Play([&] { return castle->operation.state == Game::OperationState::Idle; }, 1000);
        ClearWorkers();
    }
    EXPECT_EQ(castle->currentAnim, Map::CASTLE_SLOT_FINISHED);
    EXPECT_TRUE(castle->closed);
    EXPECT_FALSE(Blocked(600, 300)) << "its cells freed";
    // The recorder was last cleared before the second order, so this counts the events of that
    // order alone.
    ASSERT_EQ(Count(GameEvent::ObjectCompleted), 1u);
    EXPECT_EQ(Heard(GameEvent::ObjectCompleted)[0].objectId, castle->id);
    EXPECT_EQ(Heard(GameEvent::ObjectCompleted)[0].nameId, Map::mapNameId("Castle1"));
    // The glow flickers with periods of 200 to 500 ms, aiming within 164..255.
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        // Both values are taken before time runs, because the step is replaced as soon as the
        // alpha arrives. With alpha 200 and step -20, for example, the alpha must next read 180,
        // and the new step must again aim inside the range.
        const int32_t before = castle->alpha;
        const int32_t target = castle->alpha + castle->alphaStep;
        EXPECT_LE(Play([&] { return castle->alpha != before; }, 600), 500);
        EXPECT_EQ(castle->alpha, target);
        EXPECT_GE(castle->stepTimer.period, 200);
        EXPECT_LE(castle->stepTimer.period, 500);
        EXPECT_GE(castle->alpha + castle->alphaStep, 164);
        EXPECT_LE(castle->alpha + castle->alphaStep, 255);
    }
}

// The text holds further percent signs on purpose. Only the first %d becomes the number of missing
// roses; the rest must reach the hint unchanged and not be taken as format codes.
TEST_F(CastleChainsDrumsTest, TheCastleRefusesWhileRosesAreMissingAndCountsThemInItsHint)
{
    work.Write("data/translation.ini", "#CASTLE_NEEDS_ROSES=Bring %d roses, 100%s sure %d\n");
    iniFreeAll();
    worker = AddWorker(10, 500, 420);
    cCastle* castle = Castle("max_roses_count=3\n");
    EXPECT_EQ(castle->GetHint(), nullptr) << "stage 0 shows none";
    // This early rose is why the first case below starts at one delivered: 3 - 1 = 2 missing.
    Post(GameEvent::RosesBroughtHome); // before stage 2: counted too
    // Setting the stage directly skips the first repair and its worker.
    castle->SetStage(Map::CASTLE_WAITING_ROSES);
    store.amounts = Game::cResources{{0, 10, 0, 0}};

    const struct {
        int delivered;
        const char* hint;
    } cases[] = {{1, "Bring 2 roses, 100%s sure %d"}, {2, "Bring 1 roses, 100%s sure %d"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.delivered);
        EXPECT_EQ(castle->rosesDelivered, c.delivered);
        EXPECT_STREQ(castle->GetHint(), c.hint);
        // Taken before both attempts: the count rises by one in total, so the click gives the
        // feedback and TryStartOperation alone stays silent.
        const int refusals = castle->refusalCount;
        EXPECT_EQ(castle->TryStartOperation(true), Map::StartAnswer::Refused);
        EXPECT_FALSE(castle->OnClick(true));
        EXPECT_EQ(castle->refusalCount, refusals + 1) << "the refusal feedback";
        EXPECT_EQ(castle->operation.state, Game::OperationState::Idle);
        // One rose per round takes the count from 1 to 2 and then to 3, which ends the refusals
        // after the loop.
        Post(GameEvent::RosesBroughtHome);
    }
    EXPECT_EQ(castle->GetHint(), nullptr) << "none missing";
    EXPECT_STREQ(castle->hintText.c_str(), "");
    // A fourth rose for three places: the missing number stops at 0 and does not go negative, so
    // the order stays open.
    Post(GameEvent::RosesBroughtHome);
    EXPECT_EQ(castle->RosesMissing(), 0) << "more than enough changes nothing";
    EXPECT_TRUE(castle->OnClick(true));
    EXPECT_EQ(castle->operation.kind, 4);
}

TEST_F(CastleChainsDrumsTest, AnUnpaidCastleOrderIsRefused)
{
    worker = AddWorker(10, 500, 420);
    cCastle* castle = Castle();
    store.amounts = Game::cResources{{0, 1, 0, 0}};
    Game::cResources missing;
    EXPECT_FALSE(castle->GetOperationCost(nullptr, &missing, nullptr));
    // The store has 1 of the 2 food needed, yet the answer is the full 2 and not the shortfall of
    // 1.
    EXPECT_EQ(missing[1], 2) << "the whole cost before a click";
    EXPECT_FALSE(castle->OnClick(true));
    EXPECT_EQ(castle->operation.state, Game::OperationState::Idle);
    EXPECT_EQ(castle->TryStartOperation(true), Map::StartAnswer::Refused);
}

// ---- Autumn chains ------------------------------------------------------------------------------

TEST_F(CastleChainsDrumsTest, RocksBreakTheChainOnTheirSideOnce)
{
    struct Case {
        const char* name;
        std::vector<int> rocks;
        Map::ChainState left;
        Map::ChainState right;
    };
    const Case cases[] = {
        {"left of the chains", {599}, Map::ChainState::Breaking, Map::ChainState::Holding},
        {"at the chains' x: right", {600}, Map::ChainState::Holding, Map::ChainState::Breaking},
        {"two on one side", {700, 650}, Map::ChainState::Holding, Map::ChainState::Breaking},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case loads the chains under the same name, so the level is emptied first.
        ClearLevel();
        cAutumnChains* chains = Chains();
        EXPECT_FALSE(chains->HasFlag(Map::OBJECT_CLICKABLE));
        ASSERT_NE(chains->effects[0], nullptr) << "ChainsDeerEffect";
        EXPECT_FALSE(chains->effects[0]->IsStopped(false));
        for (int x : c.rocks)
            Rock(x);
        EXPECT_EQ(chains->chainState[Map::kChainLeft], c.left);
        EXPECT_EQ(chains->chainState[Map::kChainRight], c.right);
        EXPECT_EQ(chains->currentAnim, Map::CHAINS_SLOT_IDLE);
        EXPECT_FALSE(chains->gesture);
        // The chain indices are 0 and 1, so 1 - broken below is the other side.
        const int broken = c.left == Map::ChainState::Breaking ? Map::kChainLeft : Map::kChainRight;
        // A reference, not a copy: the later checks read the same tween after it has been
        // restarted for the fade.
        const Core::cTimedValue& tween = chains->chainAlpha[broken];
        EXPECT_EQ(tween.timer.period, 600) << "the breaking slot's length";
        EXPECT_FLOAT_EQ(tween.current, 255.0f);
        // The break puts the deer back to idle and sets its timer to the break's 600 ms plus a
        // pause of 1000 to 4000 ms.
        EXPECT_GE(chains->mainTimer.period, 600 + 1000);
        // No time has run since the rock, so the wait is exactly the breaking slot's length. The
        // next wait starts where this one ends and measures the fade alone.
        EXPECT_LE(chains->mainTimer.period, 600 + 4000);
        // Breaking over 600 ms, then a 2000 ms fade, then gone; the other chain holds.
        EXPECT_EQ(Play([&] { return chains->chainState[broken] == Map::ChainState::Fading; }), 600);
        EXPECT_EQ(tween.timer.period, 2000);
        EXPECT_EQ(Play([&] { return chains->chainState[broken] == Map::ChainState::Gone; }), 2000);
        EXPECT_EQ(chains->chainState[1 - broken], Map::ChainState::Holding);
        // One broken chain is not enough: the deer stays chained and cannot be clicked until both
        // are gone.
        EXPECT_EQ(chains->state, Map::ChainsState::Chained);
        EXPECT_FALSE(chains->HasFlag(Map::OBJECT_CLICKABLE));
    }
}

TEST_F(CastleChainsDrumsTest, AFreedDeerIsFedAndUncharmedOnce)
{
    worker = AddWorker(10, 100, 340, true);
    cAutumnChains* chains = Chains();
    gMap->Sort();
    Rock(100);
    Rock(900);
    // Both chains break together and need 600 + 2000 = 2600 ms, well inside the limit. Play also
    // returns when the limit passes, so the state is asserted afterwards.
    Play([&] { return chains->state == Map::ChainsState::Free; }, 5000);
    ASSERT_EQ(chains->state, Map::ChainsState::Free);
    EXPECT_TRUE(chains->HasFlag(Map::OBJECT_CLICKABLE));
    EXPECT_TRUE(chains->IsOperable());
    EXPECT_TRUE(chains->WantsWorkerFromHome());

    store.amounts = Game::cResources{{0, 5, 0, 0}};
    mapPlayedSounds().clear();
    ASSERT_TRUE(chains->OnClick(true));
    chains->RequestWorkers();
    EXPECT_EQ(worker->bagKind, Map::mapNameId("berry")) << "the carried item";
    worker->ResetAction(); // GameEvent::PersonArrived at the deer
    EXPECT_EQ(chains->operation.kind, 2);
    EXPECT_EQ(chains->operation.walkAction, 3);
    EXPECT_EQ(chains->operation.workAction, 8);
    EXPECT_EQ(chains->operation.releaseMode, 1);
    EXPECT_EQ(chains->currentAnim, Map::CHAINS_SLOT_EAT_START);
    // The state changes on arrival, before the deer has eaten. The visible uncharming and its
    // event follow later, so code that needs the finished scene has to wait for the event or the
    // slot.
    EXPECT_EQ(chains->state, Map::ChainsState::Uncharmed);
    EXPECT_EQ(mapSoundCount("DeerEats"), 1);
    EXPECT_EQ(Play([&] { return chains->currentAnim == Map::CHAINS_SLOT_EATING; }), 600);
    // How long the deer eats is not checked, only that eating leads on to the uncharming.
    Play([&] { return chains->currentAnim == Map::CHAINS_SLOT_UNCHARMING; });
    // The event must wait for the uncharming animation to end: none at its start, one 1200 ms
    // later.
    EXPECT_EQ(Count(GameEvent::ChainedDeerStep), 0u);
    EXPECT_EQ(Play([&] { return chains->currentAnim == Map::CHAINS_SLOT_UNCHARMED; }), 1200);
    EXPECT_TRUE(chains->effects[0]->IsStopped(false));
    EXPECT_EQ(Effects("ChainsGirlAppear").size(), 1u);
    ASSERT_EQ(Effects("SunShine").size(), 1u);
    EXPECT_EQ(Effects("SunShine")[0]->layer, 52);
    EXPECT_EQ(mapSoundCount("AutumnUncharmed"), 1);
    ASSERT_EQ(Count(GameEvent::FogAreaOpens), 1u) << "the fog area opened";
    EXPECT_EQ(Heard(GameEvent::FogAreaOpens)[0].param2, 2000);
    EXPECT_EQ(Heard(GameEvent::FogAreaOpens)[0].param3, 50);
    ASSERT_EQ(Count(GameEvent::ChainedDeerStep), 1u);
    EXPECT_EQ(Heard(GameEvent::ChainedDeerStep)[0].objectId, -1) << "no ids";
    EXPECT_EQ(Play([&] { return chains->currentAnim == Map::CHAINS_SLOT_FINAL; }), 1000);

    // More rocks find no chain that holds: nothing breaks, nothing is served again.
    Rock(100);
    Rock(900);
    // The condition is never true, so this simply runs 3000 ms, longer than a break and a fade
    // together.
    Play([] { return false; }, 3000);
    EXPECT_EQ(chains->state, Map::ChainsState::Uncharmed);
    EXPECT_FALSE(chains->IsOperable());
    EXPECT_EQ(Count(GameEvent::ChainedDeerStep), 1u);
}

// ---- Drums ----------------------------------------------------------------------------------------

TEST_F(CastleChainsDrumsTest, TheDrumsEditorKeyOneSetsTheRainPoint)
{
    cDrums* drums = Drums();
    const struct {
        int key;
        gPoint point;
        gPoint expected;
    } cases[] = {
        {'2', {10, 20}, {0, 0}},
        {'1', {640, 120}, {640, 120}},
        {'0', {30, 40}, {640, 120}},
        {'1', {-5, 700}, {-5, 700}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        drums->EditSupportPoint(c.key, c.point);
        EXPECT_EQ(drums->rainPoint.x, c.expected.x);
        EXPECT_EQ(drums->rainPoint.y, c.expected.y);
    }
}

TEST_F(CastleChainsDrumsTest, TheDrumsIdleThenBeatDarkenAndBringTheRain)
{
    worker = AddWorker(10, 100, 340, true);
    Map::cObject* berry = Berry(50);
    cDrums* drums = Drums();
    gMap->Sort();
    EXPECT_EQ(drums->currentAnim, 0);
    EXPECT_GE(drums->animTimer.period, 6000);
    EXPECT_LE(drums->animTimer.period, 10000);
    const int32_t idleMs = drums->animTimer.period;
    // The idle wait is a whole number of plays, 6 to 10 of the 1000 ms slot, so the gesture starts
    // where the idle animation ends.
    EXPECT_EQ(idleMs % 1000, 0) << "whole lengths of slot 0";
    EXPECT_EQ(Play([&] { return drums->drumPhase == Map::DRUMS_GESTURE; }, 11000), idleMs);
    EXPECT_EQ(drums->currentAnim, 1);
    EXPECT_EQ(Play([&] { return drums->drumPhase == Map::DRUMS_IDLE; }), 800);

    store.amounts = Game::cResources{{0, 5, 0, 0}};
    // Sounds from before the order would spoil the counts below.
    mapPlayedSounds().clear();
    OrderAndArrive(drums, worker);
    EXPECT_EQ(drums->operation.walkAction, 3);
    EXPECT_EQ(drums->operation.workAction, 4);
    EXPECT_EQ(drums->operation.releaseMode, 1);
    EXPECT_FALSE(drums->operation.deliver);
    EXPECT_TRUE(drums->closed);
    EXPECT_EQ(drums->currentAnim, 2);
    EXPECT_EQ(drums->drumPhase, Map::DRUMS_BEATING);
    // Drums and berry are raised together from layers 10 and 7, and the rain falls one layer above
    // them at 102.
    EXPECT_EQ(drums->layer, 101);
    EXPECT_EQ(berry->layer, 101);
    EXPECT_EQ(Count(GameEvent::DrumsStarted), 1u);
    EXPECT_EQ(drums->DarkAlpha(), 0);

    // Times from the arrival.
    struct Mark {
        // Counted from the arrival, not from the mark before, so the list must be in rising order:
        // time only runs forward.
        int ms;
        const char* what;
        std::function<bool()> done;
    };
    int at = 0;
    // The darkening climbs to 100 in 6000 ms, one unit every 60 ms, so 50 is first reached at
    // 3000. The rain starts when it is full.
    const Mark marks[] = {
        {3000, "half dark", [&] { return drums->DarkAlpha() == 50; }},
        {6000, "the rain", [&] { return !Effects("Rain").empty(); }},
        {10500, "event 98", [&] { return Count(GameEvent::DrumsBeat) == 1; }},
        {11000, "event 99", [&] { return Count(GameEvent::DrumsLastStage) == 1; }},
        {14000, "layers 0", [&] { return drums->layer == 0; }},
    };
    for (const Mark& m : marks) {
        SCOPED_TRACE(m.what);
        // Each wait adds to the total: 3000, then 3000 more to 6000, then 4500 to 10500. A mark
        // that is not met runs to the limit and shows up as a wrong total.
        at += Play(m.done, 15000);
        EXPECT_EQ(at, m.ms);
        if (m.ms == 6000) {
            const Map::cEffect* rain = Effects("Rain")[0];
            EXPECT_EQ(rain->layer, 102);
            // Starting at 6000, the rain lasts until 12000, which is 2000 ms before the layers
            // change.
            EXPECT_EQ(rain->lifetime, 6000);
            EXPECT_EQ(rain->x, 512);
            EXPECT_EQ(rain->y, 0);
            EXPECT_EQ(drums->DarkAlpha(), 100);
            EXPECT_EQ(mapSoundCount("DrumBeat"), 1);
        }
    }
    // Both objects end on layer 0, not on the layers they were loaded with.
    EXPECT_EQ(berry->layer, 0);
    EXPECT_EQ(mapSoundCount("Rain"), 1);
    EXPECT_EQ(drums->rainPhase, Map::RainPhase::Over);
    EXPECT_EQ(drums->DarkAlpha(), 0);
    // Counted again at the end, because the marks stop at the first event and would miss a second
    // one posted later.
    EXPECT_EQ(Count(GameEvent::DrumsBeat), 1u);
    EXPECT_EQ(Count(GameEvent::DrumsLastStage), 1u);
}

} // namespace
