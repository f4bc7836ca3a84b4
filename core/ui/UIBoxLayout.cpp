// Core::UIBoxLayout: a row or a column of the windows it lists.
#include "core/ui/UIBoxLayout.h"

#include "core/ui/uiLayoutLinks.h"
#include "core/util/valueLimits.h"
#include "engine/config/iniApi.h"

namespace Core {

// Walks its child list and writes positions into the listed windows, with a running position that
// passes over hidden ones. Arrange is the one place that does this, and AddChild, MoveBy and
// Restart end in it. Update does nothing, so a child that is shown, hidden or resized later leaves
// the others where they were until one of those calls.
UIBoxLayout::UIBoxLayout()
{
    SetHidden(true);
    m_state = UI_STATE_IGNORE;
}

UIBoxLayout::~UIBoxLayout()
{
    LayoutLetGoChildren(this);
}

void UIBoxLayout::Load(const char* file, const char* section)
{
    UIWnd::LoadFromIni(file, section, false);
    m_step = Core::LimitCoord(iniGetInt(file, section, "step", 0));
    m_orient = iniGetInt(file, section, "orient", 0);
    m_layout = iniGetInt(file, section, "layout", 0);
}

int UIBoxLayout::OnPress(int, int)
{
    return 0;
}

int UIBoxLayout::OnRelease(int, int)
{
    return 0;
}

int UIBoxLayout::OnMouseMove(int, int)
{
    return 0;
}

int UIBoxLayout::MoveBy(int dx, int dy)
{
    // The children do not receive dx and dy; Arrange works out their places afresh from the new
    // m_x and m_y.
    m_x = static_cast<int16_t>(m_x + dx);
    m_y = static_cast<int16_t>(m_y + dy);
    Arrange();
    return 0;
}

int UIBoxLayout::Update(int)
{
    return 0;
}

int UIBoxLayout::Draw()
{
    DrawBounds();
    return 0;
}

UIWnd* UIBoxLayout::AddChild(UIWnd* child)
{
    if (!LayoutListChild(this, child))
        return nullptr;
    Arrange();
    return child;
}

void UIBoxLayout::Restart()
{
    Arrange();
}

int UIBoxLayout::GetContentWidth()
{
    if (m_orient != 0)
        return 0;
    int total = 0;
    const int count = GetChildCount();
    for (int i = 0; i < count; ++i)
        if (!ChildAt(i)->IsHidden())
            total += ChildAt(i)->m_xs + m_step;
    // Each visible window added a step after itself, and the last one has no neighbour: widths 40
    // and 60 with step 10 give 120 - 10 = 110.
    return total - m_step;
}

void UIBoxLayout::Arrange()
{
    const int count = GetChildCount();
    if (m_layout == 0 && m_orient == 0) {
        // A box at x 100, 200 wide, with a content width of 110 starts the row at 100 + 100 - 55 =
        // 145. A row wider than the box starts left of it.
        int position = m_x + m_xs / 2 - GetContentWidth() / 2;
        for (int i = 0; i < count; ++i) {
            UIWnd* const child = ChildAt(i);
            if (child->IsHidden())
                continue;
            child->m_x = static_cast<int16_t>(position);
            child->m_y = m_y;
            position += child->m_xs + m_step;
        }
    } else if (m_layout == 1 && m_orient == 0) {
        int position = m_x;
        for (int i = 0; i < count; ++i) {
            UIWnd* const child = ChildAt(i);
            if (child->IsHidden())
                continue;
            // MoveBy takes a distance, so the target less the present place is passed; a child
            // already in place is asked to move by 0.
            child->MoveBy(position - child->m_x, m_y - child->m_y);
            position += child->m_xs + m_step;
        }
    } else if (m_layout == 1 && m_orient == 1) {
        int position = m_y;
        for (int i = 0; i < count; ++i) {
            UIWnd* const child = ChildAt(i);
            if (child->IsHidden())
                continue;
            child->MoveBy(m_x - child->m_x, position - child->m_y);
            position += child->m_ys + m_step;
        }
    }
}

} // namespace Core
