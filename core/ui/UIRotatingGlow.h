// Core::UIRotatingGlow ("rotatingGlow"): its state-0 sprite turning about its centre and
// breathing, drawn additively.
//
// Layout keys: the sprite window's ("ignore" the glow), "fadePeriod" (ms of one breath, 0: no
// breathing, the window alpha then from key "a", default 0), "fadeAmpl" (brightness at the top
// of a breath), "glowPeriod" (ms of one turn), "isClockWise", "scale" (0 reads 1). No
// children, text or outline are drawn.
#pragma once

#include "core/util/cTimedValue.h"
#include "engine/ui/UIWndSprite.h"

namespace Core {

class UIRotatingGlow : public UIWndSprite {
public:
    UIRotatingGlow() = default;
    ~UIRotatingGlow() override = default;

    void Load(const char* file, const char* section) override;
    int Update(int ms) override; // the angle, the breath, then UIWnd::Update's answer
    int Draw() override;         // the glow unless hidden; 0

    cTimedValue m_fade; // 0 to 3.14 over fadePeriod, looping; stopped without breathing
    float m_fadeAmpl = 0.0f;
    cTimedValue m_angle; // a full turn over glowPeriod, looping
    float m_scale = 1.0f;
};

} // namespace Core
