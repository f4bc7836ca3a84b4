// The composite particle effect.
#include "core/fx/cSimplePyro.h"

#include "core/fx/fxRegistry.h"
#include "core/util/valueLimits.h"
#include "engine/base/strText.h"
#include "engine/config/iniApi.h"

#include <cstdio>
#include <new>
#include <string>

namespace FxManager {

// Builds an effect from its INI section and runs its emitter instances as one. Load fills two
// parallel lists, instances and their offsets, which the placement methods read by the same index.
// Start rewinds and places the instances, Update advances them and decides when the effect ends or
// loops, and Render draws them until the state is Stopped. A soft stop leaves the final change to
// Stopped to Update, so Update must keep being called after it.
cSimplePyro::cSimplePyro(const char* name)
{
    Load(name);
}

cSimplePyro::~cSimplePyro()
{
    for (int i = 0; i < m_instances.Count() && m_instances[i]; ++i)
        m_instances[i]->Destroy(1);
}

void cSimplePyro::Delete()
{
    // The destructor is called by hand and the memory then returned through the global operator
    // delete, so the object must come from a plain new and can't be touched afterwards.
    this->~cSimplePyro();
    ::operator delete(this);
}

void cSimplePyro::Load(const char* name)
{
    if (!name || !*name)
        return;
    // This must come before GetPyroEffectsIni, because the registry's path stays empty until the
    // effects have been loaded.
    LoadPyroEffects(); // on first use
    strCopyN(m_name, name, sizeof m_name);
    const char* ini = GetPyroEffectsIni();
    m_startTimeout = static_cast<float>(iniGetInt(ini, m_name, "startTimeout", 0)) / 1000.0f;
    m_offset.x = Core::LimitCoord(iniGetInt(ini, m_name, "offsetX", 0));
    m_offset.y = Core::LimitCoord(iniGetInt(ini, m_name, "offsetY", 0));
    // The name is looked up first as a registered effect and then as a file path, which is
    // registered if new. The file itself is read on its first use.
    PyroParticles::IParticleFile* file = GetParticleFile(m_name);
    if (!file || file->GetEmitterCount() < 1)
        return;
    const int count = file->GetEmitterCount();
    m_instances.Reserve(m_instances.Count() + count); // one allocation per list
    m_emitterOffsets.Reserve(m_emitterOffsets.Count() + count);
    for (int i = 0; i < count; ++i) {
        PyroParticles::IEmitter* emitter = file->GetEmitter(i);
        m_instances.PushBack(file->CreateInstance(emitter ? emitter->GetName() : nullptr));
        // Keys count from 1 while the loop counts from 0, so emitter 0 reads offsetX1 and
        // offsetY1.
        char keyX[32], keyY[32];
        std::snprintf(keyX, sizeof keyX, "offsetX%d", i + 1);
        std::snprintf(keyY, sizeof keyY, "offsetY%d", i + 1);
        m_emitterOffsets.PushBack(gPoint{Core::LimitCoord(iniGetInt(ini, m_name, keyX, 0)),
                                         Core::LimitCoord(iniGetInt(ini, m_name, keyY, 0))});
    }
}

void cSimplePyro::LoadFromIni(const char* iniFile, const char* section)
{
    if (!iniFile || !*iniFile || !section || !*section)
        return;
    const std::string name = iniGetString(iniFile, section, "name", "");
    Load(name.c_str());
}

int cSimplePyro::Update(float ms)
{
    if (m_state == PyroState::Stopped)
        return 0;
    const float dt = ms / 1000.0f;
    m_elapsed += dt;
    // Waiting still counts as running: with a time-out of 0.5 s and steps of 100 ms, the early
    // calls return 1 without touching an instance.
    if (m_startTimeout > m_elapsed)
        return 1;
    const float time = m_elapsed - m_startTimeout;
    int finished = 0;
    for (int i = 0; i < m_instances.Count() && m_instances[i]; ++i) {
        PyroParticles::IEmitterInstance* instance = m_instances[i];
        instance->Advance(time, dt);
        instance->Simulate(time, dt, m_position.x, m_position.y, 0.0f,
                           m_state != PyroState::Stopping);
        // The two-second margin keeps an effect from ending before its emitters have produced
        // anything: with a time-out of 0.5 s, no instance counts as finished until elapsed exceeds
        // 2.5 s.
        if ((instance->IsAlive() == 0 || instance->HasEnded() != 0) &&
            m_elapsed > m_startTimeout + 2.0f)
            ++finished;
    }
    // An effect without instances matches at once (0 == 0), so a play-once effect of that kind
    // stops on its first update past the time-out.
    if (finished == m_instances.Count()) {
        if (m_playOnce || m_stopRequested) {
            m_state = PyroState::Stopped;
            m_stopRequested = false;
        } else {
            // Looping only rewinds the clock, so the start time-out is waited out again; the
            // instances are not restarted here.
            m_elapsed = 0;
        }
    }
    return 1;
}

void cSimplePyro::Render()
{
    if (m_state == PyroState::Stopped)
        return;
    for (int i = 0; i < m_instances.Count() && m_instances[i]; ++i)
        m_instances[i]->Render();
}

void cSimplePyro::Start()
{
    for (int i = 0; i < m_instances.Count() && m_instances[i]; ++i) {
        m_instances[i]->Restart();
        m_instances[i]->Place(static_cast<float>(m_offset.x + m_emitterOffsets[i].x),
                              static_cast<float>(m_offset.y + m_emitterOffsets[i].y), 0.0f);
    }
    m_state = PyroState::Playing;
    m_elapsed = 0;
    m_stopRequested = false;
}

void cSimplePyro::Stop(bool immediately)
{
    // An immediate stop may still cut short a soft one, but a second soft stop changes nothing.
    if (m_state == PyroState::Stopped || (m_state == PyroState::Stopping && !immediately))
        return;
    m_state = immediately ? PyroState::Stopped : PyroState::Stopping;
    // The request makes Update end even a looping effect once its particles have played out.
    m_stopRequested = m_state == PyroState::Stopping;
}

bool cSimplePyro::IsStopped(bool strict)
{
    return strict ? m_state == PyroState::Stopped
                  : m_state == PyroState::Stopped || m_state == PyroState::Stopping;
}

void cSimplePyro::Mirror()
{
    // Only the common offset changes sign, not the emitters' own: offset 10 with emitter offset 3
    // moves from 13 to -7. A second call restores the first placement.
    m_offset.x = -m_offset.x;
    for (int i = 0; i < m_instances.Count() && m_instances[i]; ++i)
        m_instances[i]->Place(static_cast<float>(m_offset.x + m_emitterOffsets[i].x),
                              static_cast<float>(m_offset.y + m_emitterOffsets[i].y), 0.0f);
}

void cSimplePyro::SetPosition(float x, float y)
{
    // Nothing moves yet; the next Update that gets past the time-out passes the point to Simulate.
    m_position = gPointF{x, y};
}

void cSimplePyro::MoveTo(float x, float y)
{
    // The point is not stored, so a later Start or Mirror places the instances by their offsets
    // alone and MoveTo has to be called again.
    for (int i = 0; i < m_instances.Count() && m_instances[i]; ++i)
        m_instances[i]->Place(static_cast<float>(m_offset.x) + x +
                                  static_cast<float>(m_emitterOffsets[i].x),
                              static_cast<float>(m_offset.y) + y +
                                  static_cast<float>(m_emitterOffsets[i].y),
                              0.0f);
}

gPointF cSimplePyro::GetPosition()
{
    return m_position;
}

void cSimplePyro::MoveToPixel(int x, int y)
{
    for (int i = 0; i < m_instances.Count() && m_instances[i]; ++i)
        m_instances[i]->Place(static_cast<float>(m_offset.x + x + m_emitterOffsets[i].x),
                              static_cast<float>(m_offset.y + y + m_emitterOffsets[i].y), 0.0f);
}

const char* cSimplePyro::GetName()
{
    return m_name;
}

void cSimplePyro::SetPlayOnce(bool playOnce)
{
    m_playOnce = playOnce;
}

} // namespace FxManager
