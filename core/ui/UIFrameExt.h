// Core::UIFrameExt ("frameExt"): a symmetric frame whose right half mirrors its left half; the
// top and bottom edges and the centre are stretched over each half, the side edges tiled 1:1
// with the last tile cut.
//
// Layout keys: "left", "top", "bottom", "center", "cornertop", "cornerbottom"; all six are
// needed, else only the children are drawn. A side edge less than a pixel high draws no tiles.
// Load leaves the window in state 0.
#pragma once

#include "core/ui/UIFrame.h"

namespace Core {

class UIFrameExt : public UIWnd {
public:
    UIFrameExt() = default;
    ~UIFrameExt() override; // releases the pictures

    void Load(const char* file, const char* section) override; // window keys, pictures, state 0
    int Draw() override; // hidden: 0; the pieces, then UIWnd::Draw's answer

    CBaseSprite* m_pieces[FRAME_ROLES] = {};
};

} // namespace Core
