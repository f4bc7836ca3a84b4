// Core::UIGlowButton ("glowButton"): a three-piece button with an additive highlight laid over
// it while it is active (state 2; not while pressed).
//
// Layout keys: the three-piece button's, "Highlight" (the highlight picture), "hlX", "hlY"
// (its offset from the button's position). The highlight is added at 92/255 of its alpha.
#pragma once

#include "engine/ui/UIWndButtonIE.h"

class CBaseSprite;

namespace Core {

class UIGlowButton : public UIWndButtonIE {
public:
    UIGlowButton() = default;
    ~UIGlowButton() override; // releases the highlight

    void Load(const char* file, const char* section) override;
    int Draw() override; // the button, then the highlight while active; 0

    CBaseSprite* m_highlight = nullptr;
    int32_t m_hlX = 0, m_hlY = 0;
};

} // namespace Core
