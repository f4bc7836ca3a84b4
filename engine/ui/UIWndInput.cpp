// UIWnd input operations: the effect gate, then the focused child (every child, or the children
// from last to first, in layout-edit mode).
#include "engine/ui/UIWnd.h"

#include "engine/ui/uiApi.h"

// Passes each input operation down the window tree, one level per call, until a child answers
// non-zero. A closed effect gate answers 1 before any child is asked, which ends the dispatch.
// Otherwise the focused child decides, and without focus the answer is 0. Layout-edit mode changes
// only presses, releases and wheel turns; characters, mouse moves and triggers still follow the
// focus.
int UIWnd::OnPress(int code, int point)
{
    if (IsEffectGateClosed())
        return 1;
    if (uiEditMode) {
        // Stops at the null entry that ends m_children. The answers are ignored, so a press
        // reaches each child.
        for (int i = 0; UIWnd* child = m_children[static_cast<size_t>(i)]; ++i)
            child->OnPress(code, point);
        return 0;
    }
    UIWnd* const focused = GetFocusedChild();
    return focused ? focused->OnPress(code, point) : 0;
}

int UIWnd::OnRelease(int code, int point)
{
    if (IsEffectGateClosed())
        return 1;
    if (uiEditMode) {
        // Here an answer counts: with three children, if index 1 returns non-zero, index 0 is not
        // asked.
        for (int i = GetChildCount() - 1; i >= 0; --i) {
            UIWnd* const child = m_children[static_cast<size_t>(i)];
            if (child && child->OnRelease(code, point))
                return 1;
        }
        return 0;
    }
    UIWnd* const focused = GetFocusedChild();
    return focused ? focused->OnRelease(code, point) : 0;
}

int UIWnd::OnChar(int character, int lParam)
{
    if (IsEffectGateClosed())
        return 1;
    UIWnd* const focused = GetFocusedChild();
    return focused ? focused->OnChar(character, lParam) : 0;
}

int UIWnd::OnMouseMove(int buttons, int point)
{
    if (IsEffectGateClosed())
        return 1;
    // The child's answer is dropped, so a move it handled still reports 0.
    if (UIWnd* focused = GetFocusedChild())
        focused->OnMouseMove(buttons, point);
    return 0;
}

int UIWnd::Trigger(int a, int b, int c)
{
    if (IsEffectGateClosed())
        return 1;
    UIWnd* const focused = GetFocusedChild();
    return focused ? focused->Trigger(a, b, c) : 0;
}

int UIWnd::OnWheel(float notches, int raw, int point)
{
    if (IsEffectGateClosed())
        return 1;
    if (uiEditMode) {
        for (int i = GetChildCount() - 1; i >= 0; --i) {
            UIWnd* const child = m_children[static_cast<size_t>(i)];
            if (child && child->OnWheel(notches, raw, point))
                return 1;
        }
        return 0;
    }
    UIWnd* const focused = GetFocusedChild();
    return focused ? focused->OnWheel(notches, raw, point) : 0;
}
