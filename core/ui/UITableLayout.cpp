// Core::UITableLayout: columns of the windows it lists.
#include "core/ui/UITableLayout.h"

#include "core/ui/uiLayoutLinks.h"
#include "core/util/valueLimits.h"
#include "engine/config/iniApi.h"

namespace Core {

namespace {

// Places listed windows by walking a cell position down each column and then sideways to the next.
// AddChild, MoveBy and Restart all end in Arrange, which computes every cell from the table's own
// position, so repeating it does not accumulate error. The table does not own the windows.
constexpr int kTableFromRight = 2;

void PlaceInCell(UIWnd* child, int x, int y)
{
    // Moving by the difference, not writing the position, lets the child's MoveBy carry its own
    // children along.
    child->MoveBy(x - child->m_x, y - child->m_y);
}

} // namespace

UITableLayout::UITableLayout()
{
    SetHidden(true);
    m_state = UI_STATE_IGNORE;
}

UITableLayout::~UITableLayout()
{
    // Must happen here, before UIWnd's destructor runs, while the list is still intact.
    LayoutLetGoChildren(this);
}

void UITableLayout::Load(const char* file, const char* section)
{
    UIWnd::LoadFromIni(file, section, false);
    m_stepX = Core::LimitCoord(iniGetInt(file, section, "stepX", 0));
    m_stepY = Core::LimitCoord(iniGetInt(file, section, "stepY", 0));
    m_rows = iniGetInt(file, section, "rows", 0);
    m_layout = iniGetInt(file, section, "layout", 0);
}

int UITableLayout::OnPress(int, int)
{
    return 0;
}

int UITableLayout::OnRelease(int, int)
{
    return 0;
}

int UITableLayout::OnMouseMove(int, int)
{
    return 0;
}

int UITableLayout::MoveBy(int dx, int dy)
{
    m_x = static_cast<int16_t>(m_x + dx);
    m_y = static_cast<int16_t>(m_y + dy);
    Arrange();
    return 0;
}

int UITableLayout::Update(int)
{
    return 0;
}

int UITableLayout::Draw()
{
    return 0;
}

UIWnd* UITableLayout::AddChild(UIWnd* child)
{
    if (!LayoutListChild(this, child))
        return nullptr;
    Arrange();
    return child;
}

void UITableLayout::Restart()
{
    Arrange();
}

void UITableLayout::Arrange()
{
    if (m_rows < 1)
        return;
    const int count = GetChildCount();
    const bool fromRight = m_layout == kTableFromRight;
    const int columnStep = fromRight ? -m_stepX : m_stepX;
    // Seven windows in rows of 3 with stepX 50 start at m_x + (6 / 3) * 50 = m_x + 100, so the
    // third column lands on m_x.
    int x = fromRight ? m_x + ((count - 1) / m_rows) * m_stepX : m_x;
    int y = m_y;
    int inColumn = 0;
    for (int i = 0; i < count; ++i) {
        UIWnd* const child = ChildAt(i);
        if (child->IsHidden())
            continue;
        PlaceInCell(child, x, y);
        if (++inColumn == m_rows) {
            x += columnStep;
            y = m_y;
            inColumn = 0;
        } else {
            y += m_stepY;
        }
    }
}

} // namespace Core
