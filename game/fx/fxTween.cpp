// The linear tween of the effects (see fxTween.h).
#include "game/fx/fxTween.h"

namespace Fx {

// Moves a value by a fixed step per millisecond, with the timer deciding when the run ends. From 0
// to 30 over 5000 ms the step is 0.006, so a dt of 100 adds 0.6.
void sTween::Run(float start, float end, int32_t length)
{
    from = start;
    to = end;
    value = start;
    if (length < 1) {
        step = 0.0f;
        value = end;
        timer.Stop();
        return;
    }
    step = (end - start) / static_cast<float>(length);
    timer.SetPeriod(length);
    timer.Restart();
}

bool sTween::Update(int32_t dt)
{
    if (!IsRunning())
        return false;
    value += static_cast<float>(dt) * step;
    if (!timer.Update(dt))
        return false;
    // Removes the rounding error of the added steps and any overshoot from a last dt longer than
    // the time left.
    value = to;
    return true;
}

} // namespace Fx
