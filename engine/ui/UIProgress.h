// UIProgress: a bar with a value from 0 to 1, drawn from its items (track, fill, thumb). The
// left button sets the value from the point (also while it drags in the pressed state); Left
// and Right step it by 0.1 and, while held, repeat every 100 ms. Each change reports OnCommand
// to the parent.
#pragma once

#include "engine/ui/UISwitchBase.h"

#include <cstdint>

struct sUIBarRect;

class UIProgress : public UISwitchBase {
public:
    void Load(const char* file, const char* section) override; // switch keys, items, vertical
    int OnPress(int code, int point) override;
    int OnRelease(int code, int point) override; // ends a key repeat, then as the switch
    int OnMouseMove(int buttons, int point) override;
    int Update(int ms) override; // the key repeat, then as the switch
    int Draw() override;
    void SetValue(float value) override; // clamped to 0..1
    float GetValue() override;
    const char* GetTypeName() override; // "progress"

    float m_value = 0.0f;
    int32_t m_repeat = 0; // +t (Right) or -t (Left) while a key is held, t the last step; else 0
    int32_t m_vertical = 0;

private:
    sUIBarRect TrackRect();
    void SetFromPoint(int point); // nothing when the track has no size
};
