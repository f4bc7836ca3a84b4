// The effect object family: the troll cloud's stages, the frost, the bubbles, the multiplying
// overlay, the tentacles' fade, the reflection's phase, the evil smoke, the drum fire and the
// magic tree.
#include "effectObjectKit.h"
#include "fxQuadCapture.h"

#include "core/util/Random.h"
#include "core/util/gameScreen.h"
#include "engine/config/iniApi.h"
#include "game/fx/cBubbles.h"
#include "game/fx/cColdEffect.h"
#include "game/fx/cDrumFire.h"
#include "game/fx/cEvilSmoke.h"
#include "game/fx/cMagicTree.h"
#include "game/fx/cMultiply.h"
#include "game/fx/cReflection.h"
#include "game/fx/cTentacles.h"
#include "game/fx/cTrollCloud.h"
#include "game/rules/cBalance.h"

#include <cmath>

namespace {

using namespace gamefxtest;

// Runs level objects that carry an effect or a fade against a fake particle library and a captured
// quad list. Level() writes a one-section map.ini, loads the object, subscribes it to the registry
// and puts it on gMap. Tests then post events, step time in 25 ms slices, and read back the
// effect's state, the journal or the alpha of the drawn quad. Objects with a step in OnLevelLoaded
// need that call made by the test, since Level() does not make it.
class EffectFamily : public EffectObjectTest {
protected:
    void SetUp() override
    {
        EffectObjectTest::SetUp();
        capture.Start(folder, 1024);
    }
    void TearDown() override
    {
        // The map goes before the capture because objects on it may still point at capture.sprite.
        // The base TearDown calls Destroy again, so it has to cope with no map.
        cMap::Destroy();
        // The frost test points this at a local balance, and a failed ASSERT there returns before
        // its own reset.
        gBalance = nullptr;
        gameSetScreenValues(1024, 768, 0);
        capture.Stop();
        EffectObjectTest::TearDown();
    }
    // The alpha of the only quad the object draws.
    int DrawnAlpha(Map::cObject& object)
    {
        const Map::sDrawContext context;
        const std::vector<sDrawnQuad> quads = capture.Frame([&] { object.Draw(&context); });
        if (quads.size() != 1) {
            // An ASSERT cannot be used in a function that returns a value. The failure is added by
            // hand, and -1 matches no alpha, so the caller's check fails too.
            ADD_FAILURE() << quads.size() << " quads";
            return -1;
        }
        // Alpha is the top byte of the colour: 0x80FFFFFF gives 128.
        return int(quads[0].colour >> 24);
    }
    // Loads the object from section "Obj" with the keys, registers it and adds it to the map.
    template <class T> T* Level(const std::string& keys, int32_t id = -1)
    {
        // Each call replaces the whole map.ini, so an object loaded earlier can no longer read its
        // own keys from the file.
        LevelFile("Obj", "x=100\ny=50\n" + keys);
        auto* object = new T();
        object->SetName("Obj");
        object->id = id;
        EXPECT_TRUE(object->LoadFromIni("map.ini", "Obj"));
        object->RegisterInLists(&registry);
        // The map holds the object from here on and the tests never delete it. A test that expects
        // it to disappear passes an id and asks FindById, because the pointer may be dead by then.
        gMap->AddObject(object);
        return object;
    }
    int Count(int type) const
    {
        // Only types passed to Listen() reach the journal; for others the count stays 0 whatever
        // was posted.
        int n = 0;
        for (const Game::cEvent& e : journal.events)
            n += e.type == type ? 1 : 0;
        return n;
    }

    // Its sprite is 20 by 10 and is drawn centred, which is where the 10 and 5 subtracted from the
    // expected corners come from.
    QuadCapture capture;
};

// Walks the cloud through its whole life by counting steps: 240 waiting, 80 fading in, 320 fading
// out, at 25 ms each. StepMap checks its condition before each step, so the returned count is
// exactly the number of steps the change took.
TEST_F(EffectFamily, TrollCloudWaitsFadesInShowsAndFadesOutAfterTheSecondFeeding)
{
    Listen({GameEvent::TrollCloudStep});
    auto* cloud = Level<Map::cTrollCloud>("", 5);
    cloud->anims[0].sprite = capture.sprite;
    cloud->OnLevelLoaded();
    EXPECT_TRUE(cloud->HasFlag(Map::OBJECT_CLICKABLE));
    ASSERT_NE(cloud->effect, nullptr);
    EXPECT_STREQ(cloud->effect->GetName(), "TrollCloud");
    EXPECT_EQ(cloud->effect->GetState(), FxManager::PyroState::Playing);

    EXPECT_EQ(StepMap([&] { return cloud->state != Map::TrollCloudState::Waiting; }), 240)
        << "6000 ms";
    EXPECT_EQ(DrawnAlpha(*cloud), 0);
    // 40 steps are 1000 of the 2000 ms, and half of 255 is 127.5, hence the tolerance of 1. The
    // next wait must then take the other 40 steps.
    StepMap([] { return false; }, 40);
    EXPECT_NEAR(DrawnAlpha(*cloud), 128, 1) << "half of the 2000 ms";
    EXPECT_EQ(StepMap([&] { return cloud->state != Map::TrollCloudState::FadingIn; }), 40);
    EXPECT_EQ(cloud->state, Map::TrollCloudState::Shown);
    // The step event is out by the time the cloud is fully shown. The same count at the end proves
    // that fading out posts no second one.
    EXPECT_EQ(Count(GameEvent::TrollCloudStep), 1);
    EXPECT_EQ(DrawnAlpha(*cloud), 255);

    Post(GameEvent::TrollFed);
    EXPECT_EQ(cloud->state, Map::TrollCloudState::Shown) << "the first feeding changes nothing";
    Post(GameEvent::TrollFed);
    EXPECT_EQ(cloud->state, Map::TrollCloudState::FadingOut);
    EXPECT_EQ(cloud->effect->GetState(), FxManager::PyroState::Stopping)
        << "the smoke stops softly";
    // The fade-out starts from full alpha, so the picture does not jump when the second feeding
    // arrives.
    EXPECT_EQ(DrawnAlpha(*cloud), 255);
    StepMap([] { return false; }, 160);
    EXPECT_NEAR(DrawnAlpha(*cloud), 128, 1) << "half of the 8000 ms";
    // The cloud has left the map after the last 160 steps, so it must not be touched below this
    // line.
    EXPECT_EQ(StepMap([&] { return gMap->FindById(5) == nullptr; }), 160);
    EXPECT_EQ(Count(GameEvent::TrollCloudStep), 1);
}

// The frost's alpha grows with the share of the gold time that has passed. Update is called
// directly, as this frost is not on the map.
TEST_F(EffectFamily, FrostFollowsTheGoldTime)
{
    Game::cBalance balance;
    balance.goldTime = 150000; // the demo levels' gold time
    gBalance = &balance;
    Map::cColdEffect frost;
    EXPECT_FALSE(frost.HasFlag(Map::OBJECT_CLICKABLE));
    frost.anims[0].sprite = capture.sprite;
    frost.OnLevelLoaded();
    // 3000 steps of 25 ms are 75000 ms, half of 150000, so the alpha is near 127.5.
    for (int step = 0; step < 3000; ++step) // 75 s
        frost.Update(25);
    const Map::sDrawContext context;
    std::vector<sDrawnQuad> quads = capture.Frame([&] { frost.Draw(&context); });
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_NEAR(int(quads[0].colour >> 24), 128, 1);
    // The centre of a 1024 by 768 screen is (512, 384); less half the sprite that is (502, 379).
    EXPECT_EQ(quads[0].left, 502) << "centred on the screen";
    EXPECT_EQ(quads[0].top, 379);
    // The step limit ends the loop even if the frost never freezes; the check after it then
    // reports the failure.
    for (int step = 0; step < 3000 && !frost.frozen; ++step)
        frost.Update(25);
    EXPECT_TRUE(frost.frozen);
    EXPECT_EQ(DrawnAlpha(frost), 255);

    // Without a balance the period is 0, and the frost must still draw its quad, fully
    // transparent, rather than appear at full strength.
    gBalance = nullptr;
    Map::cColdEffect bare;
    bare.anims[0].sprite = capture.sprite;
    bare.OnLevelLoaded();
    EXPECT_EQ(DrawnAlpha(bare), 0) << "a period of 0";
}

// Predicts each round's outcome by stepping a copy of the game's random state, then posts the
// event and compares. This pins the number and order of draws, which a change in cBubbles could
// alter without any visible difference.
TEST_F(EffectFamily, BubblesRiseOnlyOnTheirEventsWithOneOrTwoDrawsEach)
{
    // The fixed seed makes the 60 rounds repeatable.
    Random::Init(4321);
    auto* bubbles = Level<Map::cBubbles>("layer=4\n", 3);
    EXPECT_FALSE(bubbles->HasFlag(Map::OBJECT_CLICKABLE));
    const int heard[] = {GameEvent::DrivenAway,      GameEvent::ObjectGathered,
                         GameEvent::ObjectCompleted, GameEvent::PersonLeavesHome,
                         GameEvent::SubjectClicked,  GameEvent::PersonCameOut};
    // The fresh registry holds no other listener, so each of the six lists must contain the
    // bubbles and nothing else.
    for (size_t i = 0; i < 6; ++i) {
        const gArray<Game::cObserver*>* list = registry.List(heard[i]);
        ASSERT_TRUE(list && list->Count() == 1 && (*list)[0] == bubbles) << heard[i];
    }

    int spawned = 0;
    int quiet = 0;
    for (int round = 0; round < 60; ++round) {
        const int type = heard[round % 6];
        uint32_t state = Random::gGameState;
        const int r1 = Random::Step(state);
        // The rounding leaves 0 for about a quarter of the draws: 8191 gives 0.49995 and spawns,
        // 8192 gives 0.50002 and does not.
        const bool spawn = std::lrint(2.0f * (float(r1) / 32767.0f)) == 0;
        std::string name;
        // The second draw is made only for a spawn and picks the name by halves: up to 16383
        // rounds to 0 and gives Bubbles, above that Bubbles2.
        if (spawn)
            name = std::lrint(float(Random::Step(state)) / 32767.0f) == 0 ? "Bubbles" : "Bubbles2";
        const int before = gMap->Count();
        // The id has to be worked out before the post, because spawning moves the counter on.
        const int32_t nextId =
            Map::mapNameId(("eff" + std::to_string(Map::cEffect::idCounter)).c_str());
        fxSoundCalls().clear();
        // The x differs in every round, so the position check below cannot pass on an effect left
        // from an earlier one.
        Post(type, 0, gPoint{200 + round, 300});
        ASSERT_EQ(Random::gGameState, state) << "one draw, and a second only for a spawn";
        if (!spawn) {
            EXPECT_EQ(gMap->Count(), before);
            EXPECT_TRUE(Sounds().empty());
            ++quiet;
            continue;
        }
        ++spawned;
        ASSERT_EQ(gMap->Count(), before + 1);
        const auto* effect = static_cast<const Map::cEffect*>(gMap->FindById(nextId));
        ASSERT_NE(effect, nullptr);
        EXPECT_STREQ(effect->effectName.c_str(), name.c_str());
        EXPECT_EQ(effect->layer, 6) << "two layers above";
        EXPECT_EQ(effect->x, float(200 + round));
        EXPECT_EQ(effect->lifetime, -1);
        EXPECT_EQ(Sounds(), std::vector<std::string>{name});
    }
    // Both branches must have run, otherwise the loop could pass without ever checking a spawn or
    // a quiet round.
    EXPECT_GT(spawned, 0);
    EXPECT_GT(quiet, 0);

    const uint32_t state = Random::gGameState;
    const int before = gMap->Count();
    // Events outside the six must neither spawn nor use up a random number.
    for (int type : {GameEvent::ObjectJoinedMap, GameEvent::FeatherPicked, GameEvent::BerriesPicked,
                     GameEvent::AllTasksCompleted, GameEvent::TrollFed})
        Post(type, 0, gPoint{1, 1});
    EXPECT_EQ(Random::gGameState, state);
    EXPECT_EQ(gMap->Count(), before);
}

// Saving adds childScript, which the level file did not have, without dropping the keys already in
// the section.
TEST_F(EffectFamily, BubblesSaveTheirChildScript)
{
    auto* bubbles = Level<Map::cBubbles>("layer=4\n");
    bubbles->SaveToIni("map.ini");
    EXPECT_STREQ(iniGetString("map.ini", "Obj", "childScript", ""), "data/bonus/icons.ini");
    EXPECT_EQ(iniGetInt("map.ini", "Obj", "layer", 0), 4) << "the section's keys stay";
}

TEST_F(EffectFamily, MultiplyDrawsWithTheMultiplyingBlendAtScaleOne)
{
    Map::cMultiply overlay;
    overlay.anims[0].sprite = capture.sprite;
    overlay.x = 100.4f;
    overlay.y = 50.6f;
    // The scale is set to 2 so that the width of 20 below proves it is ignored.
    overlay.objectScale = 2.0f;
    Map::sDrawContext context;
    context.x = 7;
    context.y = -3;
    const std::vector<sDrawnQuad> quads = capture.Frame([&] { overlay.Draw(&context); });
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].srcBlend, 9u) << "destination colour";
    EXPECT_EQ(quads[0].destBlend, 3u) << "source colour";
    EXPECT_EQ(quads[0].width, 20);
    // The position is rounded before the view offset and half the sprite are applied: 100.4
    // becomes 100 and gives 97, 50.6 becomes 51 and gives 43.
    EXPECT_EQ(quads[0].left, 100 + 7 - 10);
    EXPECT_EQ(quads[0].top, 51 - 3 - 5);
}

// Animation 0 draws opaque, while animation 1 uses its timer's progress as the fade.
TEST_F(EffectFamily, TentaclesFadeByTheSinkingAnimationsProgress)
{
    Map::cTentacles tentacles;
    tentacles.anims[0].sprite = capture.sprite;
    tentacles.anims[1].sprite = capture.sprite;
    EXPECT_EQ(DrawnAlpha(tentacles), 255);
    tentacles.anims[1].timer.period = 1000;
    tentacles.SetAnimation(1, false);
    tentacles.UpdateAnimation(250);
    // A quarter of the period leaves 255 * 0.75 = 191.25, drawn as 191. At 750 ms it is 63.75,
    // drawn as 63, so the value is cut and not rounded.
    EXPECT_EQ(DrawnAlpha(tentacles), 191);
    tentacles.UpdateAnimation(500);
    EXPECT_EQ(DrawnAlpha(tentacles), 63);
}

// A missing fog does not count as a cleared one: the tentacles stay in animation 0 until a fog
// exists and its cells are uncovered.
TEST_F(EffectFamily, TentaclesSinkOnceTheFogClears)
{
    Map::cTentacles tentacles;
    tentacles.x = 100;
    tentacles.y = 50;
    tentacles.Update(25);
    EXPECT_EQ(tentacles.currentAnim, 0) << "no fog";
    Fog(true);
    tentacles.Update(25);
    EXPECT_EQ(tentacles.currentAnim, 0);
    Fog(false);
    tentacles.Update(25);
    EXPECT_EQ(tentacles.currentAnim, 1);
}

// The phase comes from the silent random stream, so loading a level with reflections leaves the
// game stream, and every result drawn from it, unchanged.
TEST_F(EffectFamily, ReflectionStartsAtAPhaseFromTheSilentStream)
{
    Random::Init(99);
    for (const bool countdown : {false, true}) {
        SCOPED_TRACE(countdown ? "countdown" : "counting up");
        auto* reflection = Level<Map::cReflection>(countdown ? "Alpha=90\n" : "");
        EXPECT_FALSE(reflection->HasFlag(Map::OBJECT_CLICKABLE));
        // The period must be set before OnLevelLoaded, which scales the phase by it.
        reflection->anims[0].timer.period = 1000;
        if (countdown)
            reflection->anims[0].timer.flags |= Core::TIMER_COUNTDOWN;
        const uint32_t game = Random::gGameState;
        uint32_t silent = Random::gSilentState;
        // The phase falls in 0 to 999. A draw of 8192 gives 250, so a timer counting up starts at
        // 250 and a countdown at 750.
        const int phase = 1000 * Random::Step(silent) / 32768;
        reflection->OnLevelLoaded();
        EXPECT_EQ(Random::gGameState, game);
        EXPECT_EQ(Random::gSilentState, silent);
        EXPECT_EQ(reflection->anims[0].timer.value, countdown ? 1000 - phase : phase);
        reflection->anims[0].sprite = capture.sprite;
        EXPECT_EQ(DrawnAlpha(*reflection), countdown ? 90 : 0) << "Alpha, 0 when missing";
    }
}

// The exit event needs both the win and a fully stopped effect, and Update posts it once. Update
// returns false throughout, so the smoke stays on the map.
TEST_F(EffectFamily, EvilSmokeSendsTheWorkersOutOnceItsEffectStopped)
{
    Listen({GameEvent::WorkersLeaveByExit});
    auto* smoke = Level<Map::cEvilSmoke>("effectname=Smoke\n");
    EXPECT_TRUE(registry.List(GameEvent::WitchCasts)->Count() == 1);
    EXPECT_TRUE(registry.List(GameEvent::AllTasksCompleted)->Count() == 1);
    EXPECT_FALSE(smoke->Update(25));
    Post(GameEvent::AllTasksCompleted);
    EXPECT_EQ(smoke->effect->GetState(), FxManager::PyroState::Stopping);
    EXPECT_FALSE(smoke->Update(25));
    EXPECT_EQ(Count(GameEvent::WorkersLeaveByExit), 0) << "its particles still play";
    // With no particles left the soft stop can complete. Only UpdateAnimation runs in this loop,
    // so no Update sees the stopped effect before the counted ones below.
    SetAlive(smoke->effect, 0);
    for (int step = 0; step < 200 && smoke->effect->GetState() != FxManager::PyroState::Stopped;
         ++step)
        smoke->UpdateAnimation(25);
    for (int step = 0; step < 40; ++step)
        EXPECT_FALSE(smoke->Update(25));
    ASSERT_EQ(Count(GameEvent::WorkersLeaveByExit), 1) << "posted once, not on every update";
    // The event carries the smoke's own name id.
    EXPECT_EQ(journal.events[0].nameId, Map::mapNameId("Obj"));

    auto* bare = Level<Map::cEvilSmoke>("");
    EXPECT_FALSE(bare->Update(25));
    EXPECT_EQ(Count(GameEvent::WorkersLeaveByExit), 1) << "nothing without an effect";
}

// The reverse order of the test above: the effect stops first and the win comes later. The stopped
// effect alone posts nothing through 40 updates, and after the win a single update is enough.
TEST_F(EffectFamily, EvilSmokeWhoseEffectEndsBeforeTheWinSendsNobodyOut)
{
    Listen({GameEvent::WorkersLeaveByExit});
    auto* smoke = Level<Map::cEvilSmoke>("effectname=Smoke\n");
    smoke->effect->Stop(false);
    SetAlive(smoke->effect, 0);
    for (int step = 0; step < 200 && smoke->effect->GetState() != FxManager::PyroState::Stopped;
         ++step)
        smoke->UpdateAnimation(25);
    ASSERT_EQ(smoke->effect->GetState(), FxManager::PyroState::Stopped);
    for (int step = 0; step < 40; ++step)
        smoke->Update(25);
    EXPECT_EQ(Count(GameEvent::WorkersLeaveByExit), 0) << "the level still plays";
    Post(GameEvent::AllTasksCompleted);
    smoke->Update(25);
    EXPECT_EQ(Count(GameEvent::WorkersLeaveByExit), 1) << "out once the level is won";
}

// The beat only begins a soft stop; the map drops the fire when the last particle is gone.
TEST_F(EffectFamily, DrumFireGoesOutOnTheBeatAndLeavesOnceItsParticlesAreGone)
{
    auto* fire = Level<Map::cDrumFire>("effectname=Fire\n", 9);
    ASSERT_NE(fire->effect, nullptr);
    EXPECT_EQ(fire->effect->GetState(), FxManager::PyroState::Playing);
    const FxManager::cSimplePyro* fx = fire->effect;
    const Map::sDrawContext context;
    fire->UpdateAnimation(25);
    fire->Draw(&context);
    EXPECT_EQ(Instance(fx)->Named("Render").size(), 1u);
    float x = 0, y = 0;
    ASSERT_TRUE(Instance(fx)->DrawnAt(x, y));
    EXPECT_EQ(x, 100.0f) << "at the fire";
    EXPECT_EQ(y, 50.0f);

    // 2500 ms without a beat show that the fire does not burn out by itself.
    StepMap([] { return false; }, 100);
    ASSERT_EQ(gMap->FindById(9), fire);
    Post(GameEvent::DrumsBeat);
    EXPECT_EQ(fx->GetState(), FxManager::PyroState::Stopping);
    StepMap([] { return false; }, 100);
    ASSERT_EQ(gMap->FindById(9), fire) << "its particles still play";
    SetAlive(fx, 0);
    // StepMap also returns when it reaches its limit of 2000 steps, so the result is checked again
    // afterwards.
    StepMap([&] { return gMap->FindById(9) == nullptr; });
    EXPECT_EQ(gMap->FindById(9), nullptr);
}

// The tree has its effect without an effectname key and without OnLevelLoaded.
TEST_F(EffectFamily, MagicTreePlaysItsEffectFromTheStart)
{
    auto* tree = Level<Map::cMagicTree>("");
    EXPECT_FALSE(tree->HasFlag(Map::OBJECT_CLICKABLE));
    EXPECT_STREQ(tree->effect->GetName(), "MagicTree");
    EXPECT_EQ(tree->effect->GetState(), FxManager::PyroState::Playing);
    tree->anims[0].sprite = capture.sprite;
    const Map::sDrawContext context;
    const std::vector<sDrawnQuad> quads = capture.Frame([&] { tree->Draw(&context); });
    // The particles go to the fake library and not to the capture, so the one quad can only be the
    // tree's picture.
    EXPECT_EQ(quads.size(), 1u) << "the tree itself";
    EXPECT_EQ(Instance(tree->effect)->Named("Render").size(), 1u);
    // The effect needs some time to get past its start before it is simulated.
    for (int step = 0; step < 4; ++step)
        tree->UpdateAnimation(25);
    const std::vector<sFakeCall> simulated = Instance(tree->effect)->Named("Simulate");
    ASSERT_FALSE(simulated.empty());
    EXPECT_EQ(simulated.back().values[2], 100.0f) << "at the object's position";
}

// The drum fire, the troll cloud and the magic tree at map point (100, 50): their particles show
// at the point's screen place on both screens and follow the map's shake.
TEST_F(EffectFamily, ParticlesShowAtTheObjectsScreenPointOnBothScreensAndInAShake)
{
    struct sRow {
        // The side is the margin left of the 1024 wide map: (1366 - 1024) / 2 = 171.
        int width, side;
        gPoint shake;
    };
    for (const sRow& row : {sRow{1024, 0, {0, 0}}, sRow{1366, 171, {0, 0}},
                            sRow{1366, 171, {7, -3}}, sRow{1024, 0, {-5, 4}}}) {
        gameSetScreenValues(row.width, 768, row.side);
        auto* drumFire = Level<Map::cDrumFire>("effectname=Fire\n");
        auto* cloud = Level<Map::cTrollCloud>("");
        // The effects are collected below only after this call, which prepares the cloud.
        cloud->OnLevelLoaded();
        auto* tree = Level<Map::cMagicTree>("");
        const std::pair<const char*, const FxManager::cSimplePyro*> effects[] = {
            {"drum fire", drumFire->effect}, {"troll cloud", cloud->effect}, {"magic tree", tree->effect}};
        Map::sDrawContext context;
        context.x = row.shake.x;
        context.y = row.shake.y;
        for (Map::cObject* object : {static_cast<Map::cObject*>(drumFire),
                                     static_cast<Map::cObject*>(cloud),
                                     static_cast<Map::cObject*>(tree)}) {
            for (int step = 0; step < 4; ++step)
                object->UpdateAnimation(25);
            object->Draw(&context);
        }
        for (const auto& [name, fx] : effects) {
            ASSERT_NE(fx, nullptr) << name;
            float x = 0, y = 0;
            ASSERT_TRUE(Instance(fx)->DrawnAt(x, y)) << name;
            // With the margin and the shake {7, -3} the point (100, 50) shows at (278, 47). The
            // margin moves x only.
            EXPECT_EQ(x, float(100 + row.side + row.shake.x)) << name << " on " << row.width;
            EXPECT_EQ(y, float(50 + row.shake.y)) << name << " on " << row.width;
        }
    }
}

} // namespace
