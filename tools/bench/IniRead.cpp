// INI reading: parse throughput of a 1 MB UTF-8 file, and a cached integer lookup.
#include "engine/config/gIni.h"
#include "engine/config/iniApi.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// About 1 MB of UTF-8 with a byte-order mark: sections of 50 keys with mixed values.
std::string makeText()
{
    std::string text = "\xEF\xBB\xBF";
    char line[160];
    // The size is checked only between sections, so the text ends with a whole section, a little
    // over 1 MB.
    for (int section = 0; text.size() < (1u << 20); ++section) {
        std::snprintf(line, sizeof(line), "[Section%d]\r\n; comment line\r\n", section);
        text += line;
        for (int key = 0; key < 50; ++key) {
            // The key number modulo 3 picks the value: 0 an image path, 1 Cyrillic text, 2 a bare
            // number. In Section42, key17 has remainder 2 and reads 42 * 50 + 17 = 2117.
            std::snprintf(line, sizeof(line), "key%d = %s%d\r\n", key,
                          key % 3 == 0 ? "data/interface/image_" : key % 3 == 1 ? "Текст " : "",
                          section * 50 + key);
            text += line;
        }
    }
    return text;
}

void ParseUtf8(benchmark::State& state)
{
    const std::string text = makeText();
    for (auto _ : state) {
        // A new object each pass, so no pass parses into sections left by the one before.
        gINI ini("bench-missing.ini");
        ini.LoadFromMemory(text.data(), static_cast<int>(text.size()));
        benchmark::DoNotOptimize(ini.SectionCount());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(text.size()));
}
BENCHMARK(ParseUtf8)->Unit(benchmark::kMillisecond);

void CachedGetInt(benchmark::State& state)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / "brask-bench-ini" / "data" / "interface";
    std::filesystem::create_directories(folder);
    // Binary mode keeps the bytes as built, and the temporary stream closes the file before the
    // first lookup.
    std::ofstream(folder / "layout.ini", std::ios::binary) << makeText();
    const std::filesystem::path previous = std::filesystem::current_path();
    // Two levels up from data/interface is the bench folder, against which the relative path in
    // the lookups resolves.
    std::filesystem::current_path(folder.parent_path().parent_path());
    iniGetInt("data/interface/layout.ini", "Section1", "key1", 0);   // loaded and cached
    for (auto _ : state)
        benchmark::DoNotOptimize(iniGetInt("data/interface/layout.ini", "Section42", "key17", 0));
    iniFreeAll();
    // The working directory is restored first, so that the folder being removed is no longer the
    // current one.
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(folder.parent_path().parent_path());
}
BENCHMARK(CachedGetInt);

} // namespace
