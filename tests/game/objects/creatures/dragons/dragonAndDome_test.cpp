// The dome counting the melted ice stones and dissolving; the dragon under it: its idle cycle,
// its hint, the clicks it only allows, the reach of its support points, and the fight that
// GameEvent::WaterBrotherCast starts, through the crew's arrival to its dead pose and event 217.
#include "game/objects/creatures/creatureTestKit.h"

#include "core/fx/cSimplePyro.h"
#include "game/model/cOperationsQueue.h"
#include "game/objects/creatures/dragons/cDome.h"
#include "game/objects/creatures/dragons/cDragon.h"
#include "game/rules/cEventRegistry.h"

namespace {

using Map::cDome;
using Map::cDragon;

// Drives the dome and the dragon with posted events and simulated time, then compares their
// fields, the recorded events and the captured sounds. SetUp provides the animation lengths and
// sound names that the expected times and counts rest on, and Dome and Dragon load the objects
// from ini text. Run steps the game together with the fixture's own queue and returns the
// milliseconds passed, so a delay is measured from the action just before it. The global queue
// pointer is set in SetUp and cleared in TearDown, so it does not outlive the fixture.
class DragonAndDomeTest : public CreatureTest {
protected:
    void SetUp() override
    {
        CreatureTest::SetUp();
        // The lengths matter: the dragon's stage timer takes the length of the action animation,
        // so 900 here is the 900 expected in the idle test.
        AddAnimations({{"Dome_Glow", 1000},
                       {"Dragon_Idle", 1200},
                       {"Dragon_Action", 900},
                       {"Dragon_Fight", 800},
                       {"Dragon_Dead", 1000}});
        work.Write("data/obstacles/sounds.ini", "[CantDoOperation]\nsound0=Refuse\n"
                                                "[dome]\nsound0=GateOpen\n"
                                                "[Dragon]\nsound0=SpiderDie\nsound1=EagleCry\n");
        iniFreeAll();
        // These types are added to the ones the base fixture already records; Count reads 0 for a
        // type nobody subscribed the recorder to, which would make a "not posted" check pass for
        // nothing.
        for (int type : {GameEvent::WaterBrotherCast, GameEvent::IceStoneBroken,
                         GameEvent::DomeOpened, GameEvent::DragonDefeated})
            registry.Subscribe(type, &recorder);
        gOperationsQueue = &queue;
        registry.Subscribe(GameEvent::ObjectRemoved, &queue);
        gWorkerBaseSpeed = gWorkerSpeed = 1.0f;
    }
    void TearDown() override
    {
        // Cleared before the base teardown, since the pointer refers to a member that dies with
        // this fixture.
        gOperationsQueue = nullptr;
        CreatureTest::TearDown();
    }
    cDome* Dome()
    {
        return Load<cDome>("Dome1", "dome", "dome", "x=600\ny=300\nlayer=12\nanim0=Dome_Glow\n", 20);
    }
    // At (600, 300) with the support points given.
    cDragon* Dragon(const std::string& supports =
                        "supportsAmount=3\nsupportX=-40\nsupportY=30\nsupport1Y=40\n"
                        "support2X=40\nsupport2Y=30\n")
    {
        // The repair costs 1 Food, so a store of exactly {0, 1, 0, 0} pays for one order and an
        // empty store is refused.
        return Load<cDragon>("Dragon1", "dragon", "dragon",
                             "x=600\ny=300\nlayer=10\nanim0=Dragon_Idle\nanim1=Dragon_Action\n"
                             "anim2=Dragon_Fight\nanim3=Dragon_Dead\nPerson_Repair_Time=2000\n"
                             "Person_Repair_Time_Food=1\n" +
                                 supports,
                             30);
    }
    static void Post(int type) { gamePostEvent(type); }
    // Returns the time passed when the condition holds or the limit is reached. A condition that
    // stays false therefore just lets the full limit pass, and a caller that needs the condition
    // must check it again afterwards.
    template <class Condition> int Run(Condition done, int limit = 20000)
    {
        return economyRunWithQueue(queue, done, limit);
    }
    size_t Count(int type) const { return Heard(type).size(); }

    Game::cOperationsQueue queue;
};

TEST_F(DragonAndDomeTest, TheSixthMeltedStoneDissolvesTheDome)
{
    cDome* dome = Dome();
    EXPECT_FALSE(dome->HasFlag(Map::OBJECT_CLICKABLE));
    ASSERT_NE(dome->effects[0], nullptr) << "DomeLight";
    char script[64];
    dome->GetChildScriptIni(script, sizeof script);
    EXPECT_STREQ(script, "data/bonus/icons.ini");
    // Five stones leave 6 - 5 = 1, the last value at which nothing may have started yet: no fade,
    // no running timer, no event.
    for (int i = 0; i < 5; ++i)
        Post(GameEvent::IceStoneBroken);
    EXPECT_EQ(dome->stonesLeft, 1);
    EXPECT_FALSE(dome->fading);
    EXPECT_TRUE(dome->fadeTimer.IsStopped());
    EXPECT_EQ(Count(GameEvent::DomeOpened), 0u);

    // Emptied so that the single GateOpen counted later can only come from this dissolving.
    mapPlayedSounds().clear();
    Post(GameEvent::IceStoneBroken);
    EXPECT_TRUE(dome->fading);
    EXPECT_EQ(dome->fadeTimer.period, 2000);
    EXPECT_TRUE(dome->effects[0]->IsStopped(false)) << "DomeLight stopping";
    ASSERT_EQ(Count(GameEvent::DomeOpened), 1u);
    const Game::cEvent opened = Heard(GameEvent::DomeOpened)[0];
    EXPECT_EQ(opened.objectId, dome->id);
    EXPECT_EQ(opened.nameId, Map::mapNameId("Dome1"));
    EXPECT_EQ(opened.typeId, Map::mapNameId("dome"));
    EXPECT_EQ(opened.subTypeId, Map::mapNameId("dome"));
    EXPECT_EQ(opened.x, 600);
    EXPECT_EQ(opened.y, 300);

    // Half of the 2000 ms fade passes, so the next stone arrives while the dome is still on the
    // map and its timer stands well above 0.
    Run([] { return false; }, 1000);
    EXPECT_EQ(mapSoundCount("GateOpen"), 1) << "sound 0";
    Post(GameEvent::IceStoneBroken);
    EXPECT_EQ(Count(GameEvent::DomeOpened), 2u) << "a seventh within the fade: posted again";
    EXPECT_EQ(dome->fadeTimer.value, 0) << "the fade restarted";
    // Measured from the seventh stone: the dome goes 1000 + 2000 = 3000 ms after the sixth,
    // because the restart discards the first 1000 ms.
    const int ms = Run([&] { return gMap->FindById(20) == nullptr; }, 5000);
    EXPECT_EQ(ms, 2000) << "deleted 2000 ms after the last";
}

TEST_F(DragonAndDomeTest, TheDragonIdlesAndHintsByItsState)
{
    // Built without ini text to show the defaults. The running timer with a period of 1 ms is what
    // makes the very first update move the dragon out of its initial slot.
    const cDragon constructed;
    EXPECT_EQ(constructed.requiredWorkers, 3);
    EXPECT_EQ(constructed.stageTimer.period, 1);
    EXPECT_FALSE(constructed.stageTimer.IsStopped());

    cDragon* dragon = Dragon();
    EXPECT_EQ(dragon->requiredWorkers, 3);
    EXPECT_TRUE(dragon->needsFreeWorkers);
    EXPECT_STREQ(dragon->GetHint(), "#DRAGON_HINT_UNDER_THE_DOME");
    // One step of 25 ms is enough for the 1 ms timer to run out, so the action plays first and the
    // long idle follows it.
    Run([] { return false; }, 25);
    EXPECT_EQ(dragon->currentAnim, Map::DRAGON_SLOT_ACTION) << "the first update";
    EXPECT_EQ(dragon->stageTimer.period, 900);
    int ms = Run([&] { return dragon->currentAnim == Map::DRAGON_SLOT_IDLE; });
    EXPECT_EQ(ms, 900);
    EXPECT_EQ(dragon->stageTimer.period, 15000);
    ms = Run([&] { return dragon->currentAnim == Map::DRAGON_SLOT_ACTION; });
    EXPECT_EQ(ms, 15000);

    // The event alone changes the state and the hint; the dragon stays inoperable until the fight
    // begins.
    Post(GameEvent::DomeOpened);
    EXPECT_EQ(dragon->state, Map::DRAGON_FREE);
    EXPECT_STREQ(dragon->GetHint(), "#DRAGON_HINT_NORMAL");
    EXPECT_FALSE(dragon->IsOperable());

    // Clicks in states 0 and 1: allowed, nothing started, no refusal.
    for (int id : {10, 11, 12})
        AddWorker(id, 500 + id, 400);
    for (int32_t state : {Map::DRAGON_UNDER_DOME, Map::DRAGON_FREE}) {
        SCOPED_TRACE(state);
        // Set directly, so both states are checked on one dragon without replaying the events that
        // lead to them.
        dragon->state = state;
        // Allowed differs from Refused and from Started: the click is accepted, but the operation
        // stays Idle and the refusal counter is not raised.
        EXPECT_EQ(dragon->TryStartOperation(true), Map::StartAnswer::Allowed);
        EXPECT_FALSE(dragon->OnClick(true));
        EXPECT_EQ(dragon->refusalCount, 0);
        EXPECT_EQ(dragon->operation.state, Game::OperationState::Idle);
        EXPECT_TRUE(dragon->GetOperationCost(nullptr, nullptr, nullptr));
    }
}

TEST_F(DragonAndDomeTest, TheDragonNeedsAPathToEverySupportPointFromTheWorkersHome)
{
    struct Case {
        const char* name;
        const char* supports;
        bool reachable;
    };
    // One bad point is enough to fail: in the last case the middle one lies at 600 - 5000 = -4400
    // while the two others are the same as in the reachable case.
    const Case cases[] = {
        {"one point", "supportsAmount=1\nsupportY=30\n", true},
        {"three points", "supportsAmount=3\nsupportX=-40\nsupportY=30\nsupport1Y=40\n"
                         "support2X=40\nsupport2Y=30\n",
         true},
        {"one of three off the map", "supportsAmount=3\nsupportX=-40\nsupportY=30\n"
                                     "support1X=-5000\nsupport2X=40\nsupport2Y=30\n",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case loads the dragon and the Worker under the same ids, so the previous ones must
        // be gone first.
        ClearLevel();
        cDragon* dragon = Dragon(c.supports);
        EXPECT_FALSE(dragon->IsReachable(true, false)) << "no Worker";
        Map::cPerson* person = AddWorker(10, 300, 400);
        // The search starts from the person's home, so the barn has to be set before the second
        // question is asked.
        person->homeId = barn->id;
        EXPECT_EQ(dragon->IsReachable(true, false), c.reachable);
    }
}

TEST_F(DragonAndDomeTest, EventTwoThirteenStartsTheFightUntilTheDragonIsDefeated)
{
    // Two support points go with the two Workers added below; the order is taken with just these
    // two.
    cDragon* dragon = Dragon("supportsAmount=2\nsupportX=-40\nsupportY=30\nsupport1X=40\n"
                             "support1Y=30\n");
    for (int id : {10, 11}) {
        Map::cPerson* person = AddWorker(id, 500 + 10 * id, 400);
        person->homeId = barn->id;
    }
    Run([] { return false; }, 25);
    // Cleared by hand so that finding the flag set after the event proves that the event sets it.
    dragon->SetFlag(Map::OBJECT_CLICKABLE, false);

    mapPlayedSounds().clear();
    Post(GameEvent::WaterBrotherCast);
    EXPECT_TRUE(dragon->HasFlag(Map::OBJECT_CLICKABLE));
    EXPECT_EQ(dragon->state, Map::DRAGON_FIGHTING);
    EXPECT_TRUE(dragon->IsOperable());
    EXPECT_EQ(dragon->GetHint(), nullptr);
    // The state changes at once but the fight animation starts only 500 ms later, together with
    // sound 1.
    int ms = Run([&] { return dragon->currentAnim == Map::DRAGON_SLOT_FIGHT; });
    EXPECT_EQ(ms, 500);
    EXPECT_EQ(mapSoundCount("EagleCry"), 1) << "sound 1";
    // The fight plays once and holds its end, so the pose lasts however long the crew takes to
    // arrive.
    EXPECT_TRUE(dragon->anims[Map::DRAGON_SLOT_FIGHT].flags & Core::ANIM_STICK_ON_END);
    EXPECT_FALSE(dragon->anims[Map::DRAGON_SLOT_FIGHT].flags & Core::ANIM_LOOP);

    store.amounts = Game::cResources{};
    EXPECT_EQ(dragon->TryStartOperation(true), Map::StartAnswer::Refused) << "unpaid";
    store.amounts = Game::cResources{{0, 1, 0, 0}};
    ASSERT_TRUE(dragon->OnClick(true));
    EXPECT_EQ(dragon->operation.kind, OperationKind::Repair);
    EXPECT_FALSE(dragon->operation.deliver);
    EXPECT_EQ(dragon->operation.walkAction, 2);
    EXPECT_EQ(dragon->operation.workAction, 9);
    EXPECT_EQ(dragon->operation.releaseMode, 2);

    // The entry is added here by hand once the click has set the operation up, because Run steps
    // this queue.
    queue.Add(dragon->id, false, false);
    mapPlayedSounds().clear();
    Run([&] { return dragon->state == Map::DRAGON_DEFEATED; });
    // Run also returns at its limit, so the state is asserted before anything that depends on it.
    ASSERT_EQ(dragon->state, Map::DRAGON_DEFEATED);
    EXPECT_TRUE(dragon->closed);
    ASSERT_EQ(Count(GameEvent::DrivenAway), 1u);
    EXPECT_EQ(Heard(GameEvent::DrivenAway)[0].param0, 1);
    EXPECT_EQ(Heard(GameEvent::DrivenAway)[0].nameId, Map::mapNameId("Dragon1"));
    // Defeat comes in two steps: the state, the closing and DrivenAway first, the dead pose and
    // DragonDefeated after a delay.
    EXPECT_EQ(Count(GameEvent::DragonDefeated), 0u);

    // 580 ms is not a multiple of the 25 ms step: 23 steps give 575, so the event is seen after
    // the 24th, at 600.
    ms = Run([&] { return Count(GameEvent::DragonDefeated) > 0; });
    EXPECT_EQ(ms, 600) << "580 ms after the last arrival, in steps of 25 ms";
    EXPECT_EQ(mapSoundCount("SpiderDie"), 1) << "sound 0";
    EXPECT_EQ(dragon->currentAnim, Map::DRAGON_SLOT_DEAD);
    EXPECT_TRUE(dragon->anims[Map::DRAGON_SLOT_DEAD].flags & Core::ANIM_STICK_ON_END);
    const std::vector<Map::cEffect*> dead = Effects("DragonDead");
    ASSERT_EQ(dead.size(), 1u);
    // One above the dragon's own layer 10, so the effect is drawn over the body.
    EXPECT_EQ(dead[0]->layer, 11);
    EXPECT_EQ(dead[0]->lifetime, 0);
    const Game::cEvent defeated = Heard(GameEvent::DragonDefeated)[0];
    EXPECT_EQ(defeated.objectId, dragon->id);
    EXPECT_EQ(defeated.typeId, Map::mapNameId("dragon"));
    EXPECT_EQ(defeated.x, 600);
}

} // namespace
