// Menu::UIWin: the screen shown once the last level is won. The fireworks show runs from the
// end of its fade-in, the worker cheers ("WorkerJoy") one, two and three seconds after it; no
// press counts during the first ten seconds, then any key or click stops the fireworks and
// fades out, and the next update opens the main menu with the high-score table.
#pragma once

#include "core/ui/UIMenuWithFade.h"
#include "core/util/cTimer.h"

#include <cstdint>

namespace Menu {

class UIWin : public Core::UIMenuWithFade {
public:
    // The fading screen, "Fire" (moved with the screen) and "Back" (not moved), the 10000 ms
    // lock; on a 1024 screen the whole screen 171 left; the veil over the whole game screen.
    void Load(const char* file, const char* section) override;
    void OnShown() override;                   // shown; the lock and joy timers; the fireworks
    int OnPress(int code, int point) override; // once shown and unlocked: the fade-out
    // Closed: the main menu with the table, 1. Else the lock, the fireworks (seconds), the joy
    // sounds, then the base.
    int Update(int ms) override;
    int Draw() override;      // the window and children, then the fireworks
    void OnClosed() override; // closed

    Core::cTimer lockTimer;
    int32_t closed = 0;
    int32_t joyCount = 0;
    Core::cTimer joyTimer;
};

} // namespace Menu
