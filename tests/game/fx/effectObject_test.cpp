// The effect object: waiting for GameEvent::WitchCasts, its lifetime, the spawned effects' names
// and events, removal and where its particles are drawn.
#include "effectObjectKit.h"

#include "core/util/gameScreen.h"
#include "game/fx/cEffect.h"

namespace {

using namespace gamefxtest;
using Map::cEffect;

// Drives single cEffect objects, loaded from a level section or spawned through gMap, against the
// fake particle library. Events, fog and elapsed time act on the object, and the results are read
// from the effect's state, the calls recorded by its fake instance and the sounds played. A stop
// is soft: the object stays on the map until SetAlive reports no particles and further steps let
// it finish.
class EffectObject : public EffectObjectTest {
protected:
    void TearDown() override
    {
        gameSetScreenValues(1024, 768, 0);
        EffectObjectTest::TearDown();
    }
    // A level effect of that name from section "Fx1" with the extra keys, on the map.
    cEffect* LevelEffect(const std::string& effectName, const std::string& keys)
    {
        LevelFile("Fx1", "x=100\ny=50\neffectname=" + effectName + "\n" + keys);
        auto* effect = new cEffect();
        // The name gives the nameId that WitchCasts is matched against, so effects loaded here all
        // answer to the same event.
        effect->SetName("Fx1");
        EXPECT_TRUE(effect->LoadFromIni("map.ini", "Fx1"));
        effect->RegisterInLists(&registry);
        gMap->AddObject(effect);
        return effect;
    }
    static int Renders(const cEffect* object)
    {
        // The count runs over the instance's recorded calls, so a test compares it before and
        // after a step instead of expecting it to start again.
        return int(Instance(object->effect)->Named("Render").size());
    }
    static int Restarts(const cEffect* object)
    {
        return int(Instance(object->effect)->Named("Restart").size());
    }
};

TEST_F(EffectObject, LevelKeysAreRead)
{
    cEffect* effect = LevelEffect("Smoke", "startOnEffect=1\nDeleteOutsideFog=1\n");
    EXPECT_STREQ(effect->effectName.c_str(), "Smoke");
    EXPECT_TRUE(effect->waiting);
    EXPECT_TRUE(effect->deleteOutsideFog);
    ASSERT_NE(effect->effect, nullptr);
    EXPECT_STREQ(effect->effect->GetName(), "Smoke");
    // SetUp puts the counter back to 0, which makes the first unnamed effect eff0.
    EXPECT_EQ(effect->id, Map::mapNameId("eff0")) << "no id yet: the effects' counter names it";

    cEffect* playing = LevelEffect("Smoke", "");
    EXPECT_FALSE(playing->waiting);
    EXPECT_EQ(playing->effect->GetState(), FxManager::PyroState::Playing);
    EXPECT_EQ(playing->lifetime, -1);

    // An empty effect name still loads, but leaves the object without an effect.
    cEffect* unnamed = LevelEffect("", "");
    EXPECT_EQ(unnamed->effect, nullptr);
    EXPECT_FALSE(unnamed->Update(25)) << "nothing to finish without an effect";
}

// A waiting effect neither draws nor finishes. Only a WitchCasts carrying its own name id starts
// it, and the event has no effect once it is playing.
TEST_F(EffectObject, AWaitingEffectStartsOnItsEventOnlyOnce)
{
    struct Case {
        const char* name;
        std::vector<std::string> sounds;
    };
    // Smoke starts with a sound and Fire starts silently, so the sound depends on the effect's
    // name.
    for (const Case& c : {Case{"Smoke", {"FireStart"}}, Case{"Fire", {}}}) {
        SCOPED_TRACE(c.name);
        fxSoundCalls().clear();
        cEffect* effect = LevelEffect(c.name, "startOnEffect=1\n");
        const Map::sDrawContext context;
        effect->Draw(&context);
        EXPECT_EQ(Renders(effect), 0) << "nothing drawn while waiting";
        EXPECT_FALSE(effect->Update(25)) << "a waiting effect is not finished";

        // An event for another name must leave the effect waiting.
        Post(GameEvent::WitchCasts, Map::mapNameId("Other"));
        EXPECT_TRUE(effect->waiting);
        Post(GameEvent::WitchCasts, effect->nameId);
        EXPECT_FALSE(effect->waiting);
        EXPECT_EQ(effect->effect->GetState(), FxManager::PyroState::Playing);
        EXPECT_EQ(Restarts(effect), 1);
        effect->Draw(&context);
        EXPECT_EQ(Renders(effect), 1);
        EXPECT_EQ(Sounds(), c.sounds);

        Post(GameEvent::WitchCasts, effect->nameId);
        EXPECT_EQ(Restarts(effect), 1) << "a second event changes nothing";
        EXPECT_EQ(Sounds(), c.sounds);
        effect->Remove();
        gMap->PurgeRemoved();
    }
}

// The lifetime ends in a soft stop, not a removal: 3000 / 25 = 120 steps to leave Playing, and
// then the object waits for its particles.
TEST_F(EffectObject, ALifetimeStopsSoftlyAfterItsStepsAndTheMapDeletesTheFinishedEffect)
{
    cEffect* effect = gMap->SpawnEffect("Smoke", 3, 3000, gPoint{10, 20});
    ASSERT_NE(effect, nullptr);
    // The id is kept because the map deletes the effect later, and only a lookup by id is valid
    // after that.
    const int32_t id = effect->id;
    const FxManager::cSimplePyro* fx = effect->effect;
    const int steps = StepMap([&] { return fx->GetState() != FxManager::PyroState::Playing; });
    EXPECT_EQ(steps, 120) << "3000 ms in steps of 25 ms";
    EXPECT_EQ(fx->GetState(), FxManager::PyroState::Stopping) << "a soft stop";
    // Another 5000 ms pass with live particles, so it is the particles and not the time that hold
    // the object on the map.
    StepMap([] { return false; }, 200);
    ASSERT_EQ(gMap->FindById(id), effect) << "its particles still play";
    SetAlive(fx, 0);
    StepMap([&] { return gMap->FindById(id) == nullptr; });
    EXPECT_EQ(gMap->FindById(id), nullptr);
}

// Only an effect with DeleteOutsideFog reacts when its place is uncovered. The third case has no
// such key and plays on.
TEST_F(EffectObject, OutsideTheFogAnEffectStopsSoftlyOnce)
{
    struct Case {
        const char* name;
        const char* keys;
        std::vector<std::string> sounds;
        FxManager::PyroState state; // once the fog is gone
    };
    const Case cases[] = {
        {"Smoke", "DeleteOutsideFog=1\n", {"FireDying"}, FxManager::PyroState::Stopping},
        {"Fire", "DeleteOutsideFog=1\n", {}, FxManager::PyroState::Stopping},
        {"Smoke", "", {}, FxManager::PyroState::Playing}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.keys);
        fxSoundCalls().clear();
        Fog(true);
        cEffect* effect = LevelEffect(c.name, c.keys);
        EXPECT_FALSE(effect->Update(25));
        EXPECT_EQ(effect->effect->GetState(), FxManager::PyroState::Playing)
            << "still under the fog";
        Fog(false);
        // The update that begins the stop still returns false, as the particles have yet to fade.
        EXPECT_FALSE(effect->Update(25));
        EXPECT_EQ(effect->effect->GetState(), c.state);
        // A further update on the stopping effect must not play the sound a second time.
        effect->Update(25);
        EXPECT_EQ(Sounds(), c.sounds) << "played once";
        effect->Remove();
        gMap->PurgeRemoved();
    }
}

TEST_F(EffectObject, SpawnedEffectsAreNamedInOrder)
{
    cEffect* first = gMap->SpawnEffect("Smoke", 0, -1, gPoint{1, 2});
    cEffect* second = gMap->SpawnEffect("Fire", 0, -1, gPoint{3, 4});
    EXPECT_EQ(first->id, Map::mapNameId("eff0"));
    EXPECT_EQ(second->id, Map::mapNameId("eff1"));
    // An empty name spawns nothing and uses up no number, so the counter stays at 2.
    EXPECT_EQ(gMap->SpawnEffect("", 0, -1, gPoint{}), nullptr);
    EXPECT_EQ(cEffect::idCounter, 2);
}

// Feathers stop Quill and berries stop Berry. The berry check compares whole coordinates, and the
// Berry one unit to the right must go on playing.
TEST_F(EffectObject, FeatherAndBerryEventsStopOnlyTheirEffects)
{
    cEffect* quill = gMap->SpawnEffect("Quill", 0, -1, gPoint{10, 20});
    cEffect* berryHere = gMap->SpawnEffect("Berry", 0, -1, gPoint{10, 20});
    cEffect* berryThere = gMap->SpawnEffect("Berry", 0, -1, gPoint{11, 20});
    cEffect* smoke = gMap->SpawnEffect("Smoke", 0, -1, gPoint{10, 20});
    // The coordinates are cut, not rounded: 10.7 rounded would be 11 and miss the event at (10,
    // 20).
    berryHere->SetPosition(gPointF{10.7f, 20.2f}); // still (10, 20) as whole numbers

    Post(GameEvent::FeatherPicked, 0, gPoint{10, 20});
    EXPECT_EQ(quill->effect->GetState(), FxManager::PyroState::Stopping);
    EXPECT_EQ(berryHere->effect->GetState(), FxManager::PyroState::Playing);
    EXPECT_EQ(smoke->effect->GetState(), FxManager::PyroState::Playing);

    Post(GameEvent::BerriesPicked, 0, gPoint{10, 20});
    EXPECT_EQ(berryHere->effect->GetState(), FxManager::PyroState::Stopping);
    EXPECT_EQ(berryThere->effect->GetState(), FxManager::PyroState::Playing);
    EXPECT_EQ(smoke->effect->GetState(), FxManager::PyroState::Playing);
}

// With an effect, Remove only starts the soft stop and the object is not yet marked as removed.
// Without one there is nothing to wait for, so the mark is set at once.
TEST_F(EffectObject, RemoveIsASoftStopWithAnEffectAndAtOnceWithout)
{
    cEffect* spawned = gMap->SpawnEffect("Smoke", 0, -1, gPoint{10, 20});
    spawned->Remove();
    EXPECT_EQ(spawned->effect->GetState(), FxManager::PyroState::Stopping);
    EXPECT_FALSE(spawned->IsRemoved());

    cEffect bare;
    bare.Remove();
    EXPECT_TRUE(bare.IsRemoved());
}

// Particles are simulated in map coordinates, and the screen margin and view offset are added only
// when the instance is placed for drawing. A shake therefore moves the picture without disturbing
// the simulation.
TEST_F(EffectObject, DrawPlacesTheInstancesByTheRenderOffsetWhileSimulateGetsTheMapPoint)
{
    gameSetScreenValues(1366, 768, 171);
    cEffect* effect = gMap->SpawnEffect("Smoke", 0, -1, gPoint{0, 0});
    effect->SetPosition(gPointF{100.4f, 50.6f});
    Map::sDrawContext context;
    context.x = 7;
    context.y = -3;
    effect->Draw(&context);
    const std::vector<sFakeCall> places = Instance(effect->effect)->Named("Place");
    ASSERT_FALSE(places.empty());
    // The object's own position is not part of this: 171 + 7 = 178, and -3 downwards.
    EXPECT_EQ(places.back().values[0], 178.0f) << "171 plus the view offset";
    EXPECT_EQ(places.back().values[1], -3.0f);
    EXPECT_EQ(Renders(effect), 1);

    for (int step = 0; step < 4; ++step) // past the start
        effect->UpdateAnimation(25);
    const std::vector<sFakeCall> simulated = Instance(effect->effect)->Named("Simulate");
    ASSERT_FALSE(simulated.empty());
    // The map point arrives with its fraction, unlike a sprite's position, which is rounded for
    // drawing.
    EXPECT_FLOAT_EQ(simulated.back().values[2], 100.4f);
    EXPECT_FLOAT_EQ(simulated.back().values[3], 50.6f);
}

} // namespace
