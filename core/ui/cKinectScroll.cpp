// Core::cKinectScroll: dragging, coasting and pull-back.
#include "core/ui/cKinectScroll.h"

#include <cmath>

namespace Core {

namespace {

// Turns pointer moves into scrolling, measures their velocity, and lets the content run on after
// release. DragTo collects samples on the drag clock, EndDrag averages the recent ones, and Update
// applies and halves that velocity until it is too slow or too far out. PullBack then takes over,
// as it needs both dragging and coasting to have ended. The owner has to call Update each frame,
// or the clock stands still and no velocity is measured.
constexpr int32_t kKinectSampleWindowMs = 250; // samples and last moves that count for a flick
constexpr float kKinectCoastLimit = 50.0f;     // beyond a bound by this much: no coasting
constexpr float kKinectHalfLifeMs = 160.0f;
constexpr float kKinectStopSpeed = 0.005f;
constexpr float kKinectPullBackMs = 300.0f;

float KinectLength(const gPointF& p)
{
    return std::sqrt(p.x * p.x + p.y * p.y);
}

// To the nearest integer, ties to even.
int KinectRound(float v)
{
    return static_cast<int>(std::nearbyint(v));
}

} // namespace

cKinectScroll::cKinectScroll()
{
    // Neither timer is meant to expire: one is a clock for the samples, the other serves as the
    // coasting switch.
    m_dragClock.SetPeriod(kKinectForever);
    m_coasting.SetPeriod(kKinectForever);
}

bool cKinectScroll::ScrollBy(int, int)
{
    return false;
}

int cKinectScroll::OnDragStep()
{
    return 0;
}

gPointF cKinectScroll::GetOutOfBounds()
{
    return {};
}

void cKinectScroll::BeginDrag(int x, int y)
{
    m_lastPoint = {x, y};
    m_coasting.Stop();
    m_dragClock.Restart();
    m_lastMoveTime = 0;
    m_dragging = true;
    // A touch stops coasting content: no old speed survives into this drag.
    m_velocity = {};
    m_samples.Clear();
}

int cKinectScroll::DragTo(int x, int y)
{
    const int dx = x - m_lastPoint.x, dy = y - m_lastPoint.y;
    OnDragStep();
    const int32_t now = m_dragClock.value;
    const int32_t dt = now - m_lastMoveTime;
    m_lastMoveTime = now;
    // Several moves within one frame share a clock value; they still scroll, but a velocity would
    // need a division by 0.
    if (dt > 0) {
        m_velocity = {static_cast<float>(dx) / static_cast<float>(dt),
                      static_cast<float>(dy) / static_cast<float>(dt)};
        m_samples.PushBack({m_velocity.x, m_velocity.y, now});
    }
    // Content already past a bound stops following the pointer, while the last point still
    // advances, so it does not jump later.
    const gPointF out = GetOutOfBounds();
    if (out.x == 0.0f && out.y == 0.0f)
        ScrollBy(dx, dy);
    m_lastPoint = {x, y};
    return 1;
}

void cKinectScroll::EndDrag()
{
    if (!m_dragging)
        return;
    m_dragging = false;
    // The clock started with the drag, so a last move later than 250 ms marks a slow drag, which
    // ends without coasting.
    if (m_lastMoveTime > kKinectSampleWindowMs) {
        m_samples.Clear();
        return;
    }
    const int32_t now = m_dragClock.value;
    // The sum starts with the latest velocity, which therefore weighs double: samples 1 and 2 give
    // (2 + 1 + 2) / 3 = 1.67.
    gPointF sum = m_velocity;
    int n = 0;
    for (const sKinectSample& sample : m_samples) {
        if (now - sample.time < kKinectSampleWindowMs) {
            sum.x += sample.vx;
            sum.y += sample.vy;
            ++n;
        }
    }
    m_samples.Clear();
    if (n > 0)
        m_velocity = {sum.x / static_cast<float>(n + 1), sum.y / static_cast<float>(n + 1)};
    if (KinectLength(GetOutOfBounds()) < kKinectCoastLimit) {
        m_coasting.Restart();
        m_decay = true;
    }
}

void cKinectScroll::Update(int ms)
{
    m_dragClock.Update(ms);
    if (m_coasting.IsStopped())
        return;
    m_coasting.Update(ms);
    const gPointF step = {m_velocity.x * static_cast<float>(ms), m_velocity.y * static_cast<float>(ms)};
    if (m_decay) {
        // The exponent follows the frame time, so speed fades alike at any frame rate. From 1
        // pixel per ms it takes about 1.2 s to fall below the stop speed.
        const float factor = std::pow(0.5f, static_cast<float>(ms) / kKinectHalfLifeMs);
        m_velocity = {m_velocity.x * factor, m_velocity.y * factor};
    }
    if (KinectLength(m_velocity) < kKinectStopSpeed ||
        KinectLength(GetOutOfBounds()) > kKinectCoastLimit) {
        m_coasting.Stop();
        m_velocity = {};
        return;
    }
    ScrollBy(KinectRound(step.x), KinectRound(step.y));
}

void cKinectScroll::PullBack(int ms)
{
    if (!m_coasting.IsStopped() || m_dragging)
        return;
    const gPointF o = GetOutOfBounds();
    const float length = KinectLength(o);
    if (length > 1.0f) {
        const float k = static_cast<float>(ms) / kKinectPullBackMs;
        const gPointF s = {o.x * k, o.y * k};
        const float sLength = KinectLength(s);
        gPointF move = s;
        // A frame longer than 300 ms would overshoot, so it moves the whole way. Steps of at most
        // 1 pixel could round to nothing, so a larger share is taken: 10 pixels out at 16 ms gives
        // 0.53, replaced by 2.5, which rounds to 2.
        if (sLength > length)
            move = o;
        else if (sLength <= 1.0f)
            move = length >= 4.0f ? gPointF{o.x * 0.25f, o.y * 0.25f} : gPointF{o.x * 0.5f, o.y * 0.5f};
        ScrollBy(KinectRound(move.x), KinectRound(move.y));
    } else if (length == 1.0f) {
        ScrollBy(KinectRound(o.x), KinectRound(o.y));
    }
}

} // namespace Core
