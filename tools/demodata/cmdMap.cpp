// Sub-command map: the tail of a level's map.bin from its walk and fog grids.
#include "tools/demodata/demodata.h"
#include "tools/demodata/mapDescription.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// Reads the walk and fog texts whole, has mapBinBytes turn them into one byte string, and writes
// that to the path in the third argument. The output is opened only after the conversion has
// succeeded, so bad input leaves an existing file untouched.
bool mapReadFile(const char* path, std::string& text)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

} // namespace

int demoCommandMap(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: demodata map <walk.txt> <fog.txt> <out>\n");
        return 2;
    }
    std::string walk, fog;
    for (int i = 1; i <= 2; ++i)
        if (!mapReadFile(argv[i], i == 1 ? walk : fog)) {
            std::fprintf(stderr, "demodata map: cannot read %s\n", argv[i]);
            return 1;
        }
    std::string bytes, error;
    if (!mapBinBytes(walk, fog, bytes, error)) {
        std::fprintf(stderr, "demodata map: %s\n", error.c_str());
        return 1;
    }
    const std::filesystem::path out = argv[3];
    // The error code is not tested here: a folder that could not be made shows up as a failed open
    // below.
    std::error_code ec;
    if (out.has_parent_path())
        std::filesystem::create_directories(out.parent_path(), ec);
    std::ofstream file(out, std::ios::binary);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so the test that follows also catches late write errors.
    file.close();
    if (!file) {
        std::fprintf(stderr, "demodata map: cannot write %s\n", argv[3]);
        return 1;
    }
    std::printf("demodata map: %zu bytes in %s\n", bytes.size(), argv[3]);
    return 0;
}
