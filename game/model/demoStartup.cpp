/*
 * Turns a start-up stage number into loading the demo screen or starting the menu music.
 */
#include "game/model/demoStartup.h"

#include "engine/sound/sndApi.h"
#include "game/model/demoScreen.h"

void demoStartupStage(int stage)
{
    switch (stage) {
    case kDemoStageScreen:
        demoScreenLoad();
        break;
    case kDemoStageMusic:
        sndPlayMusic("menu", 0, 1, nullptr);
        break;
    default:
        break;
    }
}
