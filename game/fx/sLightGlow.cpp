// The glow of the lights (see sLightGlow.h).
#include "game/fx/sLightGlow.h"

#include "core/util/Random.h"

// Keeps the glow as a base and a signed step, and Value interpolates between them by the timer's
// progress. With base 220 and step -40, halfway through the period gives 200.
void sLightGlow::Restart()
{
    timer.SetPeriod(Random::getPeriod(200, 500, false));
    timer.Restart();
    base = Random::getPeriod(200, 255, false);
    step = Random::getPeriod(164, 199, false) - base;
}

void sLightGlow::Update(int32_t dt)
{
    if (!timer.Update(dt))
        return;
    // The base takes over the level just reached, so the glow does not jump between periods. From
    // base 230 and step -50 it becomes 180, which is not above 200, so the next target is a bright
    // one.
    base += step;
    timer.SetPeriod(Random::getPeriod(1200, 2500, false));
    timer.Restart();
    const int32_t target =
        base > 200 ? Random::getPeriod(164, 199, false) : Random::getPeriod(245, 255, false);
    step = target - base;
}

float sLightGlow::Value() const
{
    if (timer.period == 0)
        return static_cast<float>(base);
    return static_cast<float>(step) * (static_cast<float>(timer.value) /
                                       static_cast<float>(timer.period)) +
           static_cast<float>(base);
}
