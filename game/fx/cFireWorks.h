// The fireworks show: rockets of the effect "FireWork" that rise from the bottom of the game
// screen to random points near its top and burst, launched in turn every `delay` seconds for
// `iterationsCount` cycles, with the boom sound from 1.5 s into the show (states:
// FireWorksState). Random points come from the silent stream.
//
// Keys of its section: `boundX`, `boundY` (margins, pixels), `rocketsCount`, `iterationsCount`,
// `delay` (seconds).
//
// The one show of the game is owned through gFireWorks: made by FxManager::Init, deleted when
// the game data is released, null before and after.
#pragma once

#include "core/util/cTimer.h"
#include "engine/base/gArray.h"

#include <cstdint>

namespace FxManager {

// The state of the show.
enum class FireWorksState : int32_t {
    Idle = 0,
    Stopping = 2, // the last rockets burn out
    Running = 3,
};

class cBezierPyro;

class cFireWorks {
public:
    cFireWorks() = default; // empty and idle, the boom timer stopped
    virtual ~cFireWorks();  // deletes the rockets
    cFireWorks(const cFireWorks&) = delete;
    cFireWorks& operator=(const cFireWorks&) = delete;

    // Reads the five keys, resets the counters and the state and appends rocketsCount rockets.
    virtual void Load(const char* iniFile, const char* section);
    // Launches rocket 0, running, the boom timer 1500 ms from now. Nothing while a show runs
    // or has not been reset (running, or a rocket or cycle counted).
    virtual void Start();
    // Every rocket stopped (immediately or softly), the boom timer stopped, the counters 0;
    // idle (immediately) or stopping.
    virtual void Stop(bool immediately);
    // One step of dt seconds: 0 when not running, else 1.
    virtual int Update(float dt);
    virtual void Render(); // every rocket, unless idle
    virtual bool IsRunning();

    FireWorksState GetState() const { return m_state; }
    int GetRocketCount() const { return m_rockets.Count(); }
    cBezierPyro* GetRocket(int i) const
    {
        return i >= 0 && i < m_rockets.Count() ? m_rockets[i] : nullptr;
    }

protected:
    void Launch(int rocket); // a new path from the bottom to a burst point, then Start

    float m_delay = 0;       // seconds between two launches
    float m_sinceLaunch = 0; // seconds since the last launch
    gArray<cBezierPyro*> m_rockets;
    float m_boundX = 0;
    float m_boundY = 0;
    int m_nextRocket = 0; // the rocket launched last
    int m_cycles = 0;     // completed cycles
    int m_cycleCount = 0;
    FireWorksState m_state = FireWorksState::Idle;
    Core::cTimer m_boomTimer;
};

extern cFireWorks* gFireWorks;

} // namespace FxManager
