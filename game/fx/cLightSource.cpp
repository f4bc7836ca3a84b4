// The flicker of a light source (see cLightSource.h).
#include "game/fx/cLightSource.h"

#include "core/util/Random.h"

#include <cmath>

// Moves a light's intensity in straight lines between random targets. The timer is created stopped
// and the update does nothing until a first restart; after that each finished drift starts the
// next.
void lightRestartFlicker(cLightSource* light)
{
    if (!light)
        return;
    light->flickerTimer.Stop();
    const float base = light->baseIntensity;
    // The target is drawn before the period; swapping the two draws would change both results for
    // the same stream.
    const int32_t r = Random::Draw(false, "[Random - getPeriod ]:%d");
    const float part = base * 0.3f * static_cast<float>(r) / 32767.0f;
    const int32_t period = Random::getPeriod(300, 1500, false);
    const float target = base - base * 0.15f + part;
    light->from = light->target;
    light->to = target;
    light->intensity = light->from;
    light->step = (light->to - light->from) / static_cast<float>(period);
    light->target = target;
    light->flickerTimer.SetPeriod(period);
    light->flickerTimer.Start(0);
}

void lightUpdateFlicker(cLightSource* light, int32_t dt)
{
    if (!light || light->flickerTimer.IsStopped())
        return;
    light->intensity += static_cast<float>(dt) * light->step;
    if (light->flickerTimer.Update(dt)) {
        // Removes the overshoot of a dt that runs past the period.
        light->intensity = light->to;
        lightRestartFlicker(light);
    }
}
