// The scroll arrows' slide and bob.
#include "game/menu/cArrowMotion.h"

#include <cmath>
#include <numbers>

namespace Menu {

namespace {

constexpr float kHalfPi = std::numbers::pi_v<float> / 2.0f;
constexpr float kSlide = 106.0f;
constexpr float kBob = 5.0f;
constexpr int kSlideMs = 300;
constexpr int kBobMs = 2000;

void Run(Core::cTimedValue& value, int ms, float from, float to)
{
    value.Setup(ms, from, to);
    value.timer.Restart();
}

} // namespace

void cArrowMotion::Show()
{
    if (state == 1 || state == 2)
        return;
    if (state == 3)
        Run(phase, phase.timer.value, phase.current, kHalfPi);
    else
        Run(phase, kSlideMs, 0.0f, kHalfPi);
    state = 1;
    amplitude = kSlide;
}

void cArrowMotion::Hide()
{
    if (state == 0 || state == 3)
        return;
    if (state == 1)
        Run(phase, phase.timer.value, phase.current, 0.0f);
    else
        Run(phase, kSlideMs, kHalfPi, 0.0f);
    state = 3;
    amplitude = kSlide;
}

void cArrowMotion::Update(int dt)
{
    if (!phase.UpdateOnce(dt))
        return;
    if (state == 3) {
        state = 0;
    } else if (state == 1) {
        state = 2;
        amplitude = kBob;
        Run(phase, kBobMs, 0.0f, 2.0f * std::numbers::pi_v<float>);
    } else if (state == 2) {
        Run(phase, kBobMs, 0.0f, 2.0f * std::numbers::pi_v<float>);
    }
}

float cArrowMotion::GetOffset() const
{
    return std::sin(phase.current) * amplitude + (state == 2 ? kSlide : 0.0f);
}

} // namespace Menu
