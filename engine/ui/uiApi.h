// The window system's engine-wide state and its C-style functions: the root window, the
// outline and layout-edit switches, the five input routers, the modal list and the
// layout-edit helpers. Main thread only; nothing is locked.
#pragma once

#include <cstdint>

class UIWnd;

// ---- Engine-wide state -------------------------------------------------------------------------
extern UIWnd* uiRootWnd;  // set by the game's start-up; cleared when that window is destroyed
extern bool uiShowBounds; // every window draws its outline ("uibound")
extern bool uiEditMode;   // layout-edit mode: windows are picked and nudged ("uiedit")

// A packed point word: x in the low, y in the high 16 bits.
inline int uiPointX(int word)
{
    return static_cast<int16_t>(word & 0xFFFF);
}
inline int uiPointY(int word)
{
    return static_cast<int16_t>((static_cast<uint32_t>(word) >> 16) & 0xFFFF);
}
inline int uiMakePoint(int x, int y)
{
    return static_cast<int>((static_cast<uint32_t>(y & 0xFFFF) << 16) | (x & 0xFFFF));
}

// ---- Input routers -----------------------------------------------------------------------------
// Each offers the event to the modal windows, newest first, then to the root window; the first
// non-zero answer is returned, else the root window's answer (0 without a root window). A
// handler may take windows off the modal list, or destroy them, while the router walks it.
int uiRoutePress(int code, int point);               // UIWnd::OnPress (key or mouse button)
int uiRouteRelease(int code, int point);             // UIWnd::OnRelease
int uiRouteChar(int character, int lParam);          // UIWnd::OnChar
int uiRouteMouseMove(int buttons, int point);        // UIWnd::OnMouseMove
int uiRouteWheel(float notches, int raw, int point); // UIWnd::OnWheel (delta / 120)

// ---- Modal list (not owning; a window is on it at most once) ----------------------------------
void uiAddModal(UIWnd* window);    // at the head, unless it is on the list already
void uiRemoveModal(UIWnd* window); // unlinked when present; nothing otherwise

// ---- Layout-edit mode --------------------------------------------------------------------------
// The edit-mode key handler of the widgets: the left button inside toggles the selection; a
// selected window moves (Alt: resizes) by 1 (Shift: 10) with the arrow keys, and F2 writes it
// back and deselects it. Non-zero when the event was used.
int uiEditNudge(UIWnd* window, int code, int word);
// Writes x, y, xs, ys into the window's INI file, in the section it was loaded from (named like
// the window when it has none), saving at once. Nothing for a null window or one never loaded
// from a file.
void uiSaveLayoutPosition(UIWnd* window);
