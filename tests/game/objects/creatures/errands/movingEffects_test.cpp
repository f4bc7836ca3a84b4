// Every particle effect that follows a moving object is drawn where the object is drawn: each
// object set moving by its own code (a walk, a run, a flight, a roll, a glide, a throw), drawn
// every step with the map's shake, on the 1024-wide screen (side offset 0) and the wide one (171).
// Where the particles show (the point they are born at plus the effect's placement, as the
// recording particle library reads them) is held to the object's drawn point; particles born in
// the last step may lag it by as far as it moved in that step.
#include "game/objects/creatures/creatureTestKit.h"

#include "core/util/gameScreen.h"
#include "game/map/cDaughtersSpell.h"
#include "game/objects/bonuses/cCatapult.h"
#include "game/objects/creatures/errands/cWhiteWolf.h"
#include "game/objects/creatures/quests/cBatHeart.h"
#include "game/objects/creatures/quests/cJumpingHeart.h"
#include "game/objects/creatures/wild/cForesterCrow.h"
#include "game/objects/creatures/witches/cWitch_47lvl.h"
#include "game/objects/creatures/witches/cWitch_8lvl.h"
#include "game/objects/fakeParticlesKit.h"
#include "game/objects/obstacles/cSnowball.h"
#include "game/model/cOperationsQueue.h"

#include <cmath>
#include <functional>
#include <ostream>
#include <string>

namespace {

// The allowed gap on each axis, before the object's movement in the step is added. It is far below
// the side offset of 171, so an effect drawn without that offset can't pass for a near one.
constexpr float kNearPx = 6.0f;
constexpr float kShakePx = 4.0f;
// An object that stands still would keep its effect close without proving anything, so it must get
// at least this far from its start.
constexpr float kLeastTravelPx = 40.0f;

// Declared ahead because the two types need each other: a case's maker takes the fixture, and the
// fixture takes the case as its parameter.
class MovingEffects;

// One mover, described by three functions so that a single test body serves all of them. The
// effect and the drawn point are asked for anew at each step, because an effect may appear late
// and some objects are not drawn at their own x and y.
struct sMovingCase {
    const char* what;
    // Makes the object and sets it moving by its own code.
    std::function<Map::cObject*(MovingEffects&)> start;
    // The effect that follows it (null while it has none).
    std::function<FxManager::cSimplePyro*(Map::cObject&)> effect;
    // Where the object is drawn, on the map.
    std::function<gPointF(Map::cObject&)> drawnAt;
};

// GoogleTest finds this by argument lookup and prints the case's words in a failure, where it
// would otherwise dump the struct's bytes.
void PrintTo(const sMovingCase& c, std::ostream* out)
{
    *out << c.what;
}

cPath line(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY)
{
    cPath path;
    path.PushBack(sPathPoint{fromX, fromY, 0});
    path.PushBack(sPathPoint{toX, toY, 0});
    return path;
}

gPointF pointOf(Map::cObject& object)
{
    return gPointF{object.x, object.y};
}

// The subject's effect of the slot.
std::function<FxManager::cSimplePyro*(Map::cObject&)> subjectEffect(int slot)
{
    return [slot](Map::cObject& object) -> FxManager::cSimplePyro* {
        // The cast gives null for an object that is not a subject, and the test then treats it as
        // having no effect.
        auto* subject = dynamic_cast<Map::cSubjectObject*>(&object);
        return subject ? subject->effects[slot] : nullptr;
    };
}

// The case makers are lambdas outside the class, so the using lines below open the base fixture's
// members to them. The fixture also keeps the globals that the makers change, so that one case
// can't affect the next.
class MovingEffects : public CreatureTest, public ::testing::WithParamInterface<sMovingCase> {
public:
    // What the cases' makers use.
    using CreatureTest::AddWorker;
    using CreatureTest::barn;
    using CreatureTest::Load;
    using CreatureTest::OrderAndArrive;
    using CreatureTest::registry;
    using CreatureTest::store;
    using CreatureTest::work;
    using CreatureTest::worker;

    void SetUp() override
    {
        CreatureTest::SetUp();
        particles.Use(work,
                      {"WhiteWolfRun", "ForesterCrow", "RunningTrail", "HeartInBag", "GirlsSpell",
                       "SnowBallRolling", "SnowBallExplode", "Heart", "HeartBats",
                       "WitchBatsExplosion", "WitchAirTrail", "WitchAreaSpell", "ExplosiveFire"});
        AddAnimations({{"Run_Start", 300}, {"Run", 400}, {"Fly", 400}, {"Throw", 800}});
        std::string wolf = "[animations]\n";
        // Writes 6 actions by 8 directions, 48 keys in all, such as start_move_anim0=Run_Start and
        // move_anim3=Run. Only the start of the move gets the shorter animation.
        for (const char* action : {"stay", "start_move", "move", "howl", "lie_down", "rest"})
            for (int d = 0; d < 8; ++d)
                wolf += std::string(action) + "_anim" + std::to_string(d) + "=" +
                        (std::string(action) == "start_move" ? "Run_Start" : "Run") + "\n";
        work.Write(Map::kWhiteWolfFile, wolf);
        // WalkingWorker lowers the base speed and the leaping heart's case replaces the fog, so
        // both globals are kept here and put back in TearDown.
        savedBaseSpeed = gWorkerBaseSpeed;
        gOperationsQueue = &queue;
        savedFog = gFog;
    }
    void TearDown() override
    {
        // The fog goes back first, as gFog may point at this fixture's own member, which is
        // destroyed with it.
        gFog = savedFog;
        gOperationsQueue = nullptr;
        gWorkerBaseSpeed = savedBaseSpeed;
        CreatureTest::TearDown();
    }

    // A Worker at (200, 300) walking right, faster than the base speed (its running trail on).
    Map::cPerson* WalkingWorker()
    {
        // The base speed is lowered to 0.05 and the Worker gets 0.15, three times as much, which
        // is what turns the running trail on.
        gWorkerBaseSpeed = 0.05f;
        Map::cPerson* person = AddWorker(10, 200, 300);
        person->OnLevelLoaded();
        person->speed = 0.15f;
        person->WalkTo(line(200, 300, 700, 300), -1, false, 0.0f);
        return person;
    }

    FakeParticles particles;
    Game::cOperationsQueue queue;
    float savedBaseSpeed = 0.0f;
    Map::cFog fog; // shown and clear everywhere, for the heart that leaps once uncovered
    Map::cFog* savedFog = nullptr;
};

// Plays each mover on both screens and compares, step by step, where its particles show with where
// it is drawn. Two further checks keep the test from passing on nothing: the effect must have
// shown, and the object must have moved.
TEST_P(MovingEffects, TheEffectIsDrawnWhereItsObjectIs)
{
    const sMovingCase& c = GetParam();
    // The side offset is half of the extra width: (1366 - 1024) / 2 = 171. The first pair is
    // spelled out so that the list's element type can be deduced.
    for (const auto& [width, side] : {std::pair<int, int>{1024, 0}, {1366, 171}}) {
        SCOPED_TRACE(width);
        ClearLevel();
        // The screen is set before the object is made, because an object may take the side offset
        // into its own coordinates while it loads.
        gameSetScreenValues(width, 768, side);
        Map::cObject* object = c.start(*this);
        ASSERT_NE(object, nullptr);
        // The id is kept apart because the object can be deleted during play. The lookup then
        // compares pointers only, and a removed object is never read.
        const int32_t id = object->id;
        Map::sDrawContext context;
        context.y = static_cast<int32_t>(kShakePx);
        const gPointF from = c.drawnAt(*object);
        gPointF before = from;
        float travelled = 0.0f;
        int seen = 0;
        bool near = true;
        // At most 320 steps of 25 ms, 8 seconds of play. The loop ends at the first miss, so a
        // lagging effect is reported once and not at each later step.
        for (int step = 0; step < 320 && near; ++step) {
            Play([] { return false; }, 25);
            if (gMap->FindById(id) != object)
                break; // it has left the map
            // Drawn before the effect is read, so that the step's drawing with the shake has been
            // applied to the effect when its particles are compared.
            object->Draw(&context);
            const gPointF at = c.drawnAt(*object);
            const float moved = std::hypot(at.x - before.x, at.y - before.y);
            // The greatest distance from the start, not the length of the path, so trembling on
            // the spot does not add up to travel.
            travelled = std::max(travelled, std::hypot(at.x - from.x, at.y - from.y));
            before = at;
            FxManager::cSimplePyro* effect = c.effect(*object);
            float x = 0, y = 0;
            // Steps without a visible effect are passed over, but the position was already updated
            // above, so the next step's movement is still that of one step.
            if (!effect || effect->IsStopped(true) || !FakeParticles::DrawnAt(effect, x, y))
                continue;
            ++seen;
            const gPointF drawn{at.x + float(side), at.y + kShakePx};
            // Particles born during the step may trail by as much as the object moved: a step of 4
            // px widens the limit from 6 to 10 on each axis.
            near = std::fabs(x - drawn.x) <= kNearPx + moved &&
                   std::fabs(y - drawn.y) <= kNearPx + moved;
            EXPECT_TRUE(near) << "step " << step << ": the object is drawn at (" << drawn.x << ", "
                              << drawn.y << "), its effect at (" << x << ", " << y << ")";
        }
        EXPECT_GT(seen, 0) << "the effect never showed";
        // After a miss the loop has stopped early, and the short travel would only add a second,
        // misleading failure.
        if (near) {
            EXPECT_GE(travelled, kLeastTravelPx) << "the object did not move";
        }
        // Puts back the 1024 screen, since the screen values are global and would reach the tests
        // that run next.
        gameSetScreenValues(1024, 768, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Movers, MovingEffects,
    ::testing::Values(
        sMovingCase{"a Worker's running trail",
                    [](MovingEffects& t) -> Map::cObject* { return t.WalkingWorker(); },
                    subjectEffect(0), pointOf},
        sMovingCase{"the bag a Worker carries",
                    [](MovingEffects& t) -> Map::cObject* {
                        Map::cPerson* person = t.WalkingWorker();
                        // The same walk as in the first case, but the bag's effect sits in slot 1,
                        // beside the running trail in slot 0. The bag's kind is set before the
                        // action that carries it.
                        person->SetBagEffect(Map::mapNameId("heart"));
                        person->SetAction(PersonAction::MoveWithBag);
                        return person;
                    },
                    subjectEffect(1), pointOf},
        sMovingCase{"the daughters' spell",
                    [](MovingEffects& t) -> Map::cObject* {
                        t.work.Write("data/person/persons.ini",
                                     "[DaughtersSpell1]\ntype=person\nsubType=DaughtersSpell\n"
                                     "effect=GirlsSpell\n");
                        // The file was written after SetUp, so ini data read earlier is dropped
                        // before the spell is loaded from it.
                        iniFreeAll();
                        // Built by hand and not through Load: it needs its home and kind set, has
                        // to be added to the map and registered in the lists, and only then gets
                        // its speed and path.
                        auto* spell = new Map::cDaughtersSpell();
                        spell->id = 20;
                        spell->homeId = t.barn->id;
                        EXPECT_TRUE(
                            spell->LoadFromIni("data/person/persons.ini", "DaughtersSpell1"));
                        spell->x = 200.0f;
                        spell->y = 300.0f;
                        spell->SetKind(Map::mapNameId("DaughtersSpell"));
                        gMap->AddObject(spell);
                        spell->RegisterInLists(&t.registry);
                        spell->OnLevelLoaded();
                        spell->speed = 0.15f;
                        spell->WalkTo(line(200, 300, 700, 300), -1, false, 0.0f);
                        return spell;
                    },
                    subjectEffect(0), pointOf},
        sMovingCase{"the white wolf's run",
                    [](MovingEffects& t) -> Map::cObject* {
                        auto* wolf = t.Load<Map::cWhiteWolf>(
                            "WhiteWolf1", "WhiteWolf", "WhiteWolf",
                            "x=200\ny=300\ntargetX0=700\ntargetY0=300\n", 30);
                        // The run is started directly along the same straight line as the walkers
                        // take, using the animations that SetUp wrote to the wolf's file.
                        wolf->StartRun(line(200, 300, 700, 300));
                        return wolf;
                    },
                    subjectEffect(0), pointOf},
        sMovingCase{"the forester crow's flight",
                    [](MovingEffects& t) -> Map::cObject* {
                        std::string keys = "x=200\ny=300\ntargetX0=700\ntargetY0=300\n";
                        // All eleven slots get the same animation, so the flight finds one
                        // whichever slot it picks.
                        for (int slot = 0; slot <= 10; ++slot)
                            keys += "anim" + std::to_string(slot) + "=Fly\n";
                        auto* crow = t.Load<Map::cForesterCrow>("Crow1", "forestercrow",
                                                                "forestercrow", keys, 30);
                        crow->StartFlight(line(200, 300, 700, 300));
                        return crow;
                    },
                    subjectEffect(0),
                    [](Map::cObject& o) {
                        // The crow is drawn where its walker is, so the walker's position is the
                        // one to compare and not the object's x and y.
                        return static_cast<Map::cForesterCrow&>(o).walker.GetPosition();
                    }},
        sMovingCase{"the rolling snowball",
                    [](MovingEffects& t) -> Map::cObject* {
                        // The ball needs two Workers beside it: one request for each, then both
                        // actions are reset. The check on rollState makes sure that it really
                        // rolls before the comparison starts.
                        Map::cPerson* a = t.AddWorker(10, 150, 300);
                        Map::cPerson* b = t.AddWorker(11, 150, 320);
                        auto* ball = t.Load<Map::cSnowball>(
                            "Snow1", "Snowball", "snowball",
                            "x=200\ny=300\nboundXS=20\nboundYS=20\ntarget1X=700\ntarget1Y=300\n",
                            30);
                        t.store.amounts = Game::cResources{{0, 20, 0, 0}};
                        EXPECT_TRUE(ball->OnClick(true));
                        ball->RequestWorkers();
                        ball->RequestWorkers();
                        a->ResetAction();
                        b->ResetAction();
                        EXPECT_EQ(ball->rollState, Map::SNOWBALL_ROLLING);
                        return ball;
                    },
                    subjectEffect(0),
                    [](Map::cObject& o) {
                        // The ball is drawn at whole pixels, so the fraction is dropped: an x of
                        // 200.7 is drawn at 200.
                        return gPointF{std::floor(o.x), std::floor(o.y)};
                    }},
        sMovingCase{"the bats about the flying heart",
                    [](MovingEffects& t) -> Map::cObject* {
                        t.worker = t.AddWorker(10, 200, 340, true);
                        auto* heart = t.Load<Map::cBatHeart>(
                            "BatHeart1", "heart", "BatHeart",
                            "x=200\ny=300\nsupportY=20\nstagesMax=2\ntarget1X=700\n"
                            "target1Y=300\nPerson_Get_Resource_Time=400\n",
                            30);
                        // The heart flies only after a Worker has been ordered and has arrived, so
                        // the helper takes it that far before the test begins to watch.
                        t.OrderAndArrive(heart, t.worker);
                        return heart;
                    },
                    subjectEffect(1), pointOf},
        sMovingCase{"the glow of the leaping heart",
                    [](MovingEffects& t) -> Map::cObject* {
                        // The grid is sized for the wider screen and so covers both runs. The
                        // global is pointed at it before the heart is loaded, because the heart
                        // leaps only where the fog is clear.
                        t.fog.Grid().Init(1366, 768);
                        gFog = &t.fog;
                        return t.Load<Map::cJumpingHeart>(
                            "JumpHeart1", "heart", "JumpingHeart",
                            "x=200\ny=400\nsupportY=20\ntargetPosX=600\ntargetPosY=450\n", 30);
                    },
                    subjectEffect(0), pointOf},
        sMovingCase{"the bats about the witch of level 47",
                    [](MovingEffects& t) -> Map::cObject* {
                        auto* witch = t.Load<Map::cWitch_47lvl>(
                            "Witch47", "Witch_47lvl", "Witch_47lvl",
                            "x=200\ny=300\ntargetX=700\ntargetY=300\nworkerType=Warrior\n"
                            "anim3=Fly\n",
                            30);
                        // Loading alone does not set this witch off. She is given a DrivenAway
                        // event for each of the two names, and her flight follows from them.
                        for (const char* necromancer : {"Necro_SE1", "Necro_SE2"})
                            gamePostEvent(GameEvent::DrivenAway, [&](Game::cEvent& e) {
                                e.nameId = Map::mapNameId(necromancer);
                            });
                        return witch;
                    },
                    subjectEffect(0), pointOf},
        sMovingCase{"the trail of the witch of level 8",
                    [](MovingEffects& t) -> Map::cObject* {
                        // No start call is needed here: once loaded, she moves by herself as the
                        // level plays.
                        return t.Load<Map::cWitch_8lvl>("Witch8", "Witch_8lvl", "Witch_8lvl",
                                                        "x=200\ny=200\n", 30);
                    },
                    [](Map::cObject& o) -> FxManager::cSimplePyro* {
                        // Her trail is a member of its own and not one of the effect slots, so
                        // subjectEffect can't reach it.
                        return static_cast<Map::cWitch_8lvl&>(o).trail;
                    },
                    pointOf},
        sMovingCase{"the catapult's burning shot",
                    [](MovingEffects& t) -> Map::cObject* {
                        auto* catapult = t.Load<Map::cCatapult>(
                            "Cat1", "bonus", "catapult",
                            "x=200\ny=500\ntargetX=700\ntargetY=500\nanim1=Throw\n", 30);
                        catapult->SetShotState(Map::ShotState::Throwing);
                        return catapult;
                    },
                    [](Map::cObject& o) -> FxManager::cSimplePyro* {
                        auto& catapult = static_cast<Map::cCatapult&>(o);
                        // The effect counts only while the shot is in the air, so the steps of the
                        // throw before it leaves are passed over.
                        return catapult.inFlight ? catapult.effects[0] : nullptr;
                    },
                    [](Map::cObject& o) {
                        auto& catapult = static_cast<Map::cCatapult&>(o);
                        // Until the shot flies, the catapult's own place stands for it. Travel is
                        // therefore measured from the catapult, and the shot's flight alone has to
                        // cover the distance.
                        if (!catapult.inFlight)
                            return pointOf(o);
                        // Both values are made float before dividing; as integers the fraction
                        // would stay 0 until the end. Halfway through the flight it is 0.5.
                        return catapult.ShotPoint(float(catapult.flightTimer.value) /
                                                  float(Map::kCatapultFlightMs));
                    }}),
    [](const ::testing::TestParamInfo<sMovingCase>& info) {
        // The index is used because the descriptions hold spaces and apostrophes, which GoogleTest
        // does not accept in a test's name.
        return "Case" + std::to_string(info.index);
    });

} // namespace
