// Core::UIFrame ("frame"): a border of edges and corners around a centre, stretched to the
// window's size; the right edge and the right corners are the left pictures mirrored.
//
// Layout keys: "left", "top", "bottom", "center", "cornertop", "cornerbottom" (set 1, drawn in
// state 0) and the same names with "2" (set 2, drawn in any other state). Load leaves the
// window in state 0. A set missing one picture draws only the children.
#pragma once

#include "engine/ui/UIWnd.h"

class CBaseSprite;

namespace Core {

// The picture roles of the frames, in the order of their keys.
enum : int {
    FRAME_LEFT,
    FRAME_TOP,
    FRAME_BOTTOM,
    FRAME_CENTER,
    FRAME_CORNER_TOP,
    FRAME_CORNER_BOTTOM,
    FRAME_ROLES
};

class UIFrame : public UIWnd {
public:
    UIFrame() = default;
    ~UIFrame() override; // releases the pictures

    // Window keys, set 1, set 2, then state 0.
    void Load(const char* file, const char* section) override;
    // Hidden: 0. The pieces of the current set, then UIWnd::Draw's answer.
    int Draw() override;

    CBaseSprite* m_set1[FRAME_ROLES] = {};
    CBaseSprite* m_set2[FRAME_ROLES] = {};
};

} // namespace Core
