// UISwitchSelect: a switch with a left and a right arrow (sprite windows owned by the selector,
// not children, whose parent is the selector) around the current item. The arrows come from
// the sections "left" and "right" of the layout file; the right arrow's x counts from the
// selector's right edge. Items fill the room between the arrows.
#pragma once

#include "engine/ui/UISwitchBase.h"

class UISwitchSelect : public UISwitchBase {
public:
    UISwitchSelect();

    // Button keys and side pieces, the arrows, then the items (loaded, then added).
    void Load(const char* file, const char* section) override;
    int OnPress(int code, int point) override;   // Right/Left and clicks press an arrow too
    int OnRelease(int code, int point) override; // arrows move to the next or previous item
    int MoveBy(int dx, int dy) override;         // arrows, items and the selector
    int Draw() override;                         // pieces, arrows, then the current item
    // Base AddChild; the item then fills the room between the arrows with the selector's
    // height, moves by (x + left arrow width, y), takes the selector's font and state 1.
    UIWnd* AddChild(UIWnd* child) override;
    // The state; the current item and both arrows take it too.
    void SetState(int state) override;
    const char* GetTypeName() override; // "switchselect"

    UIWndSprite m_left;
    UIWndSprite m_right;

private:
    void LoadArrow(UIWndSprite& arrow, const char* file, const char* section);
};
