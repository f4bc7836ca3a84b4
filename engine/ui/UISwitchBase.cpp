// UISwitchBase: items from the layout, cycling through them by keys and mouse.
#include "engine/ui/UISwitchBase.h"

#include "engine/base/strText.h"
#include "engine/config/iniApi.h"
#include "engine/fonts/font.h"
#include "engine/ui/uiKeys.h"

namespace {

// Builds child windows from numbered layout keys and treats the focused child as the current
// choice. OnPress moves an active switch and its item to the pressed state, and OnRelease picks a
// neighbour through Next or Prev. Both end in MoveTo, which moves the focus, copies the switch's
// state to the new item and reports to the parent. Items that are not current must stay in the
// normal state, because SetFocus skips others.
constexpr int kSectionBytes = 256;

} // namespace

gString UISwitchBase::ItemSection(const char* file, const char* section, int i)
{
    // The index must lie in 0 to 9 to give a one-digit key.
    char key[4] = {static_cast<char>('0' + i), 0};
    char name[kSectionBytes];
    strCopyN(name, iniGetString(file, section, key, ""), sizeof(name));
    return gString(name);
}

void UISwitchBase::Load(const char* file, const char* section)
{
    LoadFromIni(file, section, false);
    LoadItems(m_iniFile, m_iniSection);
}

void UISwitchBase::LoadItems(const char* file, const char* section)
{
    for (int i = 0; i < kUISwitchMaxItems; ++i) {
        const gString itemSection = ItemSection(file, section, i);
        // The first missing key ends the list: with "0", "1" and "3" present, two items are made.
        if (itemSection.IsEmpty())
            break;
        auto* item = new UIWndSprite();
        AddChild(item);
        item->Load(file, itemSection);
        // Sizes flow both ways: a switch without a width takes the first one an item brings, and
        // later items without a width take it from the switch.
        if (m_xs == 0)
            m_xs = item->m_xs;
        else if (item->m_xs == 0)
            item->m_xs = m_xs;
        if (m_ys == 0)
            m_ys = item->m_ys;
        else if (item->m_ys == 0)
            item->m_ys = m_ys;
        item->MoveBy(m_x, m_y);
        // The item takes its own reference to the font, which its destructor releases.
        if (!item->m_font)
            item->m_font = fontRetain(m_font);
        item->m_state = UI_STATE_NORMAL;
    }
}

int UISwitchBase::OnPress(int code, int point)
{
    if (const int gate = InputGate(); gate >= 0)
        return gate;
    if (m_state != UI_STATE_ACTIVE)
        return 0;
    if (code == UI_MOUSE_LEFT && !Inside(point))
        return 0;
    if (code != UI_MOUSE_LEFT && code != UI_KEY_ENTER && code != UI_KEY_LEFT &&
        code != UI_KEY_RIGHT)
        return 0;
    UIWnd* const item = GetFocusedChild();
    if (!item)
        return 0;
    m_state = UI_STATE_PRESS;
    PlayStateSound(UI_STATE_ACTIVE, UI_STATE_PRESS);
    // Written directly, so the item does not play a second press sound.
    item->m_state = UI_STATE_PRESS;
    return 1;
}

int UISwitchBase::OnRelease(int code, int point)
{
    if (uiEditMode)
        return uiEditNudge(this, code, point);
    if (IsHidden() || m_state == UI_STATE_IGNORE)
        return 0;
    if (IsEffectGateClosed())
        return 1;
    if (m_state != UI_STATE_PRESS)
        return 0;
    switch (code) {
    case UI_KEY_ENTER:
        // Set before Next, because MoveTo hands this state to the new item.
        m_state = UI_STATE_ACTIVE;
        return Next();
    case UI_MOUSE_LEFT:
        if (!Inside(point))
            return 0;
        m_state = UI_STATE_ACTIVE;
        return Next();
    case UI_KEY_RIGHT:
        return Next();
    case UI_KEY_LEFT:
        return Prev();
    default:
        return 0;
    }
}

int UISwitchBase::MoveTo(int index)
{
    if (GetChildCount() == 0)
        return 0;
    SetFocus(index, 0);
    // SetFocus leaves a newly chosen item active; this brings it in line with a switch still held
    // by Left or Right.
    if (UIWnd* item = GetFocusedChild())
        item->m_state = m_state;
    return UIWnd::OnCommand(this);
}

int UISwitchBase::Next()
{
    const int n = GetChildCount();
    return MoveTo(m_focus + 1 < n ? m_focus + 1 : 0);
}

int UISwitchBase::Prev()
{
    const int n = GetChildCount();
    // From item 0, or with no focus, this wraps to the last item.
    return MoveTo(m_focus > 0 ? m_focus - 1 : n - 1);
}

int UISwitchBase::Update(int ms)
{
    if (IsHidden())
        return 0;
    m_time += ms;
    UIWnd* const item = GetFocusedChild();
    return item ? item->Update(ms) : 0;
}

int UISwitchBase::Draw()
{
    if (IsHidden())
        return 0;
    UIWnd* const item = GetFocusedChild();
    return item ? item->Draw() : 0;
}

const char* UISwitchBase::GetTypeName()
{
    return "switch";
}
