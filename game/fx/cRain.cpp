// Rain: the shower with the looping sound "Rain" (see cWeather.h).
#include "engine/sound/sndApi.h"
#include "game/fx/cWeather.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/gameEvents.h"

namespace Fx {

// Adds a sound and two game events to the shower. The sound is fetched at the first start, follows
// the shower's tint in volume at each animation step, and is kept until OnShowerGone releases it;
// stopping only posts the event.
cRain::cRain() : cShower("Rain", 0.2f, 0x000000u, 10000) {}

cRain::~cRain()
{
    OnShowerGone();
}

void cRain::OnShowerStarted(int32_t length)
{
    (void)length;
    if (!sound)
        sound = sndGetSound("Rain", SND_KIND_SOUND);
    if (sound && !sndIsPlaying(sound))
        sndStart(sound, 1);
    gamePostEvent(GameEvent::RainStarts);
}

void cRain::OnShowerStopped()
{
    gamePostEvent(GameEvent::RainStops);
}

void cRain::OnShowerGone()
{
    if (!sound)
        return;
    sndStop(sound);
    sndRelease(sound);
    // Cleared so that the destructor's call does nothing after an earlier release.
    sound = nullptr;
}

void cRain::OnLevelLoaded()
{
    cShower::OnLevelLoaded();
    SetHidden(true);
}

bool cRain::UpdateAnimation(int dt)
{
    const bool fired = cShower::UpdateAnimation(dt);
    // The volume is the tint's share of full darkness: 60 of 120 gives 0.5. Zero darkness would
    // divide by zero.
    if (sound && darkOpacity != 0)
        sndSetVolume(sound, tint.value / static_cast<float>(darkOpacity));
    return fired;
}

void cRain::Draw(const Map::sDrawContext* context)
{
    if (IsHidden())
        return;
    cShower::Draw(context);
}

} // namespace Fx
