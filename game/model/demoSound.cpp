/*
 * Initialises sound before loading both scripts, then asks for the menu music.
 */
#include "game/model/demoSound.h"

#include "engine/sound/sndApi.h"

void demoSoundStart()
{
    sndInit();
    sndLoadScript("data/snd/sounds.ini");
    sndLoadScript("data/snd/music.ini");
    sndPlayMusic("menu", 0, 1, nullptr);
}
