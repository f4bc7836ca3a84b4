// Effects over the particle library: 20 effects of 500 live particles each (10,000 in all)
// updated by one 25 ms step, and the creation of an effect of a loaded file with its heap
// allocations counted (malloc and operator new are wrapped at the link, see CMakeLists.txt).
#include "benchSwarm.h"

#include "core/fx/cSimplePyro.h"
#include "core/fx/fxRegistry.h"
#include "engine/app/appVersion.h"
#include "engine/graphics/pyroLibrary.h"
#include "particles/cEmitterInstance.h"
#include "particles/cParticleLibrary.h"
#include "particles/particleFormat.h"
#include "platform/os/osMessageBox.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kEffects = 20;
constexpr int kParticlesPerEffect = 500;

bool g_countAllocations = false;
long g_allocations = 0;

} // namespace

extern "C" {
void* __real_malloc(size_t);
void* __wrap_malloc(size_t size)
{
    if (g_countAllocations)
        ++g_allocations;
    return __real_malloc(size);
}
void* __real__Znwm(size_t);
void* __wrap__Znwm(size_t size)
{
    if (g_countAllocations)
        ++g_allocations;
    return __real__Znwm(size);
}
}

namespace {

using namespace PyroParticles;

// The registry with one effect "Swarm" of a file written into a fresh folder, read by the
// library linked in; the folder is the working folder.
class cBenchEffects {
public:
    cBenchEffects()
    {
        osSetMessageBoxHook([](const std::string&, const std::string&, unsigned) { return OS_IDOK; });
        appBraskEngineInit(BRASKENGINE_VERSION);
        m_folder = std::filesystem::temp_directory_path() / "brask-bench-particles";
        std::filesystem::create_directories(m_folder);
        std::filesystem::current_path(m_folder);
        const std::vector<uint8_t> bytes = benchSwarmFile(kParticlesPerEffect, 100);
        std::ofstream("swarm.ptc", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        FxManager::LoadPyroEffects(); // no module beside the benchmark: the library below
        gPyroLibrary = &m_library;
        FxManager::AddParticleDesc("Swarm", "swarm.ptc");
        FxManager::GetParticleFile("Swarm");
    }
    ~cBenchEffects()
    {
        std::error_code error;
        std::filesystem::current_path(m_folder.parent_path(), error);
        std::filesystem::remove_all(m_folder, error);
    }

private:
    cParticleLibrary m_library;
    std::filesystem::path m_folder;
};

cBenchEffects& Effects()
{
    static cBenchEffects* effects = new cBenchEffects(); // the library's files stay loaded
    return *effects;
}

void BM_EffectsStep(benchmark::State& state)
{
    Effects();
    std::vector<FxManager::cSimplePyro*> effects;
    for (int i = 0; i < kEffects; ++i) {
        effects.push_back(new FxManager::cSimplePyro("Swarm"));
        effects.back()->SetPlayOnce(false);
        effects.back()->SetPosition(float(50 * i), 384);
        effects.back()->Start();
        effects.back()->Update(25);
    }
    for (auto _ : state)
        for (FxManager::cSimplePyro* fx : effects)
            fx->Update(25);
    long live = 0;
    for (FxManager::cSimplePyro* fx : effects) {
        live += static_cast<cEmitterInstance*>(fx->GetInstance(0))->LiveCount();
        fx->Delete();
    }
    state.counters["live"] = double(live);
}
BENCHMARK(BM_EffectsStep)->Unit(benchmark::kMicrosecond);

void BM_EffectCreate(benchmark::State& state)
{
    Effects();
    double allocations = 0;
    for (auto _ : state) {
        g_allocations = 0;
        g_countAllocations = true;
        FxManager::cSimplePyro* fx = new FxManager::cSimplePyro("Swarm");
        g_countAllocations = false;
        allocations = double(g_allocations);
        fx->Delete();
    }
    state.counters["allocations"] = allocations;
}
BENCHMARK(BM_EffectCreate)->Unit(benchmark::kMicrosecond);

} // namespace
