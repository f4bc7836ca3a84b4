// Core::UIScrollWnd: a kinetic, clipped scroll window.
#include "core/ui/UIScrollWnd.h"

#include "core/ui/uiTree.h"
#include "core/util/valueLimits.h"
#include "engine/config/iniApi.h"
#include "engine/graphics/grDraw.h"
#include "engine/ui/uiApi.h"
#include "engine/ui/uiKeys.h"

#include <cmath>

namespace Core {

namespace {

// Scrolls a window's children along one axis by moving them and keeping the running total in an
// offset: 0 at the start, negative further in, window size minus content size at the end. Mouse
// and wheel input goes to the drag calls of cKinectScroll, which come back through the virtual
// ScrollBy and GetOutOfBounds, while SetValue calls ScrollBy directly. Update runs the appear
// phases first, then coasting, then the pull-back. The input handlers answer 0 until the phase is
// SCROLL_SHOWN, so no drag starts during the delay or the fade.
constexpr int32_t kScrollFadeMs = 300;
constexpr float kScrollWheelStep = 40.0f; // pixels per notch
constexpr float kScrollValueFloor = 0.01f;

// One axis of GetOutOfBounds: the move that brings the content back within its bounds.
int ScrollAxisOutOfBounds(int offset, int windowSize, int contentSize)
{
    if (offset > 0)
        return -offset;
    // Window 100, content 300, offset -250: the content ends at 50, so the answer is 100 - 300 +
    // 250 = 50.
    if (windowSize < contentSize && offset + contentSize < windowSize)
        return windowSize - contentSize - offset;
    return 0;
}

// One axis of the bounded clamp of ScrollBy.
int ScrollAxisClamp(int delta, int offset, int windowSize, int contentSize)
{
    // With window 100 and content 300, offset -180 and delta -50 would end the content at 70, so
    // delta becomes -20 and the offset stops at -200.
    if (offset + delta <= 0) {
        if (windowSize < contentSize && offset + delta + contentSize < windowSize)
            delta = windowSize - contentSize - offset;
    } else {
        delta = -offset; // offset + delta >= 1
    }
    return delta;
}

} // namespace

void UIScrollWnd::Load(const char* file, const char* section)
{
    UIWnd::LoadFromIni(file, section, false);
    m_horizontal = iniGetInt(file, section, "isHorisontal", 0) > 0;
    m_bounded = iniGetInt(file, section, "DontMoveOutOfBounds", 0) > 0;
    m_contentW = Core::LimitCoord(iniGetInt(file, section, "padXS", 0));
    m_contentH = Core::LimitCoord(iniGetInt(file, section, "padYS", 0));
    m_beforeAppearPeriod = iniGetInt(file, section, "beforeAppearPeriod", 0);
    StartAppear();
}

void UIScrollWnd::StartAppear()
{
    if (m_beforeAppearPeriod <= 0) {
        m_phase = SCROLL_SHOWN;
        return;
    }
    m_appear.SetPeriod(m_beforeAppearPeriod);
    m_appear.Restart();
    m_phase = SCROLL_WAITING;
}

int UIScrollWnd::Trigger(int a, int, int)
{
    m_beforeAppearPeriod = a;
    StartAppear();
    SetHidden(false);
    return 0;
}

void UIScrollWnd::Restart()
{
    StartAppear();
    SetHidden(false);
}

void UIScrollWnd::SetContentSize(int width, int height)
{
    m_contentW = width;
    m_contentH = height;
}

bool UIScrollWnd::ScrollBy(int dx, int dy)
{
    if (m_bounded) {
        dx = ScrollAxisClamp(dx, m_offsetX, m_xs, m_contentW);
        dy = ScrollAxisClamp(dy, m_offsetY, m_ys, m_contentH);
    }
    // Only the scrolling axis moves and is counted, which keeps the offset in step with the
    // children's real positions.
    const int moved = m_horizontal ? dx : dy;
    for (int i = 0; UIWnd* child = m_children[static_cast<size_t>(i)]; ++i)
        child->MoveBy(m_horizontal ? moved : 0, m_horizontal ? 0 : moved);
    if (m_horizontal)
        m_offsetX += moved;
    else
        m_offsetY += moved;
    // The parent is told even when the clamp has reduced the move to 0.
    if (m_parent)
        m_parent->OnCommand(this);
    return moved != 0;
}

gPointF UIScrollWnd::GetOutOfBounds()
{
    return {static_cast<float>(ScrollAxisOutOfBounds(m_offsetX, m_xs, m_contentW)),
            static_cast<float>(ScrollAxisOutOfBounds(m_offsetY, m_ys, m_contentH))};
}

float UIScrollWnd::GetValue()
{
    const int range = m_horizontal ? m_contentW - m_xs : m_contentH - m_ys;
    // Guards the division below. With window 100, content 300 and offset -50 the result is -50 /
    // 200 + 1 = 0.75.
    if (range == 0)
        return 1.0f; // nothing to scroll: at the start
    const int offset = m_horizontal ? m_offsetX : m_offsetY;
    return static_cast<float>(offset) / static_cast<float>(range) + 1.0f;
}

void UIScrollWnd::SetValue(float value)
{
    if (value < kScrollValueFloor)
        value = 0.0f;
    // The wanted offset is -range * k, and ScrollBy takes a difference, so the current offset is
    // subtracted. Value 0.75 with range 200 and offset 0 gives a move of -50.
    const float k = 1.0f - value;
    if (m_horizontal)
        ScrollBy(static_cast<int>(std::trunc(static_cast<float>(-m_offsetX) -
                                             static_cast<float>(m_contentW - m_xs) * k)),
                 0);
    else
        ScrollBy(0, static_cast<int>(std::trunc(static_cast<float>(-m_offsetY) -
                                                static_cast<float>(m_contentH - m_ys) * k)));
}

int UIScrollWnd::OnPress(int code, int point)
{
    if (!TakesInput())
        return 0;
    // UIWnd goes first, so the focus test below sees the outcome of this press.
    const int answer = UIWnd::OnPress(code, point);
    if (!GetFocusedChild() && code == UI_MOUSE_LEFT && HitTest(uiPointX(point), uiPointY(point))) {
        BeginDrag(uiPointX(point), uiPointY(point));
        AddModal();
    }
    return answer;
}

int UIScrollWnd::OnMouseMove(int buttons, int point)
{
    if (!TakesInput())
        return 0;
    if (IsDragging())
        DragTo(uiPointX(point), uiPointY(point));
    else
        uiTrackMouseOverChildren(this, point);
    return UIWnd::OnMouseMove(buttons, point);
}

int UIScrollWnd::OnRelease(int code, int point)
{
    if (!TakesInput())
        return 0;
    if (code == UI_MOUSE_LEFT) {
        EndDrag();
        RemoveModal();
    }
    return UIWnd::OnRelease(code, point);
}

int UIScrollWnd::OnWheel(float notches, int raw, int point)
{
    if (!TakesInput())
        return 0;
    // A notch is played as a complete drag with no time between its calls, so it leaves no
    // velocity to coast on. During a real drag it is skipped, because BeginDrag would overwrite
    // the drag's last point and samples.
    if (!IsDragging()) {
        const int step = static_cast<int>(std::trunc(notches * kScrollWheelStep));
        BeginDrag(0, 0);
        DragTo(m_horizontal ? step : 0, m_horizontal ? 0 : step);
        EndDrag();
    }
    return UIWnd::OnWheel(notches, raw, point);
}

int UIScrollWnd::Update(int ms)
{
    if (m_appear.Update(ms)) {
        if (m_phase == SCROLL_WAITING) {
            m_phase = SCROLL_FADING_IN;
            m_appear.SetPeriod(kScrollFadeMs);
            m_appear.Restart();
        } else if (m_phase == SCROLL_FADING_IN) {
            m_phase = SCROLL_SHOWN;
            SetAlpha(255);
        }
    }
    // Tested after the phase change, so the final 255 is not overwritten. At 150 of 300 ms the
    // alpha is 127; the 64-bit product cannot overflow.
    if (m_phase == SCROLL_FADING_IN && m_appear.period > 0)
        SetAlpha(static_cast<int>(int64_t(m_appear.value) * 255 / m_appear.period));
    // PullBack comes second because it does nothing while coasting: content whose coasting stops
    // in this frame starts back at once.
    cKinectScroll::Update(ms);
    PullBack(ms);
    return UIWnd::Update(ms);
}

int UIScrollWnd::Draw()
{
    if (IsHidden() || m_phase == SCROLL_WAITING)
        return 0;
    int left = 0, top = 0, right = 0, bottom = 0;
    // The caller's clip rectangle is saved and put back, so later drawing is not cut to this
    // window.
    grGetClipRect(&left, &top, &right, &bottom);
    grSetClipRect(m_x, m_y, m_x + m_xs, m_y + m_ys);
    UIWnd::Draw();
    grSetClipRect(left, top, right, bottom);
    return 0;
}

} // namespace Core
