#include "game/model/demoStartup.h"

#include "engine/sound/sndApi.h"
#include "game/model/demoScreen.h"

void demoStartupStages()
{
    sndLoadScript("data/snd/sounds.ini");
    sndLoadScript("data/snd/music.ini");
    demoScreenLoad();
    sndPlayMusic("menu", 0, 1, nullptr);
}
