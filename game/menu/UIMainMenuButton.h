// Menu::UIMainMenuButton ("menuButton"): a main-menu button whose look is a node animation
// scrubbed by a small machine. Idle loops 0..0.5 s, pressed holds at 0.6 s, active loops
// 0.7..5.5 s; the moves between them play the animation forwards or backwards to a target.
//
// Button states: 0 idle, 1 going to pressed, 2 pressed, 3 and 4 going active, 5 active,
// 6 going idle.
#pragma once

#include "engine/ui/UIWndSprite.h"

#include <cstdint>

class N_Animation;

namespace Menu {

constexpr int kMainMenuButtonPathBytes = 100; // "anim" and "animationDirectory": 99 characters

enum : int32_t {
    MenuButtonIdle = 0,
    MenuButtonToPressed = 1,
    MenuButtonPressed = 2,
    MenuButtonReleased = 3,
    MenuButtonToActive = 4,
    MenuButtonActive = 5,
    MenuButtonToIdle = 6,
};

class UIMainMenuButton : public UIWndSprite {
public:
    UIMainMenuButton() = default;
    ~UIMainMenuButton() override;
    UIMainMenuButton(const UIMainMenuButton&) = delete;
    UIMainMenuButton& operator=(const UIMainMenuButton&) = delete;

    // The sprite window's keys; "anim" and "animationDirectory" copied as plain text (cut to 99
    // characters); a non-empty "anim" loads the animation (its tree flagged 1) and the window
    // takes its size at time 0.
    void LoadFromIni(const char* file, const char* section, bool reload) override;
    int OnPress(int code, int point) override;   // accepted by the base: plays towards 0.6
    int OnRelease(int code, int point) override; // plays on towards 0.7, then the base release
    void OnFocusChanged() override;              // state 2 gained, state 1 lost
    int Update(int ms) override;                 // time moves; a reached target moves the state
    int Draw() override; // the animation at the window's centre, then the sprite window

    N_Animation* animation = nullptr;
    char anim[kMainMenuButtonPathBytes] = {};
    char animationDirectory[kMainMenuButtonPathBytes] = {};
    int32_t buttonState = MenuButtonIdle;
    float time = 0.0f;   // seconds into the animation
    float speed = 1.0f;  // seconds of animation per second: 1, -1 or 0
    float target = 0.5f; // seconds
    float after = 0.0f;  // the time taken when the target is reached

private:
    void Go(int32_t state, float newSpeed, float newTarget);
};

} // namespace Menu
