// UIProgress: value from clicks, drags and held arrow keys; drawing by value.
#include "engine/ui/UIProgress.h"

#include "engine/config/iniApi.h"
#include "engine/graphics/grDraw.h"
#include "engine/ui/uiBar.h"
#include "engine/ui/uiKeys.h"

#include <cstdlib>

namespace {

// Turns clicks, drags and arrow keys into a clamped fraction and draws the bar items from it.
// OnPress and OnMouseMove go through SetFromPoint, while a held arrow key leaves a signed time
// stamp in m_repeat that Update turns into further steps. Input changes the value before OnCommand
// runs, so the parent can read the new value inside its handler. The clock m_time belongs to the
// base Update.
constexpr float kStep = 0.1f;
constexpr int kRepeatMs = 100;

} // namespace

void UIProgress::Load(const char* file, const char* section)
{
    UISwitchBase::Load(file, section);
    m_vertical = iniGetInt(m_iniFile, m_iniSection, "vertical", 0);
}

void UIProgress::SetValue(float value)
{
    m_value = value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
}

float UIProgress::GetValue()
{
    return m_value;
}

// The fill item is preferred, then the track item, then the window itself, so a bar without items
// still maps points and draws.
sUIBarRect UIProgress::TrackRect()
{
    UIWnd* item = uiBarItem(this, UI_BAR_FILL);
    if (!item)
        item = uiBarItem(this, UI_BAR_TRACK);
    if (!item)
        item = this;
    return {item->m_x, item->m_y, item->m_xs, item->m_ys};
}

void UIProgress::SetFromPoint(int point)
{
    // A vertical bar grows upwards and is measured on the window, not on TrackRect: with m_y 100
    // and m_ys 200, a point at y 150 gives 1 - 50/200 = 0.75.
    if (m_vertical) {
        if (m_ys != 0)
            SetValue(1.0f - static_cast<float>(uiPointY(point) - m_y) / m_ys);
        return;
    }
    const sUIBarRect track = TrackRect();
    // A drag past either end gives a fraction outside the range, which SetValue cuts back.
    if (track.w != 0)
        SetValue(static_cast<float>(uiPointX(point) - track.x) / track.w);
}

int UIProgress::OnPress(int code, int point)
{
    if (IsHidden() || m_state == UI_STATE_IGNORE)
        return 0;
    if (IsEffectGateClosed())
        return 1;
    switch (code) {
    case UI_MOUSE_LEFT:
        if (!Inside(point))
            return 1;
        SetFromPoint(point);
        break;
    case UI_KEY_LEFT:
        SetValue(m_value - kStep);
        // The sign holds the direction and the size holds the time of the last step.
        m_repeat = -m_time;
        break;
    case UI_KEY_RIGHT:
        SetValue(m_value + kStep);
        m_repeat = m_time;
        break;
    default:
        return 0;
    }
    // The qualified call starts at the base handler, which passes the command up to the parent.
    UIWnd::OnCommand(this);
    m_state = UI_STATE_PRESS;
    PlayStateSound(UI_STATE_ACTIVE, UI_STATE_PRESS);
    return 1;
}

int UIProgress::OnRelease(int code, int point)
{
    if (const int gate = InputGate(); gate >= 0)
        return gate;
    if (uiEditMode)
        return uiEditNudge(this, code, point);
    // The repeat must end here, or Update would go on stepping after the key is up.
    if (code == UI_KEY_LEFT || code == UI_KEY_RIGHT)
        m_repeat = 0;
    return UISwitchBase::OnRelease(code, point);
}

int UIProgress::OnMouseMove(int buttons, int point)
{
    if (const int gate = InputGate(); gate >= 0)
        return gate;
    if (buttons == UI_BUTTONS_LEFT) {
        if (m_state == UI_STATE_IGNORE)
            return 0;
        if (m_state == UI_STATE_PRESS)
            SetFromPoint(point);
        UIWnd::OnCommand(this);
    }
    return 1;
}

int UIProgress::Update(int ms)
{
    if (IsHidden())
        return 0;
    if (m_repeat) {
        // Whole steps since the stamp: a stamp of 1000 and a clock of 1250 give 250 / 100 = 2
        // steps, so 0.2. The stamp then becomes 1250. The base Update advances the clock
        // afterwards, so this sees the time up to the previous call.
        const int steps = (m_time - std::abs(m_repeat)) / kRepeatMs;
        if (steps) {
            const int sign = m_repeat < 0 ? -1 : 1;
            SetValue(GetValue() + sign * steps * kStep);
            m_repeat = sign * m_time;
            UIWnd::OnCommand(this);
        }
    }
    return UISwitchBase::Update(ms);
}

int UIProgress::Draw()
{
    if (IsHidden())
        return 0;
    DrawStateSprite();
    uiDrawBarItems(this, TrackRect(), m_value, m_vertical != 0);
    if (uiShowBounds) {
        UIWnd* const fill = uiBarItem(this, UI_BAR_FILL);
        UIWnd* const track = uiBarItem(this, UI_BAR_TRACK);
        const int w = m_xs > 0 ? m_xs : (fill ? fill->m_xs : (track ? track->m_xs : m_xs));
        const int h = m_ys > 0 ? m_ys : (fill ? fill->m_ys : (track ? track->m_ys : m_ys));
        grDrawRect(m_x, m_y, m_x + w, m_y + h,
                   (m_flags & UI_FLAG_EDIT_SELECTED) ? kUIBoundsSelected : kUIBoundsNormal);
    }
    return 0;
}

const char* UIProgress::GetTypeName()
{
    return "progress";
}
