// 10,000 live particles: one simulation step of 25 ms (advance and simulate), and one frame of
// them drawn through the adaptors into the recorder device (the library's vertices, the
// adaptor's quads, the batch and the recorder's log); the draw counter is the device draws of
// that frame.
#include "benchSwarm.h"

#include "engine/app/appVersion.h"
#include "engine/graphics/CPyroGraphics.h"
#include "engine/graphics/grDevice.h"
#include "particles/cEmitterInstance.h"
#include "particles/cParticleLibrary.h"
#include "particles/particleFormat.h"
#include "platform/render/recorder/rdRecorder.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace PyroParticles;

constexpr int kParticles = 10000;

// A reader over bytes.
class cBenchReader final : public IPyroFileIO {
public:
    // Takes the bytes over, so a temporary vector can be passed in.
    explicit cBenchReader(std::vector<uint8_t> bytes) : m_bytes(std::move(bytes)) {}
    int Read(void* buffer, int size) override
    {
        // A read past the end is cut short: with 10 bytes and the position at 8, asking for 4
        // copies 2 and returns 2; at the end it returns 0.
        const int n = std::min(size, int(m_bytes.size()) - m_at);
        std::copy_n(m_bytes.data() + m_at, n, static_cast<uint8_t*>(buffer));
        m_at += n;
        return n;
    }
    int Write(const void*, int) override { return 0; }
    int Seek(int offset, int origin) override
    {
        // Origin 0 counts from the start and 1 from the current position; any other counts back
        // from the end, so offset 10 in 100 bytes gives 90. The result is not clamped.
        m_at = origin == 0 ? offset : origin == 1 ? m_at + offset : int(m_bytes.size()) - offset;
        return 1;
    }
    int Tell() override { return m_at; }

private:
    std::vector<uint8_t> m_bytes;
    int m_at = 0;
};

// A file of one emitter whose single burst makes kParticles long-lived, moving, turning ones.
IParticleFile* LoadSwarm(cParticleLibrary& library)
{
    // The reader lives only until this function returns, so FinishLoading is called here while it
    // still exists. A failed load returns null, which both benchmarks test.
    cBenchReader reader(benchSwarmFile(kParticles, 200));
    IParticleFile* file = library.LoadPyroFile(&reader);
    if (file)
        file->FinishLoading();
    return file;
}

void BM_ParticleStep(benchmark::State& state)
{
    cParticleLibrary library;
    IParticleFile* file = LoadSwarm(library);
    IEmitterInstance* instance = file ? file->CreateInstance("Swarm") : nullptr;
    if (!instance) {
        state.SkipWithError("no instance");
        return;
    }
    // An untimed call with a zero step at time 0, made before the clock in the loop starts to
    // move.
    instance->Simulate(0, 0, 512, 384, 0, true);
    float time = 0;
    for (auto _ : state) {
        // The running time and the step are in seconds and grow together: 40 passes make one
        // second. Advance and Simulate must get the same time.
        time += 0.025f;
        instance->Advance(time, 0.025f);
        instance->Simulate(time, 0.025f, 512, 384, 0, true);
    }
    // Read after the loop, it shows how many of the 10,000 particles were still alive at the end,
    // and so whether the timed steps carried the full load.
    state.counters["live"] = double(static_cast<cEmitterInstance*>(instance)->LiveCount());
    instance->Destroy(1);
    file->Release(1);
}
BENCHMARK(BM_ParticleStep)->Unit(benchmark::kMicrosecond);

void BM_ParticleDraw(benchmark::State& state)
{
    appBraskEngineInit(BRASKENGINE_VERSION);
    cRenderCallLog log;
    // The recorder is chosen before grInit, so that the device opened there is the recording one.
    rdUseRecorder(&log);
    int window = 0;
    if (grInit(1024, 768, 32, 0, 0, &window) != GR_INIT_OK) {
        state.SkipWithError("no device");
        return;
    }
    CPyroGraphics device;
    cParticleLibrary library;
    library.SetDevice(&device, 0);
    IParticleFile* file = LoadSwarm(library);
    IEmitterInstance* instance = file ? file->CreateInstance("Swarm") : nullptr;
    if (!instance) {
        state.SkipWithError("no instance");
        return;
    }
    instance->Simulate(0, 0, 512, 384, 0, true);
    // One second in a single step before timing. The loop never advances the instance, so every
    // pass draws the same particles.
    instance->Advance(1, 1);
    double draws = 0;
    for (auto _ : state) {
        // Emptied for each frame, so the log does not grow with the passes and the count below
        // covers one frame.
        log.Clear();
        grBeginScene();
        instance->Render();
        grEndScene();
        // Indexed and plain draws are added up; the value of the last pass is the one reported.
        draws = double(log.Find("DrawIndexedPrimitive").size() + log.Find("DrawPrimitive").size());
    }
    state.counters["draws"] = draws;
    state.SetItemsProcessed(state.iterations() * kParticles);
    // Taken down in reverse: the instance before its file, the library let go of the device before
    // grDone, and the recorder unhooked while its log still exists.
    instance->Destroy(1);
    file->Release(1);
    library.SetDevice(nullptr, 0);
    grDone(false);
    rdUseRecorder(nullptr);
}
BENCHMARK(BM_ParticleDraw)->Unit(benchmark::kMicrosecond);

} // namespace
