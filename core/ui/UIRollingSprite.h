// Core::UIRollingSprite ("rollingSprite"): a picture scrolled endlessly through the window,
// drawn in one or two pieces so that its end joins its start.
//
// Layout keys: "ignore" (the picture), "isMoveRight" (non-zero: it moves right, else left),
// "period" (ms for one picture width; negative runs it the other way). Drawn even while
// hidden; no children, text or outline.
#pragma once

#include "core/util/cTimedValue.h"
#include "engine/ui/UIWnd.h"

class CBaseSprite;

namespace Core {

class UIRollingSprite : public UIWnd {
public:
    UIRollingSprite() = default;
    ~UIRollingSprite() override; // releases the picture

    void Load(const char* file, const char* section) override;
    int Update(int ms) override; // the offset, then UIWnd::Update's answer
    int Draw() override;         // the pieces; 0

    bool m_moveRight = false;
    CBaseSprite* m_sprite = nullptr;
    cTimedValue m_offset; // 0 to the picture's width over the period, looping
};

} // namespace Core
