// Core::UIFrameV ("frameV"): a vertical strip, a top stretched to the window's width, a centre
// tiled downwards with the last tile cut, and a bottom.
//
// Layout keys: "top", "bottom" (optional: without it the top, flipped vertically, closes the
// strip), "center". Without the top or the centre only the children are drawn; a centre less
// than a pixel high draws no tiles. Load leaves the window in state 0.
#pragma once

#include "engine/ui/UIWnd.h"

class CBaseSprite;

namespace Core {

class UIFrameV : public UIWnd {
public:
    UIFrameV() = default;
    ~UIFrameV() override; // releases the pictures

    void Load(const char* file, const char* section) override; // window keys, pictures, state 0
    int Draw() override; // hidden: 0; the pieces, then UIWnd::Draw's answer

    CBaseSprite* m_top = nullptr;
    CBaseSprite* m_bottom = nullptr;
    CBaseSprite* m_center = nullptr;
};

} // namespace Core
