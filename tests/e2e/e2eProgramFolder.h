// The program folder of an in-process e2e run: fresh user folders (XDG data, cache and runtime
// below root, set in the environment), the source game.ini, the built data linked in but its
// test.ini, and a data/test.ini of [main] and the given lines.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

inline void e2eMakeProgramFolder(const std::filesystem::path& root, const std::string& testIni)
{
    namespace fs = std::filesystem;
    for (const char* folder : {"user-data", "user-cache", "user-run"})
        fs::create_directories(root / folder);
    setenv("XDG_DATA_HOME", (root / "user-data").c_str(), 1);
    setenv("XDG_CACHE_HOME", (root / "user-cache").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (root / "user-run").c_str(), 1);
    fs::copy_file(fs::path(BRASK_SOURCE_DIR) / "game.ini", root / "game.ini");
    fs::create_directories(root / "data");
    for (const fs::directory_entry& entry : fs::directory_iterator(BRASK_DATA_DIR))
        if (entry.path().filename() != "test.ini")
            fs::create_symlink(entry.path(), root / "data" / entry.path().filename());
    std::ofstream(root / "data" / "test.ini") << "[main]\n" << testIni;
}
