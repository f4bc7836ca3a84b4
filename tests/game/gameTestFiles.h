// Files the game's test fixtures write into their work folder: the debug switches' test file,
// and levels made from demo level 1's files (BRASK_DATA_DIR: the built demo data folder).
#pragma once

#include "core/util/debugSwitches.h"
#include "engine/config/iniApi.h"
#include "support/tempWorkFolder.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// Writes [main] lines into "data/test.ini" and reads the switches from it.
inline void testSetSwitches(TempWorkFolder& work, const std::string& lines)
{
    work.Write("data/test.ini", "[main]\n" + lines);
    iniFreeAll();
    gameReadDebugSwitches(nullptr);
}

#ifdef BRASK_DATA_DIR
// The demo level's file linked as the level's data/maps/<level>/<file>.
inline void testLinkDemoLevelFile(TempWorkFolder& work, int level, const char* file,
                                  int demoLevel = 1)
{
    namespace fs = std::filesystem;
    const fs::path target = work.Path() / "data/maps" / std::to_string(level) / file;
    fs::create_directories(target.parent_path());
    fs::create_symlink(fs::path(BRASK_DATA_DIR) / "maps" / std::to_string(demoLevel) / file,
                       target);
}

// Level 1's map.ini with more text at its end as the level's map.ini, with level 1's map.bin
// and balance.ini.
inline void testWriteDemoLevel(TempWorkFolder& work, int level, const std::string& more)
{
    std::ifstream in(std::string(BRASK_DATA_DIR) + "/maps/1/map.ini", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    work.Write("data/maps/" + std::to_string(level) + "/map.ini", text.str() + "\n" + more);
    for (const char* file : {"map.bin", "balance.ini"})
        testLinkDemoLevelFile(work, level, file);
}
#endif
