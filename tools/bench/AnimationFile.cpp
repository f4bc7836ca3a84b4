// The animation registry: every start-up stage over a file of 2,000 records already in memory
// (the stream's buffer), sort included, aim under 1 ms; 2,000 FindIndex lookups, aim under 50
// microseconds.
#include "core/anim/animFile.h"
#include "core/anim/cAnimationManager.h"
#include "core/util/cBinaryStream.h"
#include "core/util/strHash.h"
#include "engine/base/cSingleton.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Builds one animation file of kRecords records and times two things on it: loading it stage by
// stage, and finding records by the hash of their name. WriteFile moves the process into a new
// temporary folder and returns a relative name, so the file opens only while that folder stays
// current. Both benchmarks fill the global manager, so they reset it before loading and again at
// the end.
constexpr int kRecords = 2000;

// Writes the low byte first: 2000 is 0x7D0 and becomes D0 07 00 00. The unsigned cast keeps sign
// bits out of the shift.
void BenchPutInt(std::string& out, int32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>(static_cast<uint32_t>(v) >> (8 * i)));
}

// The length takes one byte, so a text may have at most 255 characters. It doesn't count the
// closing zero, and an empty text is the length byte alone.
void BenchPutString(std::string& out, const std::string& text)
{
    out.push_back(static_cast<char>(text.size()));
    if (!text.empty())
        out += text + std::string(1, '\0');
}

std::string RecordName(int i)
{
    return "Animation_Record_" + std::to_string(i);
}

// A file of kRecords records in a temporary folder made the game folder; its path.
const char* WriteFile()
{
    static bool written = false;
    if (!written) {
        // mkdtemp writes the final name over the X's, so this must be a writable array.
        char pattern[] = "/tmp/bench-animations-XXXXXX";
        if (!mkdtemp(pattern) || chdir(pattern) != 0)
            std::abort();
        std::string bytes;
        BenchPutInt(bytes, kRecords);
        for (int i = 0; i < kRecords; ++i) {
            BenchPutString(bytes, RecordName(i));
            BenchPutString(bytes, i % 4 == 0 ? "always" : "skin1");
            BenchPutString(bytes, "data/anim/" + RecordName(i) + ".png");
            BenchPutString(bytes, "");
            BenchPutInt(bytes, 1000);
            // The explicit length keeps the embedded zeros; without it the string would end after
            // the first byte.
            bytes += std::string("\x04\0\0\0\x01\0\x01\0", 8);
        }
        std::ofstream("animations.bin", std::ios::binary) << bytes;
        written = true;
    }
    return "animations.bin";
}

void LoadAllStages(benchmark::State& state)
{
    const char* path = WriteFile();
    Core::cBinaryStream stream;
    for (auto _ : state) {
        // Resetting and reopening are kept out of the time. Each pass needs both, since the one
        // before has filled the manager and read through the stream.
        state.PauseTiming();
        Core::gAnimationManager.Reset();
        if (!stream.Open(path))
            std::abort();
        state.ResumeTiming();
        const int32_t n = stream.ReadInt();
        for (int stage = 1; stage <= Core::animFileStageCount(n); ++stage)
            if (Core::animLoadFileStage(stream, n, stage, Core::gAnimationManager))
                break;
        benchmark::DoNotOptimize(Core::gAnimationManager.Count());
    }
    // A load that stopped early would look fast, so the count is checked once the timing is over.
    if (Core::gAnimationManager.Count() != kRecords)
        state.SkipWithError("records missing");
    Core::gAnimationManager.Reset();
    appDestroySingletons();
}
BENCHMARK(LoadAllStages)->Unit(benchmark::kMicrosecond);

void FindIndex(benchmark::State& state)
{
    const char* path = WriteFile();
    Core::gAnimationManager.Reset();
    Core::cBinaryStream stream;
    if (!stream.Open(path))
        std::abort();
    const int32_t n = stream.ReadInt();
    for (int stage = 1; stage <= Core::animFileStageCount(n); ++stage)
        if (Core::animLoadFileStage(stream, n, stage, Core::gAnimationManager))
            break;
    std::vector<uint32_t> ids;
    // 7919 shares no factor with 2000, so each record comes up exactly once but in scattered
    // order: 0, 1919, 1838 and so on. Hashing here leaves only the lookups in the timed loop.
    for (int i = 0; i < kRecords; ++i)
        ids.push_back(strHashSafe(RecordName((i * 7919) % kRecords).c_str()));
    for (auto _ : state) {
        int32_t sum = 0;
        for (uint32_t id : ids)
            sum += Core::gAnimationManager.FindIndex(id);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kRecords);
    Core::gAnimationManager.Reset();
    appDestroySingletons();
}
BENCHMARK(FindIndex)->Unit(benchmark::kMicrosecond);

} // namespace
