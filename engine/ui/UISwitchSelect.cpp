// UISwitchSelect: arrows, items between them, and their keys and clicks.
#include "engine/ui/UISwitchSelect.h"

#include "engine/fonts/font.h"
#include "engine/ui/uiKeys.h"

// Surrounds the switch's current item with two arrow windows that press and release along with it.
// The arrows are members, not children, so the base class does not reach them: their parent,
// position, state, colour and drawing are all handled here. Load places the arrows before it adds
// items, since AddChild takes the item width from what the arrows leave free. Input goes to the
// matching arrow first, then moves the choice through Next or Prev.
UISwitchSelect::UISwitchSelect()
{
    m_left.m_parent = this;
    m_right.m_parent = this;
}

void UISwitchSelect::LoadArrow(UIWndSprite& arrow, const char* file, const char* section)
{
    arrow.Load(file, section);
    arrow.MoveBy(m_x, m_y);
    if (!arrow.m_font)
        arrow.m_font = fontRetain(m_font);
    arrow.m_state = UI_STATE_NORMAL;
    arrow.m_parent = this;
}

void UISwitchSelect::Load(const char* file, const char* section)
{
    // Calls the button's Load directly, because the switch's version would also create the items
    // before the arrows have sizes.
    UIWndButtonIE::Load(file, section);
    const gString f(m_iniFile), s(m_iniSection);
    // The arrow sections have fixed names, so selectors in the same layout file share them.
    LoadArrow(m_left, f, "left");
    LoadArrow(m_right, f, "right");
    // The right arrow's INI x measures from the selector's right edge.
    m_right.m_x = static_cast<int16_t>(m_x + m_xs + m_right.m_iniX - m_right.m_xs);
    for (int i = 0; i < kUISwitchMaxItems; ++i) {
        const gString itemSection = ItemSection(f, s, i);
        if (itemSection.IsEmpty())
            break;
        auto* item = new UIWndSprite();
        // Loaded before it is added, so that the size and font set by AddChild win over those from
        // the layout.
        item->Load(f, itemSection);
        AddChild(item);
    }
}

UIWnd* UISwitchSelect::AddChild(UIWnd* child)
{
    if (!UISwitchBase::AddChild(child))
        return nullptr;
    // A selector 200 wide with two arrows of 20 leaves the item 160.
    child->m_xs = static_cast<int16_t>(m_xs - m_right.m_xs - m_left.m_xs);
    child->m_ys = m_ys;
    child->MoveBy(m_x + m_left.m_xs, m_y);
    // The old reference is given up before a new one is taken, which keeps the font's count
    // balanced.
    fontRelease(child->m_font);
    child->m_font = fontRetain(m_font);
    child->m_state = UI_STATE_NORMAL;
    return child;
}

void UISwitchSelect::SetState(int state)
{
    UISwitchBase::SetState(state);
    // The states are written directly, so one change does not sound again for the item and the
    // arrows.
    if (UIWnd* item = GetFocusedChild())
        item->m_state = static_cast<int8_t>(state);
    m_left.m_state = static_cast<int8_t>(state);
    m_right.m_state = static_cast<int8_t>(state);
}

int UISwitchSelect::MoveBy(int dx, int dy)
{
    // The base call moves the children and the selector only.
    m_left.MoveBy(dx, dy);
    m_right.MoveBy(dx, dy);
    return UISwitchBase::MoveBy(dx, dy);
}

int UISwitchSelect::OnPress(int code, int point)
{
    if (const int gate = InputGate(); gate >= 0)
        return gate;
    if (m_state != UI_STATE_ACTIVE)
        return 0;
    if (code == UI_KEY_RIGHT)
        m_right.OnPress(UI_KEY_ENTER, point);
    else if (code == UI_KEY_LEFT)
        m_left.OnPress(UI_KEY_ENTER, point);
    else if (code == UI_MOUSE_LEFT) {
        // The arrow gets Enter for a click too, so keys and clicks share one path. The right arrow
        // wins if the two overlap.
        if (m_right.Inside(point))
            m_right.OnPress(UI_KEY_ENTER, point);
        else if (m_left.Inside(point))
            m_left.OnPress(UI_KEY_ENTER, point);
    }
    return UISwitchBase::OnPress(code, point);
}

int UISwitchSelect::OnRelease(int code, int point)
{
    if (uiEditMode)
        return uiEditNudge(this, code, point);
    if (const int gate = InputGate(); gate >= 0)
        return gate;
    if (m_state != UI_STATE_PRESS)
        return 0;
    if (code == UI_KEY_RIGHT || (code == UI_MOUSE_LEFT && m_right.Inside(point))) {
        m_right.OnRelease(UI_KEY_ENTER, point);
        return Next();
    }
    if (code == UI_KEY_LEFT || (code == UI_MOUSE_LEFT && m_left.Inside(point))) {
        m_left.OnRelease(UI_KEY_ENTER, point);
        return Prev();
    }
    // A click between the arrows, or Enter, falls through to the switch, which moves to the next
    // item.
    return UISwitchBase::OnRelease(code, point);
}

int UISwitchSelect::Draw()
{
    if (const int gate = InputGate(); gate >= 0)
        return gate;
    // Copied on each draw, because SetColor and SetAlpha pass down to children only.
    m_left.m_color = m_color;
    m_right.m_color = m_color;
    UIWndButtonIE::Draw();
    m_left.Draw();
    m_right.Draw();
    DrawBounds();
    if (m_prompt)
        m_prompt->Draw();
    UIWnd* const item = GetFocusedChild();
    return item ? item->Draw() : 0;
}

const char* UISwitchSelect::GetTypeName()
{
    return "switchselect";
}
