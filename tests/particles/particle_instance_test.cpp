// Emitter instances: emission driven only by the times given, births at the simulate point,
// placement of the whole instance, the alive and ended queries, and determinism.
#include "particleTestKit.h"

#include "particles/cEmitterInstance.h"

namespace {

using namespace ptest;

// An instance of the file's emitter, destroyed with the holder.
struct sInstance {
    // The cast down to the concrete class gives the tests LiveCount and Particles, which they call
    // on the holder. An unknown name gives null and the cast keeps it null, but the file itself
    // must exist.
    explicit sInstance(IParticleFile* file, const char* name)
        : instance(static_cast<cEmitterInstance*>(file->CreateInstance(name)))
    {
    }
    // In the tests a holder is declared after its sLoaded, so the instance is destroyed before the
    // file is released.
    ~sInstance()
    {
        if (instance)
            instance->Destroy(1);
    }
    cEmitterInstance* operator->() const { return instance; }
    cEmitterInstance* instance;
};

// Steps of dt from the time after from until time to (both seconds), advance then simulate.
void run(cEmitterInstance* instance, float from, float to, float dt, float x = 0, float y = 0,
         bool emit = true)
{
    // Adding a half rounds to the nearest count; plain truncation could lose a step when a
    // quotient such as 0.325 / 0.025 comes out just under 13.
    const int steps = static_cast<int>((to - from) / dt + 0.5f);
    for (int i = 1; i <= steps; ++i) {
        // The time is worked out from the step number and not summed up, so rounding errors don't
        // grow. The time from itself isn't simulated: 1.0 to 1.1 by 0.025 gives four steps, the
        // first at 1.025.
        const float t = from + static_cast<float>(i) * dt;
        instance->Advance(t, dt);
        instance->Simulate(t, dt, x, y, 0, emit);
    }
}

TEST(ParticleInstance, CreateInstanceFindsEveryListedEmitterAndNoOther)
{
    sLoaded loaded({stillEmitter("One"), stillEmitter("Two")});
    ASSERT_NE(loaded.file, nullptr);
    for (int i = 0; i < loaded.file->GetEmitterCount(); ++i) {
        IEmitterInstance* instance =
            loaded.file->CreateInstance(loaded.file->GetEmitter(i)->GetName());
        ASSERT_NE(instance, nullptr) << i;
        instance->Destroy(1);
    }
    EXPECT_EQ(loaded.file->CreateInstance("one"), nullptr) << "names are exact bytes";
    EXPECT_EQ(loaded.file->CreateInstance("Three"), nullptr);
    EXPECT_EQ(loaded.file->CreateInstance(nullptr), nullptr);
}

TEST(ParticleInstance, RateBirthsFollowTheTimesGiven)
{
    sEmitterDesc e = stillEmitter("E");
    // 1/32 has no rounding error in a float, so births and steps fall on the same times and the
    // count can be checked exactly. With a life of 10 s none of the particles ends during the
    // test.
    e.rate = 32; // one birth every step of 1/32 s (exact binary fractions)
    sLoaded loaded({e});
    sInstance instance(loaded.file, "E");
    instance->Simulate(0, 0, 0, 0, 0, true);
    EXPECT_EQ(instance->LiveCount(), 0) << "the first rate birth comes at 1 / rate";
    run(instance.instance, 0, 1.0f, 1.0f / 32);
    EXPECT_EQ(instance->LiveCount(), 32);
    // One big step births the same number as many small ones.
    sInstance jump(loaded.file, "E");
    jump->Simulate(0, 0, 0, 0, 0, true);
    // One step from 0 to 1 has to make up the births at 1/32, 2/32 and so on up to 1.
    jump->Simulate(1.0f, 1.0f, 0, 0, 0, true);
    EXPECT_EQ(jump->LiveCount(), 32);
}

TEST(ParticleInstance, TimeBackAtZeroEmitsAgainWithoutRestart)
{
    sEmitterDesc e = stillEmitter("E");
    // Without rate births the count changes through the burst alone.
    e.rate = 0;
    e.bursts = {{0, 5}};
    sLoaded loaded({e});
    sInstance instance(loaded.file, "E");
    instance->Simulate(0, 0, 0, 0, 0, true);
    EXPECT_EQ(instance->LiveCount(), 5);
    run(instance.instance, 0, 0.5f, 0.025f);
    EXPECT_EQ(instance->LiveCount(), 5) << "a burst fires once";
    // The first five live for 10 s and are still there, so the second firing makes 10. Going back
    // in time restarts emission but doesn't clear the particles.
    instance->Simulate(0, 0.025f, 0, 0, 0, true);
    EXPECT_EQ(instance->LiveCount(), 10) << "time back at 0: the burst again";
}

TEST(ParticleInstance, EmitFalseLetsTheParticlesEndThenNothingIsAlive)
{
    sEmitterDesc e = stillEmitter("E");
    // A rate of 40 is one birth every 0.025 s, the step used below; with a life of 0.5 s the count
    // settles, as one particle ends for each one born.
    e.rate = 40;
    e.lifeMin = e.lifeMax = 0.5f;
    sLoaded loaded({e});
    sInstance off(loaded.file, "E"), on(loaded.file, "E");
    run(off.instance, 0, 1.0f, 0.025f);
    run(on.instance, 0, 1.0f, 0.025f);
    ASSERT_GT(off->LiveCount(), 5);
    ASSERT_EQ(off->LiveCount(), on->LiveCount());
    // Four steps: both instances lose the same particles to age, but the one still emitting gains
    // four.
    run(off.instance, 1.0f, 1.1f, 0.025f, 0, 0, false);
    run(on.instance, 1.0f, 1.1f, 0.025f, 0, 0, true);
    EXPECT_EQ(off->LiveCount(), on->LiveCount() - 4) << "emit false stops births only";
    EXPECT_EQ(off->IsAlive(), 1);
    // The last birth was at 1.0 at the latest, so with a life of 0.5 s the instance is empty well
    // before 1.7.
    run(off.instance, 1.1f, 1.7f, 0.025f, 0, 0, false);
    EXPECT_EQ(off->LiveCount(), 0);
    EXPECT_EQ(off->IsAlive(), 0);
    // Alive and ended are separate answers: this instance has nothing to show now, yet may emit
    // again, as the last step of the test does.
    EXPECT_EQ(off->HasEnded(), 0) << "an endless emitter never ends";
    EXPECT_EQ(on->IsAlive(), 1);
    run(off.instance, 1.7f, 1.8f, 0.025f, 0, 0, true);
    EXPECT_GT(off->LiveCount(), 0) << "emission back on";
}

TEST(ParticleInstance, FiniteEmitterEndsWhenPastItsDurationAndEmpty)
{
    sEmitterDesc e = stillEmitter("E");
    e.rate = 10;
    e.duration = 0.5f;
    e.lifeMin = e.lifeMax = 0.3f;
    sLoaded loaded({e});
    sInstance instance(loaded.file, "E");
    EXPECT_EQ(instance->HasEnded(), 0);
    // IsAlive looks at births still to come as well as live particles, so a new instance isn't
    // taken for a finished one.
    EXPECT_EQ(instance->IsAlive(), 1) << "births ahead before the first step";
    run(instance.instance, 0, 0.5f, 0.025f);
    EXPECT_GT(instance->LiveCount(), 0);
    EXPECT_EQ(instance->HasEnded(), 0);
    // Births stop at 0.5 and a life is 0.3 s, so the last particle is gone by 0.8; the run goes
    // one step further to stay clear of rounding.
    run(instance.instance, 0.5f, 0.825f, 0.025f);
    EXPECT_EQ(instance->LiveCount(), 0);
    EXPECT_EQ(instance->IsAlive(), 0);
    EXPECT_NE(instance->HasEnded(), 0);
    // Restart brings an ended instance back to its state before the first step: not ended, with
    // births ahead.
    instance->Restart();
    EXPECT_EQ(instance->HasEnded(), 0);
    EXPECT_EQ(instance->IsAlive(), 1);
}

TEST(ParticleInstance, PlaceMovesLiveParticlesTheSimulatePointOnlyBirths)
{
    sEmitterDesc e = stillEmitter("E");
    e.rate = 0;
    // The second burst comes after the Place call below, which shows that the shift also covers
    // particles born later.
    e.bursts = {{0, 1}, {0.4f, 1}};
    e.sizeStart = e.sizeEnd = 10;
    sLoaded loaded({e});
    sInstance instance(loaded.file, "E");
    // Fires the first burst at (100, 50). The later runs use (300, 300), where the second one is
    // born at 0.4.
    instance->Simulate(0, 0, 100, 50, 0, true);
    run(instance.instance, 0, 0.25f, 0.025f, 300, 300);
    ASSERT_EQ(instance->LiveCount(), 1);
    EXPECT_FLOAT_EQ(instance->Particles()[0].x, 100) << "a new simulate point moves nothing";
    instance->Place(10, 20, 0);
    run(instance.instance, 0.25f, 0.5f, 0.025f, 300, 300);
    ASSERT_EQ(instance->LiveCount(), 2);

    loaded.device.draws.clear();
    instance->Render();
    const std::vector<sParticleVertex> v = loaded.device.AllVertices();
    ASSERT_EQ(v.size(), 8u);
    // Particle 0 was born at (100, 50), particle 1 at (300, 300); both drawn shifted by (10, 20).
    EXPECT_FLOAT_EQ(v[0].x, 105);
    EXPECT_FLOAT_EQ(v[0].y, 65);
    EXPECT_FLOAT_EQ(v[4].x, 305);
    EXPECT_FLOAT_EQ(v[4].y, 315);
}

TEST(ParticleInstance, EqualStepsGiveEqualVertices)
{
    sEmitterDesc e = stillEmitter("E");
    // The settings below use ranges for life, speed, spin and size, and an area to be born in, so
    // that a difference in the random numbers would reach the vertices.
    e.shape = SHAPE_CIRCLE;
    e.shapeWidth = 20;
    e.rate = 60;
    e.lifeMin = 0.4f;
    e.lifeMax = 1.2f;
    e.speedMin = 20;
    e.speedMax = 80;
    e.spread = 360;
    e.gravityY = 50;
    e.drag = 0.5f;
    e.spinMin = -90;
    e.spinMax = 90;
    e.sizeVariance = 0.5f;
    e.colors = {{0, 0xFFFFFFFFu}, {1, 0x00FF0000u}};
    sLoaded loaded({e});
    sInstance a(loaded.file, "E"), b(loaded.file, "E");
    // The runs come one after the other, not interleaved, so a generator shared by both instances
    // would give the second one different numbers.
    run(a.instance, 0, 1.5f, 0.025f, 40, 40);
    run(b.instance, 0, 1.5f, 0.025f, 40, 40);
    loaded.device.draws.clear();
    a->Render();
    const std::vector<sParticleVertex> first = loaded.device.AllVertices();
    loaded.device.draws.clear();
    b->Render();
    const std::vector<sParticleVertex> second = loaded.device.AllVertices();
    ASSERT_FALSE(first.empty());
    ASSERT_EQ(first.size(), second.size());
    // Compares the bytes, which is stricter than comparing floats within a tolerance: equal steps
    // must give the same bits.
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(sParticleVertex)), 0);

    b->Restart();
    run(b.instance, 0, 1.5f, 0.025f, 40, 40);
    loaded.device.draws.clear();
    b->Render();
    const std::vector<sParticleVertex> again = loaded.device.AllVertices();
    ASSERT_EQ(again.size(), first.size());
    EXPECT_EQ(std::memcmp(first.data(), again.data(), first.size() * sizeof(sParticleVertex)), 0)
        << "Restart starts the generator from its seed again";
}

TEST(ParticleInstance, CapHoldsTheLiveCount)
{
    sEmitterDesc e = stillEmitter("E");
    e.rate = 1000;
    e.bursts = {{0, 500}};
    // The burst and one second at a rate of 1000 ask for about 1500 particles, and a life of 10 s
    // frees no places, so the count must stop at the cap.
    e.cap = 300;
    sLoaded loaded({e});
    sInstance instance(loaded.file, "E");
    run(instance.instance, 0, 1, 0.025f);
    EXPECT_EQ(instance->LiveCount(), 300);
}

TEST(ParticleInstance, HugeTimeJumpStaysBounded)
{
    sEmitterDesc e = stillEmitter("E");
    e.rate = 100000;
    e.lifeMin = e.lifeMax = 600;
    e.cap = 16384;
    sLoaded loaded({e});
    sInstance instance(loaded.file, "E");
    instance->Simulate(0, 0, 0, 0, 0, true);
    // 3000 s at this rate are 300 million births, and 60 million of them would be young enough to
    // live. The step has to keep to the cap and still finish quickly.
    instance->Simulate(3000, 3000, 0, 0, 0, true);
    EXPECT_EQ(instance->LiveCount(), 16384);
    // Neighbouring floats near 1e30 are about 7.6e22 apart, so a loop adding 1 / rate to a float
    // time would make no progress here.
    instance->Simulate(1e30f, 1e30f, 0, 0, 0, true); // births older than any life are skipped
    instance->Advance(2e30f, 1e30f);
    EXPECT_EQ(instance->LiveCount(), 0);
}

TEST(ParticleInstance, RenderDrawsRunsOfAtMost512WithTheEmittersBlendAndTexture)
{
    sEmitterDesc alpha = stillEmitter("Alpha");
    alpha.rate = 0;
    alpha.bursts = {{0, 1100}};
    // Above the burst's 1100, so that the cap doesn't shorten the runs counted below.
    alpha.cap = 2000;
    sEmitterDesc additive = stillEmitter("Additive");
    additive.blend = BLEND_ADDITIVE;
    additive.texture = TEXTURE_SPARK;
    additive.rate = 0;
    additive.bursts = {{0, 3}};
    sLoaded loaded({alpha, additive});
    sInstance a(loaded.file, "Alpha"), b(loaded.file, "Additive");
    a->Simulate(0, 0, 0, 0, 0, true);
    b->Simulate(0, 0, 0, 0, 0, true);

    loaded.device.draws.clear();
    a->Render();
    // 1100 particles split into 512 + 512 + 76.
    ASSERT_EQ(loaded.device.draws.size(), 3u);
    EXPECT_EQ(loaded.device.draws[0].count, 512);
    EXPECT_EQ(loaded.device.draws[1].count, 512);
    EXPECT_EQ(loaded.device.draws[2].count, 76);
    for (const sFakeDraw& d : loaded.device.draws) {
        // Each run is written from the start of the buffer again, which is why the fake device has
        // to copy the vertices at every draw.
        EXPECT_EQ(d.first, 0);
        EXPECT_EQ(d.source, 4);
        EXPECT_EQ(d.destination, 5) << "alpha blending: (4, 5)";
        ASSERT_NE(d.texture, nullptr);
    }
    PyroGraphics::ITexture* alphaTexture = loaded.device.draws[0].texture;

    loaded.device.draws.clear();
    b->Render();
    ASSERT_EQ(loaded.device.draws.size(), 1u);
    EXPECT_EQ(loaded.device.draws[0].source, 4);
    EXPECT_EQ(loaded.device.draws[0].destination, 1) << "additive: (4, 1)";
    EXPECT_NE(loaded.device.draws[0].texture, alphaTexture) << "another picture";
}

TEST(ParticleInstance, QuadCornersGoAroundTheParticle)
{
    sEmitterDesc e = stillEmitter("E");
    e.rate = 0;
    e.bursts = {{0, 1}};
    // Half of 8 on either side of (20, 30) gives x from 16 to 24 and y from 26 to 34, with y
    // growing downwards.
    e.sizeStart = e.sizeEnd = 8;
    e.colors = {{0, 0x80FFFFFFu}};
    sLoaded loaded({e});
    sInstance instance(loaded.file, "E");
    instance->Simulate(0, 0, 20, 30, 0, true);
    instance->Render();
    const std::vector<sParticleVertex> v = loaded.device.AllVertices();
    ASSERT_EQ(v.size(), 4u);
    // Top-left, top-right, bottom-right, bottom-left.
    const float expected[4][4] = {{16, 26, 0, 0}, {24, 26, 1, 0}, {24, 34, 1, 1}, {16, 34, 0, 1}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(v[size_t(i)].x, expected[i][0]) << i;
        EXPECT_FLOAT_EQ(v[size_t(i)].y, expected[i][1]) << i;
        EXPECT_EQ(v[size_t(i)].u, expected[i][2]) << i;
        EXPECT_EQ(v[size_t(i)].v, expected[i][3]) << i;
        // The single colour key reaches all four corners unchanged, its half alpha included.
        EXPECT_EQ(v[size_t(i)].color, 0x80FFFFFFu) << i;
    }
}

TEST(ParticleInstance, ColourAndSizeFollowTheParticlesLife)
{
    sEmitterDesc e = stillEmitter("E");
    e.rate = 0;
    e.bursts = {{0, 1}};
    e.lifeMin = e.lifeMax = 1;
    e.sizeStart = 0;
    e.sizeEnd = 20;
    e.colors = {{0, 0xFF000000u}, {0.5f, 0xFFFF0000u}, {1, 0x0000FF00u}};
    sLoaded loaded({e});
    sInstance instance(loaded.file, "E");
    instance->Simulate(0, 0, 0, 0, 0, true);
    // One step of 0.25 s in a life of 1 s, so the age as a fraction of life equals the time.
    run(instance.instance, 0, 0.25f, 0.25f);
    instance->Render();
    const std::vector<sParticleVertex> quarter = loaded.device.AllVertices();
    ASSERT_EQ(quarter.size(), 4u);
    // 0.25 lies midway between the keys at 0 and 0.5; half of 0xFF is 127.5, which rounds up to
    // 0x80.
    EXPECT_EQ(quarter[0].color, 0xFF800000u) << "halfway from black to red";
    EXPECT_FLOAT_EQ(quarter[1].x - quarter[0].x, 5) << "a quarter of the way to 20";
    loaded.device.draws.clear();
    // Goes to 0.75 in one step and past the key at 0.5, so the pair of keys must be chosen by age
    // and not by counting steps.
    run(instance.instance, 0.25f, 0.75f, 0.5f);
    instance->Render();
    // Midway between the last two keys, alpha fades along with the colour: alpha and red fall to
    // 0x80 while green rises to 0x80.
    EXPECT_EQ(loaded.device.AllVertices()[0].color, 0x80808000u) << "halfway from red to green";
}

TEST(ParticleInstance, TexturesAreMadeOncePerPictureAndSizeAndDroppedByUnload)
{
    sEmitterDesc a = stillEmitter("A"), b = stillEmitter("B"), c = stillEmitter("C");
    // The same picture at another size needs a texture of its own, so three emitters make two
    // textures.
    c.textureSize = 16;
    sLoaded loaded({a, b, c});
    EXPECT_EQ(loaded.device.texturesMade, 2) << "A and B share a picture";
    EXPECT_EQ(loaded.device.bitmapsMade, 2);
    EXPECT_EQ(loaded.device.texturesAlive, 2);
    // The holder has already finished loading once; a second call must succeed without making the
    // textures again.
    EXPECT_EQ(loaded.file->FinishLoading(), 0);
    EXPECT_EQ(loaded.device.texturesMade, 2) << "made once";
    loaded.file->Unload();
    EXPECT_EQ(loaded.device.texturesAlive, 0);
}

TEST(ParticleInstance, ReleasedFileGoesWithItsLastInstance)
{
    sLoaded loaded({stillEmitter("E")});
    IEmitterInstance* instance = loaded.file->CreateInstance("E");
    loaded.file->Release(1);
    // Keeps the holder's destructor from releasing the file a second time.
    loaded.file = nullptr;
    EXPECT_EQ(loaded.device.texturesAlive, 0) << "released: textures gone";
    // The instance must still be usable after the release: it needs its emitter's data to
    // simulate, so the file has to stay in memory until Destroy, although its textures are gone.
    instance->Simulate(0.5f, 0.5f, 0, 0, 0, true);
    instance->Render(); // no texture: draws nothing
    EXPECT_TRUE(loaded.device.draws.empty());
    instance->Destroy(1); // the file goes here (the sanitizer sees no leak)
}

} // namespace
