// Mixing through the sound library: 16 streamed voices (WAV or Ogg Vorbis, looping music)
// rendered in 50 ms blocks through the pull device, each block followed by the main loop's
// refill pass (reading and decoding the next data into the 128 KB buffers). The counter
// ns_per_voice_frame is mixing plus refilling per voice per output frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/cSingleton.h"
#include "engine/sound/sndApi.h"
#include "engine/sound/sndDevice.h"
#include "platform/os/osClock.h"
#include "tools/demodata/sndWriters.h"

namespace {

constexpr int kVoices = 16;
constexpr uint32_t kBlockMs = 50;
constexpr uint32_t kBlockFrames = SND_MIX_RATE * kBlockMs / 1000;

// A 20 s stereo 44100 Hz file of a chord in the system's temporary folder.
std::string makeFile(const char* extension)
{
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / (std::string("brask-bench-voice.") + extension);
    std::vector<float> samples(size_t(44100) * 20 * 2);
    for (size_t i = 0; i < samples.size() / 2; ++i) {
        const double t = double(i) / 44100.0;
        samples[2 * i] =
            float(0.2 * std::sin(2 * M_PI * 261.6 * t) + 0.1 * std::sin(2 * M_PI * 392 * t));
        samples[2 * i + 1] = float(0.2 * std::sin(2 * M_PI * 329.6 * t));
    }
    std::string error;
    const bool ok = std::string(extension) == "wav"
                        ? sndWriteWav(path.string(), samples, 44100, 2, error)
                        : sndWriteOgg(path.string(), samples, 44100, 2, error);
    return ok ? path.string() : std::string();
}

void streamVoices(benchmark::State& state, const char* extension)
{
    const std::string file = makeFile(extension);
    if (file.empty()) {
        state.SkipWithError("cannot write the voice file");
        return;
    }
    osClockSetManual(true);
    sndSetDriver(SND_DRIVER_PULL, false);
    sndInit();
    if (!sndGetDevice()) {
        state.SkipWithError("no pull device");
        return;
    }
    for (int i = 0; i < kVoices; ++i) {
        sSound* s = sndGetSound(file.c_str(), SND_KIND_MUSIC);
        sndSetVolume(s, 0.5f + 0.03f * float(i));
        sndStart(s, 1);
    }
    std::vector<int16_t> out(kBlockFrames * 2);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        sndGetDevice()->Render(out.data(), kBlockFrames);
        osClockAdvance(kBlockMs);
        sndUpdateStreams(false);
        benchmark::DoNotOptimize(out.data());
    }
    const auto elapsed = std::chrono::steady_clock::now() - start;
    const double ns = std::chrono::duration<double, std::nano>(elapsed).count();
    const double frames = double(state.iterations()) * kBlockFrames;
    state.counters["ns_per_voice_frame"] = ns / (frames * kVoices);
    state.counters["core_pct_16_voices"] = 100.0 * ns / (frames * 1e9 / SND_MIX_RATE);
    sndDone();
    sndSetDriver(SND_DRIVER_SDL, true);
    osClockSetManual(false);
    appDestroySingletons();
    std::filesystem::remove(file);
}

} // namespace

BENCHMARK_CAPTURE(streamVoices, wav_stereo_44100, "wav");
BENCHMARK_CAPTURE(streamVoices, ogg_stereo_44100, "ogg");
