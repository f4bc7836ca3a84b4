// Core::UINewAnimSwitch ("newAnimBtn"): a button whose every look is a play track of its node
// animation. Looks: 0 waiting before appearing (beforeAppearPeriod, no track), 1 "appear",
// 2 "normal", 3 "press_begin", 4 "press", 5 "press_end", 6 "hover_begin", 7 "hover",
// 8 "hover_end", 9 "disappear", 10 "ignore"; the steady looks 2, 4, 7 and 10 loop with fresh
// random variations. With statesCount above 1 the button is a switch: each click advances the
// switch state (kept in the window's focus field) and the track names take the prefix
// "<switch state + 1>_". A missing track falls back to another look's track, or the look
// freezes on what was shown; "disappear" without a track fades the button out over 0.2 s.
//
// Draws the animation at (animX, animY), screen positions that follow MoveBy, then its sprite
// part. Its type name is "sprite".
#pragma once

#include "core/ui/uiNewAnimPart.h"
#include "engine/ui/UIWndSprite.h"

namespace Core {

enum : int {
    UI_LOOK_WAIT = 0,
    UI_LOOK_APPEAR = 1,
    UI_LOOK_NORMAL = 2,
    UI_LOOK_PRESS_BEGIN = 3,
    UI_LOOK_PRESS = 4,
    UI_LOOK_PRESS_END = 5,
    UI_LOOK_HOVER_BEGIN = 6,
    UI_LOOK_HOVER = 7,
    UI_LOOK_HOVER_END = 8,
    UI_LOOK_DISAPPEAR = 9,
    UI_LOOK_IGNORE = 10,
};

class UINewAnimSwitch : public UIWndSprite {
public:
    UINewAnimSwitch(); // the variation state starts at the application clock in ms

    // The sprite window's keys, the animation part, "statesCount", "beforeAppearPeriod" (ms);
    // switch state 0; then the wait (beforeAppearPeriod above 0) or "appear" for a window that
    // takes input, "ignore" for one in state 0.
    void LoadFromIni(const char* file, const char* section, bool reload) override;
    // Looks 0, 1, 9 and 10 and a hidden window: 0. Active, and Enter or the left button
    // inside: pressed, "press_begin"; 1.
    int OnPress(int code, int point) override;
    // Looks 0, 1, 9 and 10 and a hidden window: 0. Pressed, and Enter or the left button
    // inside: active again; unless hovering, the next switch state and "press_end" (else
    // "press_begin" backwards); the click's OnCommand answer.
    int OnRelease(int code, int point) override;
    int OnChar(int, int) override { return 0; }
    int MoveBy(int dx, int dy) override; // animX, animY and the window; 0
    int OnMouseMove(int, int) override { return 0; }
    // 0 back to the wait, 1 "appear", 2 "disappear", 4 "ignore", 5 "normal" (0 and 1 show the
    // window); 0.
    int Trigger(int kind, int b, int c) override;
    // The hover looks follow the window's state; a switch state changed since the last look
    // plays "press_end".
    void OnFocusChanged() override;
    int Update(int ms) override;
    int Draw() override;
    void Restart() override;
    int OnWheel(float, int, int) override { return 0; }

    // Shows look (its track, else the fallback look's track played at speed, else frozen).
    void PlayLook(int speed, int look, int fallback);

    N_Animation* GetAnimation() const { return m_part.anim; }
    int GetLook() const { return m_look; }
    float GetTime() const { return m_part.time; }
    int GetSpeed() const { return m_speed; }
    float GetLookStart() const { return m_start; }
    float GetLookEnd() const { return m_end; }
    int GetSwitchState() const { return m_focus < 0 ? 0 : m_focus; }
    // The switch state set by the owner (kept in the focus field); OnFocusChanged then shows it.
    void SetSwitchState(int state) { m_focus = static_cast<int8_t>(state); }
    bool IsFadingOut() const { return m_fadeOut; }

private:
    // The track name of a look for the current switch state.
    void LookTrack(int look, char* out, int size) const;
    void Wait(); // look 0 from time 0 to beforeAppearPeriod

    sUINewAnimPart m_part;
    int m_look = UI_LOOK_NORMAL;
    float m_end = 0.5f;
    float m_start = 0.0f;
    int m_speed = 1;
    int m_statesCount = 0;
    int m_stateAtLastLook = 0;
    bool m_fadeOut = false;
    float m_beforeAppear = 0.0f; // seconds
    int m_variation = 0;         // random state of the animation's copies and varied keys
};

} // namespace Core
