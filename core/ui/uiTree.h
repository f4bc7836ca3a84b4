// Operations on the window tree: removing and reordering children with the focus kept valid,
// tracking the mouse over children, moving and centring windows, arrow keys as directions.
// A null window makes each of them do nothing. Main thread only.
#pragma once

#include "engine/base/gPoint.h"

class UIWnd;

// Unlinks the window from the root's child list (closing the gap) and clears its parent; it is
// not deleted and the root's focus stays. Nothing without a root or for a window not listed.
void uiRemoveFromRoot(UIWnd* window);

// Unlinks the child from the parent's list (closing the gap) without deleting it and clears its
// parent. The focus is kept valid: at or past the new child count it moves to the last child,
// and when that is another window than the one focused before, the parent's OnFocusChanged
// runs. Nothing for a child not in the list.
void uiRemoveChild(UIWnd* parent, UIWnd* child);

// Moves the child to the third place of the parent's list (the children between shift by one),
// then keeps the focus valid as uiRemoveChild does. Nothing when the parent has fewer than
// three children, when the child stands third already or is not in the list.
void uiMoveChildToIndex2(UIWnd* parent, UIWnd* child);

// Focuses the first of children 0..127 (those the 8-bit focus can hold) that is not in state 0
// and is under the point (a packed point word), else no child; a pressed focused child the
// point is not on goes back to active, and every pressed or active child the point is not on
// back to normal. Then the window's OnFocusChanged; true when the focus changed.
bool uiTrackMouseOverChildren(UIWnd* window, int point);

// Moves the window (with its children, through MoveBy) so that its position becomes the point.
void uiMoveTo(UIWnd* window, gPoint point);
// Moves the window and all its descendants by dx in x, fields only: no MoveBy, no
// notification.
void uiShiftTreeX(UIWnd* window, int dx);
// Centres the window on the game screen horizontally or vertically; only its own position
// changes.
void uiCenterX(UIWnd* window);
void uiCenterY(UIWnd* window);

// Arrow keys 37, 38, 39, 40 (left, up, right, down) as (-1, 0), (0, -1), (1, 0), (0, 1); any
// other key (0, 0).
gPoint uiArrowKeyToDirection(int key);
