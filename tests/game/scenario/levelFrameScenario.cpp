// Demo levels in mid-play on the gl device.
#include "levelFrameScenario.h"

#include "game/model/cGameModel.h"

bool LevelFrameScenario::MidPlay(int demoLevel)
{
    if (!LoadLevel(demoLevel) || !StartPlay())
        return false;
    // The food and the gold of each level; a tip may hold one of them back.
    const char* const targets[2][2] = {{"Food1", "GoldBag1"}, {"Bush45", "GoldBag2"}};
    for (const char* name : targets[demoLevel == 1 ? 0 : 1])
        Click(name);
    Run(3000);
    return gGameModel && gGameModel->state == Game::ModelState::Playing;
}
