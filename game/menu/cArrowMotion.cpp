// The scroll arrows' slide and bob.
#include "game/menu/cArrowMotion.h"

#include <cmath>
#include <numbers>

namespace Menu {

namespace {

// Computes the offset of a scroll arrow that slides in, bobs while shown and slides out again.
// Show and Hide start a slide, Update moves to the next state when a phase ends, and GetOffset
// reads the position.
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
    if (state == ArrowState::SlidingIn || state == ArrowState::Shown)
        return;
    // A slide that is turned round starts from the phase reached, so the arrow does not jump, and
    // takes the timer's value as its duration.
    if (state == ArrowState::SlidingOut)
        Run(phase, phase.timer.value, phase.current, kHalfPi);
    else
        Run(phase, kSlideMs, 0.0f, kHalfPi);
    state = ArrowState::SlidingIn;
    amplitude = kSlide;
}

void cArrowMotion::Hide()
{
    if (state == ArrowState::Hidden || state == ArrowState::SlidingOut)
        return;
    if (state == ArrowState::SlidingIn)
        Run(phase, phase.timer.value, phase.current, 0.0f);
    else
        Run(phase, kSlideMs, kHalfPi, 0.0f);
    state = ArrowState::SlidingOut;
    amplitude = kSlide;
}

void cArrowMotion::Update(int dt)
{
    if (!phase.UpdateOnce(dt))
        return;
    if (state == ArrowState::SlidingOut) {
        state = ArrowState::Hidden;
    } else if (state == ArrowState::SlidingIn) {
        state = ArrowState::Shown;
        // The offset stays continuous here: the slide ends at sin(pi/2) x 106 = 106 and the bob
        // starts at 0 x 5 + 106.
        amplitude = kBob;
        Run(phase, kBobMs, 0.0f, 2.0f * std::numbers::pi_v<float>);
    } else if (state == ArrowState::Shown) {
        Run(phase, kBobMs, 0.0f, 2.0f * std::numbers::pi_v<float>);
    }
}

float cArrowMotion::GetOffset() const
{
    // While shown the result lies between 101 and 111.
    return std::sin(phase.current) * amplitude + (state == ArrowState::Shown ? kSlide : 0.0f);
}

} // namespace Menu
