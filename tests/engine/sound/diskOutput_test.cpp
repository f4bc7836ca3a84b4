// Through SDL's disk audio driver: the exact bytes the library's mix sends to the output.
#include "engine/base/cSingleton.h"
#include "engine/sound/sndApi.h"
#include "engine/sound/sndDevice.h"
#include "soundFiles.h"
#include "support/tempWorkFolder.h"
#include "support/waitUntil.h"

#include <gtest/gtest.h>

namespace {

TEST(SoundDiskOutput, ExactBytesOfAMixedTone)
{
    TempWorkFolder folder;
    std::vector<int16_t> tone = toneSamples(4410, 441, 44100, 12000); // 100 ms
    tone[0] = 12000; // a first sample that is not silence marks where the tone starts
    folder.Write("tone.wav", makeWav(1, 44100, 16, pcm16(tone)));
    const std::string raw = (folder.Path() / "out.raw").string();
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
    sndSetDriver(SND_DRIVER_SDL, true);
    sndInit();
    ASSERT_TRUE(sndIsInit());
    sSound* s = sndPlay("tone.wav", SND_KIND_SOUND);
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(waitUntil([s] { return !sndIsPlaying(s); }));
    sndDone(); // closes the output file
    appDestroySingletons();

    const std::string bytes = readFileBytes(raw);
    std::vector<int16_t> stereo;
    for (int16_t v : tone)
        stereo.insert(stereo.end(), {v, v});
    const std::string expected = pcm16(stereo);
    size_t start = bytes.find_first_not_of('\0') & ~size_t(3);
    ASSERT_NE(start, std::string::npos & ~size_t(3));
    ASSERT_GE(bytes.size(), start + expected.size()) << "the tone was not recorded whole";
    EXPECT_TRUE(bytes.compare(start, expected.size(), expected) == 0);
    EXPECT_EQ(bytes.find_first_not_of('\0', start + expected.size()), std::string::npos);
}

} // namespace
