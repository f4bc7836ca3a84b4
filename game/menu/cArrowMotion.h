// Menu::cArrowMotion: the motion of one scroll arrow of the level map: a 300 ms slide in or out
// (a phase from 0 to pi/2, amplitude 106) and, once in, a 2000 ms bob of amplitude 5 on top of
// 106.
#pragma once

#include "core/util/cTimedValue.h"

#include <cstdint>

namespace Menu {

enum class ArrowState : int32_t { Hidden = 0, SlidingIn = 1, Shown = 2, SlidingOut = 3 };

class cArrowMotion {
public:
    void Show();
    void Hide();
    void Update(int dt);
    float GetOffset() const; // sin(phase) x amplitude, plus 106 while shown

    Core::cTimedValue phase;
    float amplitude = 0.0f;
    ArrowState state = ArrowState::Hidden;
};

} // namespace Menu
