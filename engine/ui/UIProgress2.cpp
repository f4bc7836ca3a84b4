// UIProgress2: mouse capture through the modal list, keys, wheel and drawing by value.
#include "engine/ui/UIProgress2.h"

#include "engine/config/iniApi.h"
#include "engine/graphics/CBaseSprite.h"
#include "engine/ui/uiBar.h"
#include "engine/ui/uiKeys.h"

#include <algorithm>

namespace {

// Maps the pointer, arrow keys and wheel to a clamped fraction, and tells the parent about each
// phase of the input. A left press sets the value, joins the modal list and enters the pressed
// state; moves then drag the value until OnRelease leaves the list. GetBarRect supplies the area
// that SetFromPoint measures against. The value is set before the matching notification goes out,
// so a handler in the parent reads the new one.
constexpr float kProgress2Step = 0.1f;

} // namespace

UIProgress2::~UIProgress2()
{
    // Leaves the list while the object is still whole, since the bar may be destroyed in the
    // middle of a drag.
    RemoveModal();
}

void UIProgress2::Load(const char* file, const char* section)
{
    UISwitchBase::Load(file, section);
    // Reduced to 0 or 1 because the field has 8 bits: a plain conversion would turn 256 into 0.
    m_vertical = iniGetInt(m_iniFile, m_iniSection, "vertical", 0) ? 1 : 0;
}

void UIProgress2::SetValue(float value)
{
    m_value = value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
}

float UIProgress2::GetValue()
{
    return m_value;
}

bool UIProgress2::HitTest(int px, int py)
{
    if (IsHidden())
        return false;
    if (UISwitchBase::HitTest(px, py))
        return true;
    // The thumb is tested apart from the bar because it may reach beyond the bar's own rectangle.
    UIWnd* const thumb = uiBarItem(this, UI_BAR_THUMB);
    return thumb && thumb->HitTest(px, py);
}

void UIProgress2::GetBarRect(int* left, int* top, int* right, int* bottom)
{
    UIWnd* area = this;
    UIWnd* const track = uiBarItem(this, UI_BAR_TRACK);
    UIWnd* const fill = uiBarItem(this, UI_BAR_FILL);
    // An item counts only when it has a normal sprite; without one its size need not match
    // anything visible.
    if (track && track->m_sprites[UI_STATE_NORMAL])
        area = track;
    else if (fill && fill->m_sprites[UI_STATE_NORMAL])
        area = fill;
    *left = area->m_x;
    *top = area->m_y;
    *right = area->m_x + area->m_xs;
    *bottom = area->m_y + area->m_ys;
}

void UIProgress2::SetFromPoint(int x, int y)
{
    int left, top, right, bottom;
    GetBarRect(&left, &top, &right, &bottom);
    if (m_vertical) {
        if (top != bottom)
            SetValue(1.0f - static_cast<float>(
                                std::clamp(y, std::min(top, bottom), std::max(top, bottom)) - top) /
                                (bottom - top));
    } else if (left != right) {
        // Sizes may be negative, and std::clamp needs its lower bound first, hence min and max.
        // From 100 to 300, x 350 is held at 300 and gives 1. From 300 to 100, x 250 gives -50 /
        // -200 = 0.25.
        SetValue(
            static_cast<float>(std::clamp(x, std::min(left, right), std::max(left, right)) - left) /
            (right - left));
    }
}

int UIProgress2::OnPress(int code, int point)
{
    if (IsHidden() || m_state == UI_STATE_IGNORE)
        return 0;
    if (IsEffectGateClosed())
        return 1;
    if (code == UI_MOUSE_LEFT) {
        if (!HitTest(uiPointX(point), uiPointY(point)))
            return 1;
        SetFromPoint(uiPointX(point), uiPointY(point));
        AddModal();
    } else if (code == (m_vertical ? UI_KEY_UP : UI_KEY_RIGHT)) {
        SetValue(m_value + kProgress2Step);
    } else if (code == (m_vertical ? UI_KEY_DOWN : UI_KEY_LEFT)) {
        SetValue(m_value - kProgress2Step);
    } else {
        return 0;
    }
    UIWnd::OnNotify(this, UI_NOTIFY_PRESS);
    m_state = UI_STATE_PRESS;
    PlayStateSound(UI_STATE_ACTIVE, UI_STATE_PRESS);
    return 1;
}

int UIProgress2::OnRelease(int code, int point)
{
    // Comes before the gates, so the capture ends even when a gate answers and the rest is
    // skipped.
    RemoveModal();
    if (const int gate = InputGate(); gate >= 0)
        return gate;
    if (uiEditMode)
        return uiEditNudge(this, code, point);
    if (m_state == UI_STATE_PRESS)
        UIWnd::OnNotify(this, UI_NOTIFY_RELEASE);
    // Goes past the switch's own release, which would move the focus to another item.
    UIWndSprite::OnRelease(code, point);
    return 1;
}

int UIProgress2::OnMouseMove(int buttons, int point)
{
    if (const int gate = InputGate(); gate >= 0)
        return gate;
    if (buttons != UI_BUTTONS_LEFT)
        return 1;
    if (m_state == UI_STATE_IGNORE)
        return 0;
    if (m_state == UI_STATE_PRESS) {
        SetFromPoint(uiPointX(point), uiPointY(point));
        UIWnd::OnNotify(this, UI_NOTIFY_DRAG);
    }
    UIWnd::OnMouseMove(UI_BUTTONS_LEFT, point);
    return 1;
}

// Sends a complete press and release without touching m_state, as the wheel has no held phase.
void UIProgress2::Step(float delta)
{
    PlayStateSound(UI_STATE_ACTIVE, UI_STATE_PRESS);
    SetValue(m_value + delta);
    UIWnd::OnNotify(this, UI_NOTIFY_PRESS);
    UIWnd::OnNotify(this, UI_NOTIFY_RELEASE);
    PlayStateSound(UI_STATE_PRESS, UI_STATE_ACTIVE);
}

int UIProgress2::OnWheel(float notches, int raw, int point)
{
    (void)raw;
    (void)point;
    if (const int gate = InputGate(); gate >= 0)
        return gate;
    // At an end of the range there is no step, sound or notification. From 0.95 an upward event
    // still steps, and SetValue stops it at 1.
    if (notches > 0.0f && m_value < 1.0f)
        Step(kProgress2Step);
    else if (notches < 0.0f && m_value > 0.0f)
        Step(-kProgress2Step);
    return 1;
}

int UIProgress2::Draw()
{
    if (IsHidden())
        return 0;
    DrawStateSpriteAt();
    sUIBarRect track{m_x, m_y, m_xs, m_ys};
    // A horizontal bar is drawn in the same area that SetFromPoint uses, so the drawn value
    // follows the pointer.
    if (!m_vertical) {
        int left, top, right, bottom;
        GetBarRect(&left, &top, &right, &bottom);
        track = {left, top, right - left, bottom - top};
    }
    uiDrawBarItems(this, track, m_value, m_vertical != 0);
    DrawBounds();
    return 0;
}

const char* UIProgress2::GetTypeName()
{
    return "switch";
}
