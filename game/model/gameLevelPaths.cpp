// The level's file paths.
#include "game/model/gameLevel.h"

#include "engine/base/strText.h"

namespace {

constexpr int kLevelPathSize = 64;
constexpr int kFirstTestLevel = 100;

// root + level + "/" + name into the buffer; the buffer.
const char* levelPathInto(char* buffer, const char* root, int level, const char* name)
{
    strPrintf(buffer, kLevelPathSize, "%s%d/%s", root, level, name);
    return buffer;
}

const char* levelRoot(int level)
{
    return level >= kFirstTestLevel ? "dataTest/maps/" : "data/maps/";
}

} // namespace

const char* gameLevelTaskPath(int level)
{
    static char path[kLevelPathSize];
    return levelPathInto(path, levelRoot(level), level, "task.ini");
}

const char* gameLevelBalancePath(int level)
{
    static char path[kLevelPathSize];
    return levelPathInto(path, levelRoot(level), level, "balance.ini");
}

const char* gameLevelTestPath(int level)
{
    static char path[kLevelPathSize];
    return levelPathInto(path, levelRoot(level), level, "test.ini");
}

// A buffer for each file, so that both paths can be passed to one call.
const char* gameLevelMapPath(int level, bool binary)
{
    static char iniPath[kLevelPathSize];
    static char binPath[kLevelPathSize];
    return binary ? levelPathInto(binPath, levelRoot(level), level, "map.bin")
                  : levelPathInto(iniPath, levelRoot(level), level, "map.ini");
}

const char* gameLevelSoundsPath(int level)
{
    static char path[kLevelPathSize];
    return levelPathInto(path, "data/maps/", level, "sounds.ini");
}
