// Core::UIWndWithMouseTest: the child under the mouse active, the others normal.
#include "core/ui/UIWndWithMouseTest.h"

#include "engine/ui/uiApi.h"

namespace Core {

// Derives the focus and the active states of its children afresh from the pointer on every mouse
// move. The focus is settled first, then children the point has left are reset, and last the
// focused child receives the move.
void UIWndWithMouseTest::Load(const char* file, const char* section)
{
    UIWnd::LoadFromIni(file, section, false);
}

int UIWndWithMouseTest::OnMouseMove(int buttons, int point)
{
    const int px = uiPointX(point), py = uiPointY(point);
    bool found = false;
    // The first match in list order wins where children overlap.
    for (int i = 0; UIWnd* child = m_children[static_cast<size_t>(i)]; ++i) {
        if (!child->IsHidden() && child->GetState() != UI_STATE_IGNORE && child->HitTest(px, py)) {
            SetFocus(i, 1);
            found = true;
            break;
        }
    }
    if (!found)
        m_focus = -1;
    UIWnd* const focused = GetFocusedChild();
    if (focused && !focused->HitTest(px, py) && focused->GetState() == UI_STATE_PRESS)
        focused->SetState(UI_STATE_ACTIVE);
    // Only active and pressed children are reset, so other states survive. An overlapped child
    // still under the point also keeps its state.
    for (int i = 0; UIWnd* child = m_children[static_cast<size_t>(i)]; ++i) {
        const int state = child->GetState();
        if ((state == UI_STATE_ACTIVE || state == UI_STATE_PRESS) && !child->HitTest(px, py))
            child->SetState(UI_STATE_NORMAL);
    }
    if (focused)
        focused->OnMouseMove(buttons, point);
    return 0;
}

int UIWndWithMouseTest::Draw()
{
    if (IsHidden())
        return 0;
    return UIWnd::Draw();
}

} // namespace Core
