// Core::UIArrowsMarker ("arrowsMarker"): four arrows at the window's corners, each turned to
// its corner and pulsing out along the diagonal and back.
//
// Layout keys: "ignore" (the arrow picture), "period" (ms of one pulse; negative runs it
// backwards), "ampl" (pulse distance in pixels). No children, text or outline are drawn.
#pragma once

#include "core/util/cTimedValue.h"
#include "engine/ui/UIWnd.h"

class CBaseSprite;

namespace Core {

class UIArrowsMarker : public UIWnd {
public:
    UIArrowsMarker() = default;
    ~UIArrowsMarker() override; // releases the arrow

    void Load(const char* file, const char* section) override;
    int Update(int ms) override; // the phase, then UIWnd::Update's answer
    int Draw() override;         // the four arrows unless hidden; 0

    CBaseSprite* m_arrow = nullptr;
    cTimedValue m_phase; // 0 to 6.28 over the period, looping
    float m_ampl = 0.0f;
};

} // namespace Core
