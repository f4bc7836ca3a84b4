// Resource pack: indexing a pack of 10,000 stored entries (beside minizip's own walk over
// the same pack: every entry's name and information), and opening and reading one entry of
// it in place.
#include "engine/files/cFileBase.h"
#include "engine/files/cZipReader.h"

#include <benchmark/benchmark.h>
#include <minizip/unzip.h>
#include <minizip/zip.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

constexpr int kEntries = 10000;

// A pack of kEntries stored files of 200 bytes in 100 folders, made once.
const std::string& packPath()
{
    static const std::string path = [] {
        const std::filesystem::path file =
            std::filesystem::temp_directory_path() / "brask-bench-pack.zip";
        zipFile zip = zipOpen64(file.c_str(), APPEND_STATUS_CREATE);
        const std::string bytes(200, 'p');
        char name[64];
        for (int i = 0; i < kEntries; ++i) {
            std::snprintf(name, sizeof(name), "data/Folder%02d/File%05d.ini", i % 100, i);
            zip_fileinfo info = {};
            zipOpenNewFileInZip64(zip, name, &info, nullptr, 0, nullptr, 0, nullptr, 0, 0, 0);
            zipWriteInFileInZip(zip, bytes.data(), static_cast<unsigned>(bytes.size()));
            zipCloseFileInZip(zip);
        }
        zipClose(zip, nullptr);
        return file.string();
    }();
    return path;
}

void IndexPack(benchmark::State& state)
{
    const std::string& path = packPath();
    for (auto _ : state) {
        cZipReader reader;
        reader.Open(path.c_str(), 0, 0);
        if (reader.EntryCount() != kEntries)
            state.SkipWithError("pack not indexed");
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kEntries);
}
BENCHMARK(IndexPack)->Unit(benchmark::kMillisecond);

// What minizip does for the same pack with its own file functions: go through the central
// directory and read every entry's information and name.
void MinizipWalk(benchmark::State& state)
{
    const std::string& path = packPath();
    char name[256];
    for (auto _ : state) {
        unzFile zip = unzOpen64(path.c_str());
        int count = 0;
        for (int status = unzGoToFirstFile(zip); status == UNZ_OK; status = unzGoToNextFile(zip)) {
            unz_file_info64 info;
            if (unzGetCurrentFileInfo64(zip, &info, name, sizeof(name), nullptr, 0, nullptr, 0) ==
                    UNZ_OK &&
                info.uncompressed_size != 0)
                ++count;
        }
        unzClose(zip);
        if (count != kEntries)
            state.SkipWithError("pack not walked");
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kEntries);
}
BENCHMARK(MinizipWalk)->Unit(benchmark::kMillisecond);

void OpenAndReadEntry(benchmark::State& state)
{
    cZipReader reader;
    reader.Open(packPath().c_str(), 0, 0);
    char buffer[200];
    for (auto _ : state) {
        cFileBase* file = reader.OpenEntry("data\\folder42\\file04242.ini");
        benchmark::DoNotOptimize(file->Read(buffer, sizeof(buffer)));
        file->Release();
    }
}
BENCHMARK(OpenAndReadEntry);

} // namespace
