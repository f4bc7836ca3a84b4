// Fuzz target: sounds scripts and the music list. The input is written both as a sounds script
// and as "data/snd/music.ini"; on the pull device with the manual clock, every section of the
// script is loaded, played, played as a copy and mixed, the script unloaded; every section of
// the music list is played as a track (with and without the cross-fade) while the mixer renders
// and the refill pass runs, then the music stops with its fade-out and is reset.
//
// The target works in a temporary folder of its own holding "data/snd/a.wav" (mono 8-bit),
// "data/snd/b.wav" (stereo 16-bit) and "data/snd/m.ogg", which scripts name relatively: give the
// corpus folder as an absolute path.
#include "engine/config/iniApi.h"
#include "engine/sound/sndApi.h"
#include "engine/sound/sndDevice.h"
#include "engine/sound/soundFiles.h"
#include "platform/os/osClock.h"
#include "platform/os/osMessageBox.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr const char* kScript = "data/snd/fuzz.ini";
constexpr const char* kMusicList = "data/snd/music.ini";

void WriteBytes(const char* path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

bool PrepareSoundFolder()
{
    char pattern[] = "/tmp/fuzz-sound-script-XXXXXX";
    if (!mkdtemp(pattern) || chdir(pattern) != 0)
        return false;
    std::filesystem::create_directories("data/snd");
    std::string bytes8(2205, '\0');
    for (size_t i = 0; i < bytes8.size(); ++i)
        bytes8[i] = static_cast<char>(128 + (i % 40 < 20 ? 60 : -60));
    WriteBytes("data/snd/a.wav", makeWav(1, 22050, 8, bytes8));
    WriteBytes("data/snd/b.wav", makeWav(2, 44100, 16, pcm16(toneSamples(8820, 330, 44100, 9000))));
    WriteBytes("data/snd/m.ogg", makeOgg(2, 44100, 22050));
    osSetMessageBoxHook([](const std::string&, const std::string&, unsigned) { return OS_IDOK; });
    osClockSetManual(true); // fades and refills advance with the target's own steps
    sndSetDriver(SND_DRIVER_PULL, false);
    return true;
}

std::vector<std::string> SectionsOf(const char* file)
{
    std::vector<char> names(32768, 0);
    iniListSections(file, names.data(), static_cast<int>(names.size()));
    std::vector<std::string> sections;
    for (const char* name = names.data(); *name; name += std::strlen(name) + 1)
        sections.emplace_back(name);
    return sections;
}

// Mixes steps of 100 ms, the refill pass after each.
void Mix(int steps)
{
    std::vector<int16_t> mix(2 * 4410);
    for (int i = 0; i < steps; ++i) {
        sndGetDevice()->Render(mix.data(), 4410);
        osClockAdvance(100);
        sndUpdateStreams(true);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = PrepareSoundFolder();
    if (!ready || size > (1u << 20))
        return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    WriteBytes(kScript, text);
    WriteBytes(kMusicList, text);
    iniFreeAll(); // read the new text
    sndInit();    // a library of its own for each input: sounds made by name go with sndDone
    sndSetFadeTime(300);
    if (!sndGetDevice())
        __builtin_trap();

    // The script: each section a listed sound, started, copied for a play, mixed.
    sndLoadScript(kScript);
    int played = 0;
    for (const std::string& section : SectionsOf(kScript)) {
        if (played++ >= 8)
            break;
        sSound* sound = sndGetSound(section.c_str(), SND_KIND_SOUND);
        sndStart(sound, 0);
        sndPlayEx(section.c_str(), SND_KIND_SOUND, 0.5f, 0.25f, 1.2f);
        Mix(1);
        sndRelease(sound);
    }
    Mix(2);
    sndUnloadScript(kScript);

    // The music list: each section a track.
    played = 0;
    for (const std::string& section : SectionsOf(kMusicList)) {
        if (played++ >= 4)
            break;
        sndPlayMusic(section.c_str(), played % 2 ? SND_MUSIC_CROSSFADE : 0, played % 3 == 0,
                     nullptr);
        Mix(3);
        sndIsMusicPlaying();
    }
    sndPlayMusic("", SND_MUSIC_CROSSFADE | SND_MUSIC_END_CALLBACK, 0, nullptr);
    sndStopMusic(SND_MUSIC_FADE_OUT);
    Mix(5);
    sndMusicReset();
    sndUnloadScript(kMusicList);
    Mix(1);
    sndDone();
    return 0;
}
