// Mixer cost per voice per output frame: 32 looping voices rendered through the pull
// device in SDL-sized periods of 1024 frames. The counter ns_per_voice_frame is the
// figure to watch (aim: 10 ns or less, so 32 voices stay under 2% of a core).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "platform/audio/ISoundDevice.h"

namespace {

constexpr int kVoices = 32;
constexpr uint32_t kPeriod = 1024;

struct sVoiceKind {
    uint16_t channels;
    uint32_t rate;
    uint16_t bits;
    uint32_t frequency; // 0: the buffer's own rate
};

void mixVoices(benchmark::State& state, sVoiceKind kind)
{
    ISoundDevice* dev = osCreateSoundDevice(SND_DRIVER_PULL);
    if (!dev) {
        state.SkipWithError("no pull device");
        return;
    }
    std::vector<ISoundBuffer*> buffers;
    const uint32_t align = kind.channels * kind.bits / 8;
    for (int i = 0; i < kVoices; ++i) {
        sSoundBufferDesc desc{SND_BUF_CTRLVOLUME | SND_BUF_CTRLPAN | SND_BUF_CTRLFREQUENCY,
                              44100 * align, osSoundPcmFormat(kind.channels, kind.rate, kind.bits)};
        ISoundBuffer* b = nullptr;
        if (dev->CreateBuffer(desc, &b) != SND_OK) {
            state.SkipWithError("buffer refused");
            break;
        }
        void *p1 = nullptr, *p2 = nullptr;
        uint32_t n1 = 0, n2 = 0;
        b->Lock(0, desc.bufferBytes, &p1, &n1, &p2, &n2);
        for (uint32_t k = 0; k < n1; ++k)
            static_cast<uint8_t*>(p1)[k] = uint8_t(k * 37 + i);
        b->Unlock(p1, n1, p2, n2);
        b->SetVolume(-(i * 50));
        b->SetPan((i % 5 - 2) * 1000);
        if (kind.frequency)
            b->SetFrequency(kind.frequency + i * 10);
        b->Play(SND_PLAY_LOOPING);
        buffers.push_back(b);
    }
    std::vector<int16_t> out(kPeriod * 2);
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        dev->Render(out.data(), kPeriod);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    const auto elapsed = std::chrono::steady_clock::now() - start;
    const double ns = std::chrono::duration<double, std::nano>(elapsed).count();
    const double periods = double(state.iterations());
    state.SetItemsProcessed(int64_t(periods * kVoices * kPeriod));
    state.counters["ns_per_voice_frame"] = ns / (periods * kVoices * kPeriod);
    // Share of one core that mixing 32 voices in real time takes, in percent.
    state.counters["core_pct_32_voices"] = 100.0 * ns / (periods * kPeriod * 1e9 / SND_MIX_RATE);
    for (ISoundBuffer* b : buffers)
        b->Release();
    dev->Release();
}

} // namespace

BENCHMARK_CAPTURE(mixVoices, stereo16_44100, sVoiceKind{2, 44100, 16, 0});
BENCHMARK_CAPTURE(mixVoices, mono16_22050, sVoiceKind{1, 22050, 16, 0});
BENCHMARK_CAPTURE(mixVoices, mono8_11025, sVoiceKind{1, 11025, 8, 0});
BENCHMARK_CAPTURE(mixVoices, stereo16_resampled_48000, sVoiceKind{2, 44100, 16, 48000});
