// The path-following particle effect.
#include "game/fx/cBezierPyro.h"

#include <new>

namespace FxManager {

// Flies a particle effect along its own copy of a path. Start and StartAt reset the progress;
// Update turns elapsed time into a share of the path and sets the position before the base effect
// updates. SetPath and SetDuration leave the progress alone, so a change in mid-flight carries on
// from the same share.
cBezierPyro::cBezierPyro(const char* name) : cSimplePyro(name) {}

cBezierPyro::~cBezierPyro()
{
    delete[] m_path;
}

void cBezierPyro::Delete()
{
    this->~cBezierPyro();
    ::operator delete(this);
}

int cBezierPyro::Update(float dt)
{
    if (m_state == PyroState::Stopped)
        return 0;
    if (m_state == PyroState::Playing) {
        // With a duration of 1000 ms, dt 0.5 means half a second and adds 0.5 to the progress,
        // while dt 16 means 16 ms and adds 0.016.
        const float seconds = dt < 1.0f ? dt : dt / 1000.0f;
        if (m_duration > 0)
            m_progress += seconds * 1000.0f / static_cast<float>(m_duration);
        else
            m_progress = 1.0f; // no time to fly: at the end at once
        if (m_progress >= 1.0f) {
            if (m_path && m_pathCount > 0)
                m_position = m_path[m_pathCount - 1].end;
            // Without stop at end, later updates while playing come here again and hold the last
            // end point.
            if (m_stopAtEnd)
                Stop(false);
            m_flying = false;
        } else {
            mathBezierChainPoint(&m_position, m_path, m_progress, m_pathCount);
        }
    }
    cSimplePyro::Update(dt < 1.0f ? dt * 1000.0f : dt);
    return m_flying ? 0 : 1;
}

void cBezierPyro::Start()
{
    cSimplePyro::Start();
    m_flying = true;
    m_progress = 0;
}

void cBezierPyro::SetPath(const sBezierRecord* records, int count)
{
    if (!records)
        return;
    delete[] m_path;
    m_path = nullptr;
    m_pathCount = count > 0 ? count : 0;
    if (m_pathCount == 0)
        return;
    m_path = new sBezierRecord[static_cast<size_t>(m_pathCount)];
    for (int i = 0; i < m_pathCount; ++i)
        m_path[i] = records[i];
}

void cBezierPyro::StartAt(const gPointF& point)
{
    SetPosition(point.x, point.y);
    cSimplePyro::Start();
    m_flying = true;
    m_progress = 0;
}

void cBezierPyro::SetDuration(int ms)
{
    m_duration = ms;
}

int cBezierPyro::GetDuration()
{
    return m_duration;
}

} // namespace FxManager
