// Core::UIScrollWnd ("scrollWnd"): a clipped window whose children move together along one
// axis, dragged kinetically with the left button (when no child is focused), by the wheel (40
// pixels a notch) or through SetValue; every scroll is reported to the parent (OnCommand).
//
// Layout keys: "isHorisontal" (> 0: scrolls along x, else y), "DontMoveOutOfBounds" (> 0:
// every scroll is clamped to the bounds), "padXS", "padYS" (the content's size),
// "beforeAppearPeriod" (ms before the window fades in over 300 ms; while waiting it is not
// drawn, and until it is shown it takes no input). Content narrower than the window has only
// its start bound.
#pragma once

#include "core/ui/cKinectScroll.h"
#include "core/util/cTimer.h"
#include "engine/ui/UIWnd.h"

namespace Core {

enum : int32_t { SCROLL_WAITING = 0, SCROLL_FADING_IN = 1, SCROLL_SHOWN = 2 };

class UIScrollWnd : public UIWnd, public cKinectScroll {
public:
    UIScrollWnd() = default;
    ~UIScrollWnd() override = default;

    void Load(const char* file, const char* section) override;
    // The focused child's answer; a left press inside with no child focused starts a drag and
    // puts the window on the modal list.
    int OnPress(int code, int point) override;
    int OnRelease(int code, int point) override; // the left button ends the drag; then UIWnd's
    int OnMouseMove(int buttons, int point) override; // drags, or tracks the child under it
    int Trigger(int a, int b, int c) override; // beforeAppearPeriod = a, appear again; 0
    int Update(int ms) override;               // appear, coast, pull back, UIWnd::Update
    int Draw() override;                       // the children clipped to the window; 0
    void Restart() override;                   // appear again with the stored delay
    void SetValue(float value) override;       // 1 the start, 0 the end (below 0.01: 0)
    float GetValue() override;                 // 1 at the start (also with nothing to scroll)
    int OnWheel(float notches, int raw, int point) override;

    // ---- New virtual operations ----------------------------------------------------------------
    virtual void SetContentSize(int width, int height);

    // ---- Kinetic scrolling -------------------------------------------------------------------
    // Clamped when bounded; the children move along the axis; the parent hears of it. True
    // when the content moved.
    bool ScrollBy(int dx, int dy) override;
    gPointF GetOutOfBounds() override; // both axes

    int32_t m_contentW = 0, m_contentH = 0;
    int32_t m_offsetX = 0, m_offsetY = 0;
    bool m_horizontal = true;
    bool m_bounded = false;
    int32_t m_beforeAppearPeriod = 0;
    cTimer m_appear;
    int32_t m_phase = SCROLL_SHOWN;

private:
    void StartAppear();
    bool TakesInput() const { return !IsHidden() && m_phase == SCROLL_SHOWN; }
};

} // namespace Core
