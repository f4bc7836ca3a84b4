// Sub-command pack: the resource pack data.zip of a program folder's data/ folder.
// Entries are stored (no compression), named by their path relative to the program folder
// with "/" separators ("data/menu/uimainmenu.ini"), in byte order of their names; empty
// files and folders get no entry. The pack is written beside the data folder.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/demodata/demodata.h"
#include "tools/demodata/zipOut.h"

namespace fs = std::filesystem;

int demoCommandPack(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: demodata pack <program folder>\n");
        return 2;
    }
    const fs::path root = argv[1];
    std::error_code error;
    if (!fs::is_directory(root / "data", error)) {
        std::fprintf(stderr, "demodata pack: no data folder in %s\n", argv[1]);
        return 1;
    }
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(root / "data", error))
        if (entry.is_regular_file() && entry.file_size() > 0)
            names.push_back(fs::relative(entry.path(), root).generic_string());
    std::sort(names.begin(), names.end());

    const fs::path out = root / "data.zip";
    ZipOut zip(out.string());
    bool written = zip.IsOpen();
    for (const std::string& name : names) {
        std::ifstream in(root / name, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
        written = written && in.is_open() && zip.Add(name, bytes, false);
    }
    written = zip.Close() && written;
    if (!written) {
        std::fprintf(stderr, "demodata pack: cannot write %s\n", out.string().c_str());
        return 1;
    }
    std::printf("demodata pack: %zu files in %s\n", names.size(), out.string().c_str());
    return 0;
}
