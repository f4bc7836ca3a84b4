// UISwitchBase: a switch that cycles through its items (an on/off or multi-choice switch).
// The items are its children, made from the layout keys "0" to "9" (each names a section of
// the same file); the focused item is the current choice and the only one drawn and updated.
//
//   UIWndButtonIE <- UISwitchBase <- UISwitchSelect, UIProgress, UIProgress2
//
// Enter, the left button inside, Left and Right press it while it is active; the release of
// Enter or of the left button inside moves to the next item, Right and Left to the next or the
// previous one (those keep it pressed). Each move reports OnCommand to the parent. A switch
// without items ignores presses and does not move.
#pragma once

#include "engine/ui/UIWndButtonIE.h"

constexpr int kUISwitchMaxItems = 10;

class UISwitchBase : public UIWndButtonIE {
public:
    // The button keys (not the side pieces), then the items.
    void Load(const char* file, const char* section) override;
    int OnPress(int code, int point) override;
    int OnRelease(int code, int point) override;
    int Update(int ms) override;        // the clock, then the focused item's answer
    int Draw() override;                // the focused item's answer; nothing else is drawn
    const char* GetTypeName() override; // "switch"

    // Focus on the next (previous) item, wrapping around; the item takes the switch's state;
    // the parent's OnCommand answer. Nothing (0) without items.
    int Next();
    int Prev();

protected:
    // Items from the keys "0" to "9": each a UIWndSprite loaded from the named section, added,
    // sharing sizes with the switch, moved by its position, state 1.
    void LoadItems(const char* file, const char* section);
    // The section named by item key i; empty when absent (names are cut to 255 characters).
    static gString ItemSection(const char* file, const char* section, int i);
    int MoveTo(int index);
};
