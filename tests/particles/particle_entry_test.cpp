// The module's exported entry, opened as the program opens it, and procedural pictures.
#include "particleTestKit.h"

#include "particles/particleTextures.h"

#include <dlfcn.h>

namespace {

using namespace ptest;

// Checks the built module through its exported symbol, then the generated pictures by sampling
// pixels. The first test walks the program's whole path: open, ask for the library with a version,
// set a device, load, finish, create an instance, simulate, render, and take it down in the
// reverse order. The library object outlives the test, so the device has to be unset before it
// goes out of scope.
TEST(ParticleModule, EntryAnswersTheLibraryObjectForItsVersionOnly)
{
    void* module = dlopen(PARTICLES_MODULE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr) << dlerror();
    auto entry = reinterpret_cast<tParticlesEntry>(dlsym(module, kParticlesEntryName));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry(0x1010E, 2), nullptr);
    ILibrary* library = entry(0x1010F, 2);
    ASSERT_NE(library, nullptr);
    EXPECT_EQ(entry(0x1010F, 2), library) << "one library object";

    cFakeDevice device;
    EXPECT_EQ(library->SetDevice(&device, 0), 0);
    sParticleFileData data;
    sEmitterDesc e = stillEmitter("E");
    e.bursts = {{0, 3}};
    data.emitters = {e};
    cMemoryReader reader(fileBytes(data));
    IParticleFile* file = library->LoadPyroFile(&reader);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->FinishLoading(), 0);
    IEmitterInstance* instance = file->CreateInstance("E");
    ASSERT_NE(instance, nullptr);
    // Time 0 with a step of 0 is enough to fire the burst at 0. The rate of 1 adds nothing yet, so
    // exactly 3 particles are drawn.
    instance->Simulate(0, 0, 5, 5, 0, true);
    instance->Render();
    ASSERT_EQ(device.draws.size(), 1u);
    EXPECT_EQ(device.draws[0].count, 3);
    instance->Destroy(1);
    file->Unload();
    file->Release(1);
    library->SetDevice(nullptr, 0); // the module's buffer goes before the fake device
    // The module stays loaded, as it does in the program (its library object lives in it).
}

uint8_t alphaAt(const std::vector<uint8_t>& px, int size, int x, int y)
{
    // Rows run one after another, four bytes a pixel with alpha last: (28, 16) at size 32 is byte
    // (16 * 32 + 28) * 4 + 3 = 2163.
    return px[(size_t(y) * size + x) * 4 + 3];
}

TEST(ParticleTextures, PicturesAreWhiteShapesInTheirAlpha)
{
    const int n = 32;
    std::vector<uint8_t> px(n * n * 4);
    struct Case {
        int kind;
        uint8_t centre, corner, ringPoint; // alpha at the middle, a corner, (28, 16)
    };
    const Case cases[] = {
        {TEXTURE_DISC, 255, 0, 255},  {TEXTURE_SOFT_DISC, 255, 0, 11}, {TEXTURE_RING, 0, 0, 255},
        {TEXTURE_SQUARE, 255, 255, 255},
    };
    for (const Case& c : cases) {
        // One buffer serves all kinds, so a picture must also write its transparent pixels: the
        // ring's empty middle comes right after the soft disc's opaque one.
        particlesDrawTexture(c.kind, n, px.data());
        // An even size has no pixel exactly in the middle, hence the tolerance.
        EXPECT_NEAR(alphaAt(px, n, 16, 16), c.centre, 12) << c.kind;
        EXPECT_EQ(alphaAt(px, n, 0, 0), c.corner) << c.kind;
        EXPECT_NEAR(alphaAt(px, n, 28, 16), c.ringPoint, 40) << c.kind;
        for (size_t i = 0; i < px.size(); i += 4)
            ASSERT_EQ(px[i] & px[i + 1] & px[i + 2], 255) << "white, kind " << c.kind;
    }
    particlesDrawTexture(TEXTURE_SPARK, n, px.data());
    // Both points are 12 pixels from (16, 16), one above and one to the left, so a round shape
    // would give equal alphas.
    EXPECT_GT(alphaAt(px, n, 16, 4), alphaAt(px, n, 4, 16)) << "an upright streak";
    particlesDrawTexture(TEXTURE_STAR, n, px.data());
    EXPECT_EQ(alphaAt(px, n, 16, 1), 255) << "a point straight up";
    EXPECT_EQ(alphaAt(px, n, 16, 30), 0) << "between the two lower points";
}

} // namespace
