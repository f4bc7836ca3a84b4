// A particle effect flying along a chain of quadratic Bezier segments (sBezierRecord: record 0
// gives the start point, record i segment i's control and end point) over a set duration.
// Each update moves the effect's position (the point its particles are born at) along the
// path; at the end of the path it stands on the last end point and, with stop at end (the
// default), stops softly.
#pragma once

#include "core/fx/cSimplePyro.h"
#include "core/util/mathPoint.h"

namespace FxManager {

class cBezierPyro : public cSimplePyro {
public:
    explicit cBezierPyro(const char* name); // no path, 1000 ms, stop at end, not flying
    ~cBezierPyro();                          // frees the path, then the effect
    void Delete();                           // destroys a cBezierPyro made by new

    // dt below 1 counts as seconds, 1 or more as milliseconds. While playing the flight
    // advances by dt over the duration and the position follows the path; the effect then
    // updates with dt in milliseconds. 0 when stopped or still flying, else 1.
    int Update(float dt) override;
    void Start() override; // the effect's Start, then flying from the path's start

    // A copy of count records replaces the path; nothing for null records.
    virtual void SetPath(const sBezierRecord* records, int count);
    // SetPosition(point) (as a virtual operation), then Start.
    virtual void StartAt(const gPointF& point);
    virtual void SetDuration(int ms);
    virtual int GetDuration();

    void SetStopAtEnd(bool stop) { m_stopAtEnd = stop; }
    void SetDelay(int ms) { m_startTimeout = static_cast<float>(ms) / 1000.0f; } // before the effect runs
    bool IsFlying() const { return m_flying; }
    const sBezierRecord* GetPath() const { return m_path; }
    int GetPathCount() const { return m_pathCount; }
    float GetProgress() const { return m_progress; }

protected:
    sBezierRecord* m_path = nullptr;
    int m_pathCount = 0;
    bool m_flying = false;
    float m_progress = 0;   // share of the path flown, 0 .. 1
    int m_duration = 1000;  // ms of one flight
    bool m_stopAtEnd = true;
};

} // namespace FxManager
