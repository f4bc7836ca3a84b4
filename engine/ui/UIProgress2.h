// UIProgress2: a bar with a value from 0 to 1 that captures the mouse while dragged: a press
// of the left button on the bar (or its thumb) sets the value from the point and puts the bar
// on the modal list, so that it gets every move and the release wherever the mouse goes. The
// arrow keys of its direction and the wheel step it by 0.1. Press phases go to the parent
// through OnNotify (0x100 press, 0 a drag step, 0x101 release).
#pragma once

#include "engine/ui/UISwitchBase.h"

#include <cstdint>

struct sUIBarRect;

enum : int { UI_NOTIFY_DRAG = 0, UI_NOTIFY_PRESS = 0x100, UI_NOTIFY_RELEASE = 0x101 };

class UIProgress2 : public UISwitchBase {
public:
    ~UIProgress2() override; // leaves the modal list

    void Load(const char* file, const char* section) override; // switch keys, items, vertical
    int OnPress(int code, int point) override;
    int OnRelease(int code, int point) override; // ends the capture, then as a sprite window
    int OnMouseMove(int buttons, int point) override;
    int Draw() override;
    bool HitTest(int px, int py) override; // the bar, or its thumb
    void SetValue(float value) override;   // clamped to 0..1
    float GetValue() override;
    int OnWheel(float notches, int raw, int point) override; // one step of 0.1 per event
    const char* GetTypeName() override;                      // "switch"

    // The track area: item 0 when it has a normal sprite, else item 1 when it has one, else
    // the bar. Left, top, right, bottom.
    void GetBarRect(int* left, int* top, int* right, int* bottom);
    // The value at the point, clamped to the track area; nothing when the area has no size.
    void SetFromPoint(int x, int y);

    float m_value = 0.0f;
    uint8_t m_vertical = 0;

private:
    void Step(float delta); // a wheel step: press and release phases with the sound
};
