// The game screen values.
#include "core/util/gameScreen.h"

namespace {

// Keeps the screen values in one static record, which the setter replaces whole and the getters
// read; the side offset is stored as given, not worked out from the width.
struct sGameScreen {
    int width = 1024;
    int height = 768;
    int sideOffset = 0;
};
sGameScreen g_gameScreen;

} // namespace

int gameScreenWidth()
{
    return g_gameScreen.width;
}

int gameScreenHeight()
{
    return g_gameScreen.height;
}

int gameSideOffset()
{
    return g_gameScreen.sideOffset;
}

void gameSetScreenValues(int width, int height, int sideOffset)
{
    g_gameScreen = sGameScreen{width, height, sideOffset};
}
