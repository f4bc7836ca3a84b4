// Window-tree operations: unlinking, reordering, mouse tracking, moving and centring.
#include "core/ui/uiTree.h"

#include "core/util/gameScreen.h"
#include "engine/ui/UIWnd.h"
#include "engine/ui/uiApi.h"

namespace {

// Edits the child lists of windows in place and works on the focus index, which is a position in
// that list and not a pointer. Removing and reordering search the list for the child, then shift
// entries over one another. Where the focus is looked after, the focused window is noted before
// the shift, because afterwards the same index may name another child. Mouse tracking sets that
// same index and the child states; the remaining functions change positions, directly or through
// MoveBy.
constexpr int kTreeMaxFocus = 127; // the focus index is a signed byte
constexpr int kKeyLeft = 37, kKeyUp = 38, kKeyRight = 39, kKeyDown = 40;

// The index of child in the parent's list (before the first null), or -1.
int TreeIndexOf(UIWnd* parent, UIWnd* child)
{
    const int count = parent->GetChildCount();
    for (int i = 0; i < count; ++i)
        if (parent->ChildAt(i) == child)
            return i;
    return -1;
}

// Takes entry index out of the list, closing the gap; the child's parent is cleared.
void TreeUnlinkAt(UIWnd* parent, int index)
{
    UIWnd* const child = parent->ChildAt(index);
    const int count = parent->GetChildCount();
    // The last pass copies the entry at index count, the null that ends the list, so the list
    // stays terminated. Removing B from A, B, C gives A, C, null.
    for (int i = index; i < count; ++i)
        parent->ChildAt(i) = parent->ChildAt(i + 1);
    // A child that already names another parent keeps it.
    if (child->m_parent == parent)
        child->m_parent = nullptr;
}

// After a change of the list: a focus at or past the child count moves to the last child, and
// the parent hears of it when another window than the one remembered stands there.
void TreeKeepFocusValid(UIWnd* parent, UIWnd* focusedBefore)
{
    // With C focused at 2 in A, B, C, removing A moves the focus to 1, still C, so nothing is
    // reported; removing C moves it to B and the parent is told. A focus still below the count
    // keeps its number, and an emptied list ends at -1 without a notification.
    const int count = parent->GetChildCount();
    if (parent->m_focus < count)
        return;
    parent->m_focus = static_cast<int8_t>(count - 1);
    if (parent->m_focus < 0)
        return;
    if (parent->ChildAt(parent->m_focus) != focusedBefore)
        parent->OnFocusChanged();
}

UIWnd* TreeFocused(UIWnd* parent)
{
    return parent->m_focus < 0 ? nullptr : parent->ChildAt(parent->m_focus);
}

} // namespace

void uiRemoveFromRoot(UIWnd* window)
{
    if (!uiRootWnd || !window)
        return;
    const int index = TreeIndexOf(uiRootWnd, window);
    if (index >= 0)
        TreeUnlinkAt(uiRootWnd, index);
}

void uiRemoveChild(UIWnd* parent, UIWnd* child)
{
    if (!parent || !child)
        return;
    const int index = TreeIndexOf(parent, child);
    if (index < 0)
        return;
    UIWnd* const focused = TreeFocused(parent);
    TreeUnlinkAt(parent, index);
    TreeKeepFocusValid(parent, focused);
}

void uiMoveChildToIndex2(UIWnd* parent, UIWnd* child)
{
    constexpr int kThird = 2;
    if (!parent || !child || parent->GetChildCount() <= kThird)
        return;
    const int index = TreeIndexOf(parent, child);
    if (index < 0 || index == kThird)
        return;
    UIWnd* const focused = TreeFocused(parent);
    // Only the entries between the old place and the third shift, towards the gap the child
    // leaves. In A, B, C, D, E, moving E gives A, B, E, C, D, and moving A gives B, C, A, D, E.
    if (index > kThird) {
        for (int i = index; i > kThird; --i)
            parent->ChildAt(i) = parent->ChildAt(i - 1);
    } else {
        for (int i = index; i < kThird; ++i)
            parent->ChildAt(i) = parent->ChildAt(i + 1);
    }
    parent->ChildAt(kThird) = child;
    TreeKeepFocusValid(parent, focused);
}

bool uiTrackMouseOverChildren(UIWnd* window, int point)
{
    if (!window)
        return false;
    const int oldFocus = window->m_focus;
    const int px = uiPointX(point), py = uiPointY(point);
    const int count = window->GetChildCount();
    const int tried = count <= kTreeMaxFocus ? count : kTreeMaxFocus + 1;
    int hit = -1;
    for (int i = 0; i < tried && hit < 0; ++i) {
        UIWnd* const child = window->ChildAt(i);
        if (child->m_state != UI_STATE_IGNORE && child->HitTest(px, py))
            hit = i;
    }
    // A hit goes through SetFocus, while a miss writes the index directly.
    if (hit >= 0)
        window->SetFocus(hit, 1);
    else
        window->m_focus = -1;

    // Read again after SetFocus, so this acts on the child that really holds the focus now. A
    // child set to active here is still off the point, so the loop below takes it on to normal in
    // the same call.
    UIWnd* const focused = TreeFocused(window);
    if (focused && !focused->HitTest(px, py) && focused->m_state == UI_STATE_PRESS)
        focused->SetState(UI_STATE_ACTIVE);
    for (int i = 0; i < tried; ++i) {
        UIWnd* const child = window->ChildAt(i);
        if ((child->m_state == UI_STATE_PRESS || child->m_state == UI_STATE_ACTIVE) &&
            !child->HitTest(px, py))
            child->SetState(UI_STATE_NORMAL);
    }
    window->OnFocusChanged();
    return window->m_focus != oldFocus;
}

void uiMoveTo(UIWnd* window, gPoint point)
{
    if (window)
        window->MoveBy(point.x - window->m_x, point.y - window->m_y);
}

void uiCenterX(UIWnd* window)
{
    // Each half is truncated by itself: a width of 1023 and a window of 101 give 511 - 50 = 461.
    if (window)
        window->m_x = static_cast<int16_t>(gameScreenWidth() / 2 - window->m_xs / 2);
}

void uiCenterY(UIWnd* window)
{
    if (window)
        window->m_y = static_cast<int16_t>(gameScreenHeight() / 2 - window->m_ys / 2);
}

gPoint uiArrowKeyToDirection(int key)
{
    switch (key) {
    case kKeyLeft:
        return gPoint{-1, 0};
    case kKeyUp:
        return gPoint{0, -1};
    case kKeyRight:
        return gPoint{1, 0};
    case kKeyDown:
        return gPoint{0, 1};
    default:
        return gPoint{};
    }
}

void uiShiftTreeX(UIWnd* window, int dx)
{
    if (!window)
        return;
    // Each level gets the same dx, so a child's x is not relative to its parent.
    window->m_x = static_cast<int16_t>(window->m_x + dx);
    for (int i = 0; i < window->GetChildCount(); ++i)
        uiShiftTreeX(window->ChildAt(i), dx);
}
