// The person's states beside walking: arrival with cargo and bags, idle, barn, release, tavern
// and held states, the Dragon's sleep, the bonus events and the order voice.
#include "mapSoundCapture.h"
#include "workTestKit.h"

#include "core/fx/cSimplePyro.h"
#include "core/util/Random.h"
#include "game/map/mapLevel.h"
#include "game/map/personTables.h"
#include "game/model/cProfile.h"
#include "game/rules/gameEvents.h"

#include <algorithm>
#include <string>

namespace {

using Map::cPerson;
namespace PersonState = Map::PersonState;

// Puts the process-wide speeds, the profile and the sound list into a known state for each test
// and gives the shared values back afterwards. The tests then call a person's state methods
// directly, run its timers with Step and read the results from its fields and from the events the
// recorder has kept.
class PersonStates : public WorkTest {
protected:
    void SetUp() override
    {
        WorkTest::SetUp();
        // The recorder hears just the types it is subscribed to. A test that counts a further type
        // needs it in this list or in the base's, or its count stays 0 whatever the person does.
        for (int type :
             {GameEvent::CargoDelivered, GameEvent::WorkerWaitOver, GameEvent::BarnEntranceOver,
              GameEvent::PersonCameOut, GameEvent::QuillBroughtHome, GameEvent::BerriesBroughtHome,
              GameEvent::HeartBroughtHome, GameEvent::MushroomBroughtHome,
              GameEvent::KeyBroughtHome, GameEvent::RosesBroughtHome})
            registry.Subscribe(type, &recorder);
        // The old values must be saved before the lines below overwrite them, as they outlive the
        // test.
        savedBase = gWorkerBaseSpeed;
        savedSpeed = gWorkerSpeed;
        gWorkerBaseSpeed = 0.125f;
        gWorkerSpeed = 0.125f;
        cProfile* profile = cProfile::Instance();
        savedMode = profile->mode;
        profile->mode = 0;
        savedLevel = profile->level.At(0);
        savedVoices = profile->voices;
        // The list of played sounds is shared between tests, so counts would otherwise include
        // earlier ones.
        mapPlayedSounds().clear();
    }
    void TearDown() override
    {
        cProfile* profile = cProfile::Instance();
        profile->level.At(0) = savedLevel;
        profile->mode = savedMode;
        profile->voices = savedVoices;
        gWorkerBaseSpeed = savedBase;
        gWorkerSpeed = savedSpeed;
        WorkTest::TearDown();
    }
    // A Worker out on the map at (200.7, 340.2), at the base speed.
    cPerson* Worker(const char* kind = "Worker")
    {
        // The fractions make truncation visible: events report (200, 340), while rounding would
        // give 201 for x.
        cPerson* person = AddWorker(10, 200.7f, 340.2f, false, kind);
        person->speed = gWorkerBaseSpeed;
        return person;
    }
    std::vector<Game::cEvent> Events(int type) const
    {
        std::vector<Game::cEvent> found;
        for (const Game::cEvent& e : recorder.events)
            if (e.type == type)
                found.push_back(e);
        return found;
    }
    // Position of the first event of the type in the journal; -1 when none.
    int IndexOf(int type) const
    {
        // Used to compare the order of two events. An event that was not posted gives -1, which
        // also counts as "before" any other, so check its presence separately.
        for (size_t i = 0; i < recorder.events.size(); ++i)
            if (recorder.events[i].type == type)
                return static_cast<int>(i);
        return -1;
    }
    // Updates of the person alone, 25 ms each, until the condition holds; the ms run.
    template <class Condition> int Step(cPerson* person, Condition done, int limit = 60000)
    {
        // The condition is asked before the first update, so 0 means it held already. Results are
        // multiples of 25. Reaching the limit is not reported as a failure: the caller has to
        // check the time or the state. The map's other objects stand still meanwhile.
        int ms = 0;
        while (!done() && ms < limit) {
            person->Update(25);
            ms += 25;
        }
        return ms;
    }

    float savedBase = 0.0f;
    float savedSpeed = 0.0f;
    int32_t savedMode = 0;
    int32_t savedLevel = 0;
    bool savedVoices = true;
};

// ResetAction is the arrival here, called without a walk. It delivers the cargo, announces the
// arrival and leaves the person free with empty hands, also when there was nothing to deliver.
TEST_F(PersonStates, CargoReachesTheStoreWithTheMoreResourcesBonus)
{
    struct Case {
        bool bonus;
        Game::cResourcePair cargo;
        int delivered; // Food added and carried by GameEvent::CargoDelivered; 0: no delivery
    };
    const Case cases[] = {
        {true, {ResourceKind::Food, 3}, 4},
        {false, {ResourceKind::Food, 3}, 3},
        {true, {ResourceKind::None, 3}, 0}, // no resource
        {true, {ResourceKind::Food, 0}, 0}, // nothing carried
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bonus << " " << c.cargo.kind << " " << c.cargo.amount);
        cPerson* person = Worker();
        // The store keeps its amounts from case to case, so the difference is what counts.
        const int32_t before = store.amounts[ResourceKind::Food];
        recorder.events.clear();
        // The person keeps the bonus as its own flag, so it must exist before the event is posted.
        if (c.bonus)
            gamePostEvent(GameEvent::BonusMoreResourcesOn);
        person->target = 7;
        person->cargo = c.cargo;
        person->ResetAction();

        EXPECT_EQ(store.amounts[ResourceKind::Food] - before, c.delivered);
        const std::vector<Game::cEvent> arrived = Events(GameEvent::PersonArrived);
        ASSERT_EQ(arrived.size(), 1u);
        EXPECT_EQ(arrived[0].objectId, 10);
        EXPECT_EQ(arrived[0].objectId2, 7);
        EXPECT_EQ(arrived[0].typeId, Map::mapNameId("Worker"));
        // The arrival reports what the person carried and the delivery what the store received:
        // with the bonus that is 3 in one and 4 in the other.
        EXPECT_EQ(arrived[0].resourceKind, c.cargo.kind); // as carried
        EXPECT_EQ(arrived[0].amount, c.cargo.amount);
        EXPECT_EQ(person->GetCargo().kind, ResourceKind::None);
        EXPECT_EQ(person->state, PersonState::Free);
        const std::vector<Game::cEvent> delivered = Events(GameEvent::CargoDelivered);
        if (c.delivered == 0) {
            EXPECT_TRUE(delivered.empty());
        } else {
            ASSERT_EQ(delivered.size(), 1u);
            EXPECT_EQ(delivered[0].objectId, 10);
            EXPECT_EQ(delivered[0].x, 200);
            EXPECT_EQ(delivered[0].y, 340);
            EXPECT_EQ(delivered[0].resourceKind, ResourceKind::Food);
            EXPECT_EQ(delivered[0].amount, c.delivered);
            const std::vector<Game::cEvent> added = Events(GameEvent::ResourcesAdded);
            ASSERT_EQ(added.size(), 1u);
            EXPECT_EQ(added[0].param0, 1); // gathered
            // Observers of the arrival can count on the goods having been delivered already.
            EXPECT_LT(IndexOf(GameEvent::CargoDelivered), IndexOf(GameEvent::PersonArrived));
        }
        gamePostEvent(GameEvent::BonusMoreResourcesOver);
        gMap->DeleteWithChildren(person->id);
        gMap->PurgeRemoved();
        // The next case adds a worker under the same id 10, so the map and the roster must both
        // have let go of this one.
        controller.roster.Clear();
    }
}

// With no registry the arrival still frees the person, clears its action and starts the arrival
// timer, but cargo and bag stay with it instead of vanishing undelivered.
TEST_F(PersonStates, WithoutARegistryArrivalDeliversNothing)
{
    cPerson* person = Worker();
    person->cargo = {ResourceKind::Ore, 2};
    person->SetBagEffect(Map::mapNameId("berry"));
    person->state = PersonState::Walking;
    person->action = PersonAction::MoveWithBag;
    gEventRegistry = nullptr;
    person->ResetAction();
    // Put back before the checks and the teardown, which expect a registry.
    gEventRegistry = &registry;
    EXPECT_EQ(store.amounts[ResourceKind::Ore], 0);
    EXPECT_EQ(person->GetCargo().kind, ResourceKind::Ore);
    EXPECT_EQ(person->bagKind, Map::mapNameId("berry"));
    EXPECT_EQ(person->state, PersonState::Free);
    EXPECT_EQ(person->action, PersonAction::None);
    EXPECT_FALSE(person->arrivalTimer.IsStopped());
    EXPECT_TRUE(Events(GameEvent::PersonArrived).empty());
}

// Two things must agree for the person to go inside: it was walking home, and the target reached
// is its own home. Either one alone leaves it outside.
TEST_F(PersonStates, AWalkHomeEndingAtHomePutsThePersonInside)
{
    struct Case {
        int state;
        bool toHome; // the walk's target is the person's home
        bool inside;
    };
    const Case cases[] = {
        {PersonState::WalkingHome, true, true},
        {PersonState::WalkingHome, false, false},
        {PersonState::Walking, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.state << " " << c.toHome);
        cPerson* person = Worker();
        // Shown first, so that being hidden afterwards can come from the arrival alone.
        person->SetHidden(false);
        person->state = c.state;
        person->target = c.toHome ? barn->id : 77;
        person->ResetAction();
        EXPECT_EQ(person->atHome, c.inside);
        EXPECT_EQ(person->IsHidden(), c.inside);
        EXPECT_EQ(person->state, PersonState::Free);
        gMap->DeleteWithChildren(person->id);
        gMap->PurgeRemoved();
        controller.roster.Clear();
    }
}

// A bag acts twice: SetBagEffect picks the effect shown while walking, and the arrival home posts
// the bag's event and stops that effect. The kind is cleared on arrival even for a bag without
// effect or event.
TEST_F(PersonStates, BagsShowTheirEffectAndAnnounceTheirArrival)
{
    struct Case {
        const char* bag;
        const char* effect; // null: effect 1 untouched by the bag
        int event;          // 0: none
        bool stopsEffect;
    };
    // Several kinds share: Key, chestgorn and mushroom show the quill's effect, and chestgorn
    // posts the heart's event. The keypart and egg23 keep the earlier effect but still stop it on
    // arrival; stone leaves it playing.
    const Case cases[] = {
        {"quill", "QuillInBag", GameEvent::QuillBroughtHome, true},
        {"berry", "BerryInBag", GameEvent::BerriesBroughtHome, true},
        {"heart", "HeartInBag", GameEvent::HeartBroughtHome, true},
        {"roses_bush", "RosesInBag", GameEvent::RosesBroughtHome, true},
        {"Key", "QuillInBag", GameEvent::KeyBroughtHome, true},
        {"chestgorn", "QuillInBag", GameEvent::HeartBroughtHome, true},
        {"mushroom", "QuillInBag", GameEvent::MushroomBroughtHome, true},
        {"keypart", nullptr, 0, true},
        {"egg23", nullptr, 0, true},
        {"stone", nullptr, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bag);
        cPerson* person = Worker();
        recorder.events.clear();
        // An effect 1 of earlier days: kept by the kinds without a bag effect of their own.
        person->effects[1] = new FxManager::cSimplePyro("Earlier");
        // It has to be playing before the bag is set, or the check that it still plays would say
        // nothing for the last three rows.
        person->StartEffect(1);
        person->SetBagEffect(Map::mapNameId(c.bag));
        EXPECT_EQ(person->bagKind, Map::mapNameId(c.bag));
        ASSERT_NE(person->effects[1], nullptr);
        EXPECT_STREQ(person->effects[1]->GetName(), c.effect ? c.effect : "Earlier");
        EXPECT_EQ(person->effects[1]->GetState(), FxManager::PyroState::Playing);

        person->state = PersonState::WalkingHome;
        person->action = PersonAction::MoveWithBag;
        person->target = barn->id;
        person->ResetAction();
        const std::vector<int> types = recorder.Types();
        // All six events are counted, so a bag that posts its own event and another one as well
        // fails too.
        for (int type : {GameEvent::QuillBroughtHome, GameEvent::BerriesBroughtHome,
                         GameEvent::HeartBroughtHome, GameEvent::MushroomBroughtHome,
                         GameEvent::KeyBroughtHome, GameEvent::RosesBroughtHome})
            EXPECT_EQ(std::count(types.begin(), types.end(), type), type == c.event ? 1 : 0)
                << type;
        if (c.event != 0) {
            const Game::cEvent e = Events(c.event)[0];
            EXPECT_EQ(e.objectId, 10);
            EXPECT_EQ(e.x, 200);
            EXPECT_EQ(e.y, 340);
        }
        // Both sides are booleans: the effect must still play exactly for the bags that do not
        // stop it.
        EXPECT_EQ(person->effects[1]->GetState() == FxManager::PyroState::Playing, !c.stopsEffect);
        EXPECT_EQ(person->bagKind, 0);
        gMap->DeleteWithChildren(person->id);
        gMap->PurgeRemoved();
        controller.roster.Clear();
    }
}

TEST_F(PersonStates, GoingIdleTakesItsPoseExceptOnLevelFortyFour)
{
    cPerson* person = Worker();
    person->cargo = {ResourceKind::Gold, 2};
    cProfile::Instance()->level.At(0) = 44;
    // A draw changes the stream's state, so an equal value after GoIdle shows that level 44
    // returns without drawing. It also keeps the cargo and leaves the idle timer off.
    const uint32_t stream = Random::gGameState;
    person->GoIdle(500, 0);
    EXPECT_EQ(person->state, PersonState::Free);
    EXPECT_EQ(person->action, PersonAction::Stay);
    EXPECT_TRUE(person->IsHidden());
    EXPECT_EQ(person->GetCargo().kind, ResourceKind::Gold);
    EXPECT_TRUE(person->idleTimer.IsStopped());
    EXPECT_EQ(Random::gGameState, stream);

    cProfile::Instance()->level.At(0) = 3;
    struct Case {
        int mode;
        int action;
    };
    // Modes 1 and 2 name the pose themselves; mode 0 below leaves it to chance.
    for (const Case& c : {Case{1, PersonAction::Happy}, Case{2, PersonAction::Happy2}}) {
        person->GoIdle(0, c.mode);
        EXPECT_EQ(person->action, c.action) << c.mode;
    }
    // Mode 0: the game stream's next draw r * 100 / 32768 gives 5 from 51 up, else 4.
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        Random::gGameState = seed;
        // The copy is stepped instead of the stream, so GoIdle still draws the same number from
        // the seed.
        uint32_t copy = seed;
        const int expected =
            Random::Step(copy) * 100 / 32768 >= 51 ? PersonAction::Happy2 : PersonAction::Happy;
        person->GoIdle(400, 0);
        EXPECT_EQ(person->action, expected) << seed;
    }
    EXPECT_EQ(person->state, PersonState::Idle);
    EXPECT_FALSE(person->IsHidden());
    EXPECT_EQ(person->GetCargo().kind, ResourceKind::None);

    // The idle timer ends with GameEvent::WorkerWaitOver; the person stays idle.
    recorder.events.clear();
    // The period comes from the last GoIdle of the loop above, 400 ms, which is 16 updates.
    const int ms = Step(person, [&] { return !Events(GameEvent::WorkerWaitOver).empty(); });
    EXPECT_EQ(ms, 400);
    EXPECT_EQ(Events(GameEvent::WorkerWaitOver)[0].objectId, 10);
    EXPECT_EQ(person->state, PersonState::Idle);
}

// The test does not know the random lengths. It notes how long each action lasted and then checks
// the order and the bounds.
TEST_F(PersonStates, TheDragonSleepsInSpells)
{
    cPerson* person = Worker("Dragon");
    // Set for all eight directions, so the length is 800 whichever way the dragon faces.
    for (int d = 0; d < 8; ++d)
        person->Player(PersonAction::GoingSleep, d).timer.period = 800;
    person->ResetAction();
    EXPECT_EQ(person->action, PersonAction::GoingSleep);

    // The going-to-sleep animation, then a first spell of 36 of up to 7 s, then 37 for 2 s and
    // 36 for 5 to 15 s in turn.
    struct Spell {
        int action;
        int ms;
    };
    std::vector<Spell> spells;
    int current = person->action;
    int since = 0;
    // Long enough for six spells even at their longest: 0.8 + 7 + 2 + 15 + 2 + 15 = 41.8 s.
    for (int ms = 25; ms <= 90000; ms += 25) {
        person->Update(25);
        if (person->action != current) {
            // A spell is stored when the next one begins, so the one still running at the end is
            // left out and no shortened length gets into the checks.
            spells.push_back({current, ms - since});
            current = person->action;
            since = ms;
        }
    }
    ASSERT_GE(spells.size(), 6u);
    EXPECT_EQ(spells[0].action, PersonAction::GoingSleep);
    EXPECT_EQ(spells[0].ms, 800);
    EXPECT_EQ(spells[1].action, PersonAction::Sleeping);
    // The extra 25 is one update, as a timer's end is noticed at the next update and not in
    // between.
    EXPECT_LE(spells[1].ms, 7000 + 25);
    for (size_t i = 2; i < spells.size(); ++i) {
        // After the first two entries the sleeping actions alternate, so the index's parity tells
        // which one is due.
        if (i % 2 == 0) {
            EXPECT_EQ(spells[i].action, PersonAction::Sleeping2) << i;
            EXPECT_EQ(spells[i].ms, 2000) << i;
        } else {
            EXPECT_EQ(spells[i].action, PersonAction::Sleeping) << i;
            EXPECT_GE(spells[i].ms, 5000) << i;
            EXPECT_LE(spells[i].ms, 15000 + 25) << i;
        }
    }
}

// The bonus multiplies by 1.5: 0.125 becomes 0.1875. Applied a second time it would give 0.28125,
// which is what the repeated event below would reveal.
TEST_F(PersonStates, TheSpeedBonusRaisesTheSpeedOnce)
{
    cPerson* walker = Worker();
    cPerson* ragnar = AddWorker(11, 50.0f, 50.0f, false, "Ragnar");
    ragnar->speed = gWorkerBaseSpeed;
    for (cPerson* person : {walker, ragnar}) {
        person->effects[0] = new FxManager::cSimplePyro("RunningTrail");
        // The field is set directly, without SetAction, so the trail is still untouched when the
        // event arrives and its start is the bonus's doing.
        person->action = PersonAction::Move;
    }

    gamePostEvent(GameEvent::BonusSpeedOn);
    gamePostEvent(GameEvent::BonusSpeedOn);
    EXPECT_FLOAT_EQ(walker->speed, 0.1875f);
    EXPECT_FLOAT_EQ(ragnar->speed, 0.1875f);
    EXPECT_FLOAT_EQ(gWorkerSpeed, 0.1875f);
    EXPECT_EQ(walker->effects[0]->GetState(), FxManager::PyroState::Playing);
    EXPECT_EQ(ragnar->effects[0]->GetState(), FxManager::PyroState::Stopped); // never for a Ragnar

    // A walk under the bonus keeps the trail; Ragnar's stays off.
    walker->SetAction(PersonAction::MoveWithBag);
    ragnar->SetAction(PersonAction::MoveWithBag);
    EXPECT_EQ(walker->effects[0]->GetState(), FxManager::PyroState::Playing);
    EXPECT_EQ(ragnar->effects[0]->GetState(), FxManager::PyroState::Stopped);

    gamePostEvent(GameEvent::BonusSpeedOver);
    // Both the person's speed and the shared one must return to the exact base, or speeds would
    // drift with each bonus.
    EXPECT_FLOAT_EQ(walker->speed, 0.125f);
    EXPECT_FLOAT_EQ(gWorkerSpeed, 0.125f);
    EXPECT_NE(walker->effects[0]->GetState(), FxManager::PyroState::Playing);

    // Without the bonus a walking action stops the trail.
    walker->effects[0]->Start();
    walker->SetAction(PersonAction::Move);
    EXPECT_NE(walker->effects[0]->GetState(), FxManager::PyroState::Playing);
}

TEST_F(PersonStates, BonusFlagsFollowTheirEvents)
{
    cPerson* person = Worker();
    // Each row gives both flags, more resources first, after all events up to it. The bonuses
    // overlap, so ending one must leave the other alone: after the third event it is 0 and true.
    const std::pair<int, std::pair<int, bool>> steps[] = {
        {GameEvent::BonusMoreResourcesOn, {1, false}},
        {GameEvent::BonusFastOperationsOn, {1, true}},
        {GameEvent::BonusMoreResourcesOver, {0, true}},
        {GameEvent::BonusFastOperationsOver, {0, false}},
    };
    for (const auto& [event, expected] : steps) {
        gamePostEvent(event);
        EXPECT_EQ(person->moreResources, expected.first) << event;
        EXPECT_EQ(person->fastOperations, expected.second) << event;
    }
    gamePostEvent(GameEvent::BonusFastOperationsOn);
    person->StartWork(OperationKind::Repair, 1000, 3);
    EXPECT_EQ(person->state, PersonState::Working);
    EXPECT_EQ(person->direction, 3);
    // The fast operations bonus shows in this factor: work begun under it runs with 2.
    EXPECT_FLOAT_EQ(person->walkSpeedFactor, 2.0f);
}

// Three timed states in a row on one person. Each Step measures how long a state's timer runs when
// nothing else interferes.
TEST_F(PersonStates, BarnComeOutAndRelease)
{
    cPerson* person = Worker();
    person->EnterFromBarn();
    EXPECT_EQ(person->state, PersonState::EnteringBarn);
    EXPECT_EQ(person->action, PersonAction::Greetings);
    EXPECT_FALSE(person->IsHidden());
    EXPECT_EQ(Step(person, [&] { return !Events(GameEvent::BarnEntranceOver).empty(); }), 2000);
    EXPECT_EQ(Events(GameEvent::BarnEntranceOver)[0].objectId, 10);
    EXPECT_TRUE(person->barnTimer.IsStopped());

    person->ComeOut(false);
    ASSERT_EQ(Events(GameEvent::PersonCameOut).size(), 1u);
    // This event carries the id of the kind's name in objectId, not the person's own id 10 as the
    // barn event does.
    EXPECT_EQ(Events(GameEvent::PersonCameOut)[0].objectId, Map::mapNameId("Worker"));
    EXPECT_FALSE(person->comeOutTimer.IsStopped());
    EXPECT_EQ(Step(person, [&] { return person->comeOutTimer.IsStopped(); }), 2000);
    // With true the timer starts again but no event is posted, so the count stays at the one from
    // before.
    person->ComeOut(true);
    EXPECT_EQ(Events(GameEvent::PersonCameOut).size(), 1u);
    EXPECT_FALSE(person->comeOutTimer.IsStopped());

    person->Release(3000);
    EXPECT_EQ(person->state, PersonState::Released);
    EXPECT_EQ(person->action, PersonAction::Stay);
    EXPECT_EQ(person->direction, 4);
    EXPECT_EQ(Step(person, [&] { return person->state == PersonState::Free; }), 3000);
}

// Covers the states in which a person stands still for something else: the tavern, waiting for
// co-workers, and being held in the middle of a walk.
TEST_F(PersonStates, TavernWaitingAndHeldStates)
{
    cPerson* person = Worker();
    person->cargo = {ResourceKind::Food, 1};
    person->layer = 2;
    person->TavernTransform();
    EXPECT_EQ(person->state, PersonState::Tavern);
    EXPECT_EQ(person->action, PersonAction::SuperRevert);
    EXPECT_FALSE(person->IsHidden());
    EXPECT_EQ(person->GetCargo().kind, ResourceKind::None);
    EXPECT_EQ(mapSoundCount("TavernUndrink"), 1);
    // The transformation puts an effect object on the map. It is found by elimination, as whatever
    // is neither the person nor the barn, and must lie one layer above the person: 2 + 1 = 3.
    const Map::cObject* effect = nullptr;
    for (const Map::cObject* object : gMap->drawOrder)
        if (object != person && object != barn)
            effect = object;
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->layer, 3);
    EXPECT_EQ(static_cast<int>(effect->x), 200);
    EXPECT_EQ(Step(person, [&] { return person->state == PersonState::Free; }), 1000);

    // Raised first, so that the return to 1 is seen to come from waiting.
    person->walkSpeedFactor = 2.0f;
    person->WaitForCoWorkers(true);
    EXPECT_EQ(person->state, PersonState::WaitingForCoWorkers);
    EXPECT_EQ(person->action, PersonAction::None);
    EXPECT_FLOAT_EQ(person->walkSpeedFactor, 1.0f);
    person->WaitForCoWorkers(false);
    EXPECT_EQ(person->action, PersonAction::Stay);

    // Hold clears the action to None, so it must remember the one it replaced: ResumeWalk has to
    // bring back the walk with the bag, not a plain one.
    person->action = PersonAction::MoveWithBag;
    person->state = PersonState::Walking;
    person->Hold();
    EXPECT_EQ(person->state, PersonState::Held);
    EXPECT_EQ(person->action, PersonAction::None);
    person->ResumeWalk();
    EXPECT_EQ(person->state, PersonState::Walking);
    EXPECT_EQ(person->action, PersonAction::MoveWithBag);
}

// The variation is a flag beside the action: action stays Stay throughout, and the timer
// alternates between a random spell of at most 7 s and the length of the Stay2 animation.
TEST_F(PersonStates, TheIdleVariationPlaysStay2OnceBetweenSpellsOfStay)
{
    cPerson* person = Worker();
    for (int d = 0; d < 8; ++d)
        person->Player(PersonAction::Stay2, d).timer.period = 600;
    person->SetAction(PersonAction::Stay);
    EXPECT_EQ(person->action, PersonAction::Stay);
    EXPECT_FALSE(person->idleVariation);
    const int first = person->actionTimer.period;
    EXPECT_LE(first, 7000);

    const int toStay2 = Step(person, [&] { return person->idleVariation; });
    // The period is rounded up to whole updates: 130 gives (130 + 24) / 25 * 25 = 150. A period of
    // 0 would round to 0, but it still takes one update to notice, hence at least 25.
    EXPECT_EQ(toStay2, std::max(25, (first + 24) / 25 * 25));
    EXPECT_EQ(person->actionTimer.period, 600);
    const int stay2 = Step(person, [&] { return !person->idleVariation; });
    EXPECT_EQ(stay2, 600);
    EXPECT_EQ(person->action, PersonAction::Stay);
    EXPECT_LE(person->actionTimer.period, 7000);

    // Another action ends the variation and the timer.
    Step(person, [&] { return person->idleVariation; });
    person->SetAction(PersonAction::Repair);
    EXPECT_FALSE(person->idleVariation);
    EXPECT_TRUE(person->actionTimer.IsStopped());
}

// Being told to walk must not break off the climbing animation, while an action that is not a walk
// still takes over.
TEST_F(PersonStates, AClimbingPersonKeepsItsActionWhenToldToWalk)
{
    cPerson* person = Worker();
    person->action = PersonAction::Climb;
    person->climbing = true;
    person->SetAction(PersonAction::Move);
    EXPECT_EQ(person->action, PersonAction::Climb);
    person->SetAction(PersonAction::Happy);
    EXPECT_EQ(person->action, PersonAction::Happy);
}

TEST_F(PersonStates, OrderVoicesEveryFourToSixOrders)
{
    work.Write("data/person/sounds.ini", "[Worker]\nsound0=WorkerYes\n"
                                         "[Dragon]\nsound0=DragonRoar\n");
    // Files read earlier are freed, so the sounds come from the one just written.
    iniFreeAll();
    cPerson* person = Worker();
    std::vector<int> voiced; // the orders (from 1) that played the voice
    for (int order = 1; order <= 40; ++order) {
        // Cleared for each order, so a count of 1 belongs to this order and not to an earlier one.
        mapPlayedSounds().clear();
        person->PlayOrderVoice();
        person->Update(25);
        const int played = mapSoundCount("WorkerYes");
        ASSERT_LE(played, 1);
        if (played == 1)
            voiced.push_back(order);
    }
    // With the first voice at order 2 and the widest gap of 6, the orders 2, 8, 14, 20, 26, 32 and
    // 38 still give seven within forty.
    ASSERT_GE(voiced.size(), 7u);
    EXPECT_EQ(voiced[0], 2); // the first order is silent
    for (size_t i = 1; i < voiced.size(); ++i) {
        EXPECT_GE(voiced[i] - voiced[i - 1], 4) << i;
        EXPECT_LE(voiced[i] - voiced[i - 1], 6) << i;
    }

    cProfile::Instance()->voices = false;
    mapPlayedSounds().clear();
    // Twelve orders are twice the widest gap, so with voices on at least one would have been
    // heard.
    for (int order = 1; order <= 12; ++order) {
        person->PlayOrderVoice();
        person->Update(25);
    }
    EXPECT_EQ(mapSoundCount("WorkerYes"), 0);
}

TEST_F(PersonStates, RegistersTheSubjectsEventsThenTheBonuses)
{
    cPerson* person = new cPerson();
    person->id = 30;
    gMap->AddObject(person);
    // A registry of its own holds this person's subscriptions and no others, so a count of 1 per
    // type also rules out a double subscription.
    Game::cEventRegistry own;
    person->RegisterInLists(&own);
    for (int type : {GameEvent::PlayStopped, GameEvent::PersonArrived, GameEvent::PersonNoPath,
                     GameEvent::PersonSentToObject, GameEvent::QuestAddressesSubjects,
                     GameEvent::BonusFastOperationsOn, GameEvent::BonusFastOperationsOver,
                     GameEvent::BonusSpeedOn, GameEvent::BonusSpeedOver,
                     GameEvent::BonusMoreResourcesOn, GameEvent::BonusMoreResourcesOver}) {
        const gArray<Game::cObserver*>* list = own.List(type);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->Count(), 1) << type;
    }
    EXPECT_EQ(own.List(GameEvent::BonusSpeedOn)->Count(), 1);
    // The local registry goes away at the end of the test while the person stays on the map, so
    // the tie is undone first.
    own.Unsubscribe(person);
}

} // namespace
