// Files the game's test fixtures write into their work folder: the debug switches' test file,
// and levels made from demo level 1's files (BRASK_DATA_DIR: the built demo data folder).
#pragma once

#include "core/util/debugSwitches.h"
#include "engine/config/iniApi.h"
#include "support/tempWorkFolder.h"

#include <filesystem>
#include <fstream>
#include <set>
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

// Demo level 1's map.ini without its opening scene (the witch, her totem and smoke, Ragnar and
// the lazy worker he rouses): the level starts at once with its two Workers, for the cases that
// look at the view, the tips and the level's life cycle rather than at the scene.
inline std::string testDemoLevelOneWithoutScene()
{
    static const std::set<std::string> scene = {"[Witch1]", "[Totem11]", "[EvilSmoke1]",
                                                "[Ragnar1]", "[LazyWorker1]"};
    std::ifstream in(std::string(BRASK_DATA_DIR) + "/maps/1/map.ini", std::ios::binary);
    std::string line, text;
    bool skip = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line[0] == '[')
            skip = scene.count(line.substr(0, line.find(']') + 1)) > 0;
        if (!skip)
            text += line + "\n";
    }
    return text;
}

inline void testWriteLevelOneWithoutScene(TempWorkFolder& work)
{
    work.Write("data/maps/1/map.ini", testDemoLevelOneWithoutScene());
}

// Level 1's map.ini (without its opening scene) with more text at its end as the level's
// map.ini, with level 1's map.bin and balance.ini.
inline void testWriteDemoLevel(TempWorkFolder& work, int level, const std::string& more)
{
    work.Write("data/maps/" + std::to_string(level) + "/map.ini",
               testDemoLevelOneWithoutScene() + "\n" + more);
    for (const char* file : {"map.bin", "balance.ini"})
        testLinkDemoLevelFile(work, level, file);
}
#endif
