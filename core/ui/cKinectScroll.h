// Core::cKinectScroll: kinetic dragging without a window. The owner's input handlers call
// BeginDrag, DragTo and EndDrag; its frame update calls Update and then PullBack. Content
// dragged quickly keeps coasting (its velocity halving every 160 ms) and content left beyond
// its bounds is pulled back softly. The owner moves the content (ScrollBy) and tells how far
// it lies beyond its bounds (GetOutOfBounds).
//
// Velocities are pixels per millisecond. Every rounding to an integer takes ties to even.
#pragma once

#include "core/util/cTimer.h"
#include "engine/base/gPoint.h"
#include "engine/base/gSmallArray.h"

#include <cstdint>

namespace Core {

struct sKinectSample {
    float vx, vy;
    int32_t time; // drag clock at the sample
};

class cKinectScroll {
public:
    static constexpr int32_t kKinectForever = 2147483647;
    static constexpr int kKinectInlineSamples = 50;

    cKinectScroll();
    virtual ~cKinectScroll() = default;

    // ---- Virtual operations ------------------------------------------------------------------
    virtual bool ScrollBy(int dx, int dy); // moves the content; true when it moved (base: false)
    virtual int OnDragStep();              // at the start of every DragTo; 0
    virtual gPointF GetOutOfBounds();      // the move back within bounds (base: none)

    // ---- Operations --------------------------------------------------------------------------
    // A drag starts at the point: coasting stops, the velocity and the samples are cleared.
    void BeginDrag(int x, int y);
    // The pointer moved: a velocity sample, and the content follows while within bounds; 1.
    int DragTo(int x, int y);
    // The drag ends: coasting starts after a quick flick near the bounds.
    void EndDrag();
    void Update(int ms);   // the drag clock, then the coasting step
    void PullBack(int ms); // content beyond its bounds moves back (not while dragging or coasting)

    bool IsDragging() const { return m_dragging; }
    bool IsCoasting() const { return !m_coasting.IsStopped(); }

    gPoint m_lastPoint;
    cTimer m_dragClock;
    bool m_dragging = false;
    bool m_decay = false;
    gPointF m_velocity;
    cTimer m_coasting;
    int32_t m_lastMoveTime = 0;
    gSmallArray<sKinectSample, kKinectInlineSamples> m_samples;
};

} // namespace Core
