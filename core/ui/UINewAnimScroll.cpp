// Core::UINewAnimScroll: a scroll bar whose value animates in.
#include "core/ui/UINewAnimScroll.h"

#include "core/ui/uiLoader.h"
#include "core/ui/uiTree.h"
#include "engine/base/gString.h"
#include "engine/config/iniApi.h"

#include <cmath>

namespace Core {

namespace {

constexpr int32_t kNewScrollAppearMs = 300;
// The thumb is known only by this place among the children, so code that adds or reorders children
// must keep it there.
constexpr int kNewScrollThumbIndex = 2;

} // namespace

UIWnd* UINewAnimScroll::Thumb()
{
    return GetChildCount() > kNewScrollThumbIndex ? ChildAt(kNewScrollThumbIndex) : nullptr;
}

void UINewAnimScroll::Load(const char* file, const char* section)
{
    UIProgress2::Load(file, section);
    PlaceThumb(m_iniFile, m_iniSection);
}

void UINewAnimScroll::LoadFromIni(const char* file, const char* section, bool reload)
{
    UIWndButtonPrompt::LoadFromIni(file, section, reload);
    if (reload) // on a first Load the items come after this: Load places the thumb then
        PlaceThumb(file, section);
    // Below 1 the 300 ms ramp starts at once; otherwise the same timer first measures the wait,
    // during which Draw shows nothing.
    m_beforeAppearPeriod = iniGetInt(file, section, "beforeAppearPeriod", 0);
    if (m_beforeAppearPeriod < 1) {
        StartAppearing();
    } else {
        m_appear.SetPeriod(m_beforeAppearPeriod);
        m_appear.Restart();
        m_phase = NEWSCROLL_WAITING;
    }
}

void UINewAnimScroll::PlaceThumb(const char* file, const char* section)
{
    // The old thumb goes first, so that a reload does not leave two, and a section without key "2"
    // ends up with none.
    if (UIWnd* old = Thumb())
        RemoveChild(old);
    const gString thumbSection(iniGetString(file, section, "2", ""));
    if (thumbSection.IsEmpty())
        return;
    // The new child is moved to the slot where Thumb looks for it; if none could be made, the bar
    // works without a thumb.
    if (UIWnd* thumb = uiCreateChildFromIni(this, file, thumbSection, true))
        uiMoveChildToIndex2(this, thumb);
}

void UINewAnimScroll::StartAppearing()
{
    m_phase = NEWSCROLL_APPEARING;
    m_appear.SetPeriod(kNewScrollAppearMs);
    m_appear.Restart();
}

void UINewAnimScroll::SetValue(float value)
{
    // The base comes first because the thumb is placed from m_value, not from the argument.
    UIProgress2::SetValue(value);
    UIWnd* const thumb = Thumb();
    if (!thumb)
        return;
    if (m_vertical) {
        // Measured up from the bottom, so the thumb rises with the value: m_y 50, m_ys 200, no
        // offset and value 0.25 give 50 + 200 - 50 = 200.
        const int y = m_y + thumb->m_iniY + m_ys -
                      static_cast<int>(std::nearbyint(static_cast<float>(m_ys) * m_value));
        // Moves by the difference from the present place, so repeated calls do not add up.
        thumb->MoveBy(0, y - thumb->m_y);
    } else {
        int left = 0, top = 0, right = 0, bottom = 0;
        GetBarRect(&left, &top, &right, &bottom);
        // Runs along the bar's rectangle, not the whole window: from 10 to 110, value 0.3 puts the
        // thumb at 40 plus its own offset.
        const int x = left + thumb->m_iniX +
                      static_cast<int>(std::nearbyint(static_cast<float>(right - left) * m_value));
        thumb->MoveBy(x - thumb->m_x, 0);
    }
}

int UINewAnimScroll::Update(int ms)
{
    if (IsHidden())
        return 0;
    UIWnd* const thumb = Thumb();
    // Half way through the ramp, at 150 of 300 ms, a target of 0.8 shows as 0.4. The period test
    // guards the division.
    if (m_phase == NEWSCROLL_APPEARING && m_appear.period > 0)
        SetValue(m_target * static_cast<float>(m_appear.value) / static_cast<float>(m_appear.period));
    if (m_appear.Update(ms)) {
        if (m_phase == NEWSCROLL_WAITING) {
            // The value must be saved before SetValue(0) below overwrites it, since the ramp
            // climbs back to it.
            m_target = GetValue();
            StartAppearing();
            SetValue(0.0f);
            if (thumb)
                thumb->Restart();
        } else if (m_phase == NEWSCROLL_APPEARING) {
            m_phase = NEWSCROLL_SHOWN;
            // Sets the exact target, because the ramp above used the timer's value from before
            // this tick and stops just short.
            SetValue(m_target);
        }
    }
    if (thumb)
        thumb->Update(ms);
    return UISwitchBase::Update(ms);
}

int UINewAnimScroll::Draw()
{
    if (m_phase == NEWSCROLL_WAITING)
        return 0;
    // The thumb stands where SetValue put it and draws itself: the bar's pieces leave it out
    // (they would place its picture past the fill a second time).
    UIWnd* const thumb = Thumb();
    // The thumb's own flag is remembered, so that one hidden by someone else stays hidden after
    // the bar is drawn.
    const bool thumbHidden = thumb && thumb->IsHidden();
    if (thumb)
        thumb->SetHidden(true);
    UIProgress2::Draw();
    if (thumb) {
        thumb->SetHidden(thumbHidden);
        thumb->Draw();
    }
    return 0;
}

int UINewAnimScroll::OnPress(int code, int point)
{
    // Until the ramp has ended Update overwrites the value on every tick, so a press would have no
    // lasting effect.
    if (m_phase != NEWSCROLL_SHOWN)
        return 0;
    // The thumb gets the press too, but its answer is dropped; the bar's decides.
    if (UIWnd* thumb = Thumb())
        thumb->OnPress(code, point);
    return UIProgress2::OnPress(code, point);
}

int UINewAnimScroll::OnRelease(int code, int point)
{
    if (m_phase != NEWSCROLL_SHOWN)
        return 0;
    if (UIWnd* thumb = Thumb())
        thumb->OnRelease(code, point);
    return UIProgress2::OnRelease(code, point);
}

void UINewAnimScroll::OnFocusChanged()
{
    UIWndButtonPrompt::OnFocusChanged();
    if (UIWnd* thumb = Thumb())
        thumb->OnFocusChanged();
}

void UINewAnimScroll::SetState(int state)
{
    UIWnd::SetState(state);
    // Passed on so that the thumb's look follows the bar's state.
    if (UIWnd* thumb = Thumb())
        thumb->SetState(state);
}

void UINewAnimScroll::Restart()
{
    // Skips the waiting phase, whatever "beforeAppearPeriod" says. The present value becomes the
    // target and the following updates ramp up to it.
    StartAppearing();
    m_target = GetValue();
    SetHidden(false);
    UIWnd::Restart();
}

} // namespace Core
