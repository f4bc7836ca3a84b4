// A composite particle effect: the section of that name in "data/fx/pyroeffects.ini" names a
// particle file; the effect owns one emitter instance per emitter of the file, each with its
// own offset, and drives them: start, per-step update after the start time-out, soft or hard
// stop, placement, mirroring and drawing (states: PyroState). A null instance ends the instance
// list for every operation.
//
// Keys of the effect's section: `name` (the particle file), `startTimeout` (ms), `offsetX`,
// `offsetY` (the whole effect) and `offsetX<n>`, `offsetY<n>` (emitter n, from 1).
//
// Positions: SetPosition gives the point the particles are born at (handed to every instance
// on each update); Start, Mirror, MoveTo and MoveToPixel place the drawing of every instance.
// The destructor is not virtual: an owner destroys an effect as the type it created (Delete).
#pragma once

#include "engine/base/gArray.h"
#include "engine/base/gPoint.h"
#include "particles/particleApi.h"

#include <cstdint>

namespace FxManager {

// The state of an effect.
enum class PyroState : int32_t {
    Stopped = 0,  // the initial state: nothing updates or draws
    Stopping = 2, // no new particles, the live ones play out
    Playing = 3,
};

class cSimplePyro {
public:
    explicit cSimplePyro(const char* name); // stopped; then Load(name)
    ~cSimplePyro();                          // destroys the instances up to the first null
    cSimplePyro(const cSimplePyro&) = delete;
    cSimplePyro& operator=(const cSimplePyro&) = delete;

    // Destroys the effect and frees its memory (made by new).
    void Delete();

    // One step of ms milliseconds: 0 when stopped, else 1. Once the start time-out has passed
    // every instance advances and simulates (time since the time-out, the step in seconds, the
    // stored position, emission off while stopping). When every instance has nothing left (and
    // more than 2 s passed after the time-out) a play-once or stopping effect stops; another
    // one plays on from elapsed 0.
    virtual int Update(float ms);
    virtual void Render(); // every instance, unless stopped
    // Reads the section's keys and makes the instances of its particle file (appended; called
    // once per effect). Nothing for a null or empty name; the name is cut at 127 characters.
    virtual void Load(const char* name);
    // Load with the `name` key of that section of that INI file; nothing when either is empty.
    virtual void LoadFromIni(const char* iniFile, const char* section);
    // Every instance restarted and placed at the effect's offset plus its own; playing, time 0.
    virtual void Start();
    // Immediately: stopped. Otherwise: stopping. Nothing when stopped, nor when stopping and
    // not immediately.
    virtual void Stop(bool immediately);
    // Strict: stopped; otherwise stopped or stopping.
    virtual bool IsStopped(bool strict);
    // The offset's x negated, then every instance placed at the offset plus its own.
    virtual void Mirror();
    virtual void SetPosition(float x, float y); // handed to the instances on every update
    // Every instance placed at (x, y) plus the effect's offset and its own (summed as floats).
    virtual void MoveTo(float x, float y);
    virtual gPointF GetPosition();
    // As MoveTo, summed in integers.
    virtual void MoveToPixel(int x, int y);
    virtual const char* GetName();
    virtual void SetPlayOnce(bool playOnce);

    PyroState GetState() const { return m_state; }
    bool GetPlayOnce() const { return m_playOnce; }
    int GetInstanceCount() const { return m_instances.Count(); }
    PyroParticles::IEmitterInstance* GetInstance(int i) const
    {
        return i >= 0 && i < m_instances.Count() ? m_instances[i] : nullptr;
    }

protected:
    gArray<PyroParticles::IEmitterInstance*> m_instances; // in the file's emitter order
    char m_name[128] = {};
    float m_elapsed = 0;      // seconds since Start (or since the last loop)
    float m_startTimeout = 0; // seconds
    bool m_playOnce = true;
    bool m_stopRequested = false;
    gPointF m_position;
    gPoint m_offset;
    gArray<gPoint> m_emitterOffsets; // one per instance
    PyroState m_state = PyroState::Stopped;
};

} // namespace FxManager
