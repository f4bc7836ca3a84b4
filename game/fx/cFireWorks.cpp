// The fireworks show.
#include "game/fx/cFireWorks.h"

#include "core/anim/sndSettings.h"
#include "core/util/Random.h"
#include "core/util/gameScreen.h"
#include "core/util/valueLimits.h"
#include "engine/config/iniApi.h"
#include "engine/sound/sndApi.h"
#include "game/fx/cBezierPyro.h"

namespace FxManager {

// Launches a set of rockets in turn, each on a fresh random path, until the asked number of cycles
// is done. Load makes the rockets, Start sends up rocket 0, and Update sends up the next one
// whenever the delay has passed. The last cycle ends in a soft Stop, after which Update must still
// be called so that the rockets can burn out and the state can go from Stopping to Idle. Render
// draws until then.
cFireWorks* gFireWorks = nullptr;

namespace {

constexpr const char* kRocketEffect = "FireWork";
constexpr const char* kBoomSound = "FireWorksBoom";
constexpr int kBoomDelayMs = 1500;
constexpr int kRocketFlightMs = 2400; // rising for the first half, then resting at the burst
constexpr float kLaunchSpread = 275.0f; // height of the launch band and of the burst band

} // namespace

cFireWorks::~cFireWorks()
{
    for (int i = 0; i < m_rockets.Count(); ++i)
        m_rockets[i]->Delete();
}

void cFireWorks::Load(const char* iniFile, const char* section)
{
    m_boundX = iniGetFloat(iniFile, section, "boundX", 0.0f);
    m_boundY = iniGetFloat(iniFile, section, "boundY", 0.0f);
    const int rockets = Core::LimitCount(iniGetInt(iniFile, section, "rocketsCount", 0));
    m_cycleCount = iniGetInt(iniFile, section, "iterationsCount", 0);
    m_delay = iniGetFloat(iniFile, section, "delay", 0.0f);
    m_sinceLaunch = 0;
    m_cycles = 0;
    m_nextRocket = 0;
    m_state = FireWorksState::Idle;
    for (int i = 0; i < rockets; ++i)
        m_rockets.PushBack(new cBezierPyro(kRocketEffect));
}

void cFireWorks::Start()
{
    // Stop sets both counters to 0, so a show that is still Stopping can be started again, while a
    // running one is left alone.
    if (m_state == FireWorksState::Running || m_nextRocket > 0 || m_cycles > 0)
        return;
    m_sinceLaunch = 0;
    m_state = FireWorksState::Running;
    Launch(0);
    m_boomTimer.SetPeriod(kBoomDelayMs);
    m_boomTimer.Restart();
}

void cFireWorks::Stop(bool immediately)
{
    for (int i = 0; i < m_rockets.Count(); ++i)
        m_rockets[i]->Stop(immediately);
    m_boomTimer.Stop();
    m_state = immediately ? FireWorksState::Idle : FireWorksState::Stopping;
    m_sinceLaunch = 0;
    m_cycles = 0;
    m_nextRocket = 0;
}

int cFireWorks::Update(float dt)
{
    m_sinceLaunch += dt;
    // The timer takes whole milliseconds: a dt of 0.0125 s passes 12 and drops the rest.
    m_boomTimer.Update(static_cast<int>(dt * 1000.0f));
    bool allStopped = true;
    for (int i = 0; i < m_rockets.Count(); ++i) {
        m_rockets[i]->Update(dt);
        allStopped = m_rockets[i]->IsStopped(true) && allStopped;
    }
    if (m_state == FireWorksState::Stopping && allStopped)
        m_state = FireWorksState::Idle;
    // Tested after the loop above, so the rockets keep moving during Stopping although the answer
    // is 0.
    if (m_state != FireWorksState::Running)
        return 0;
    if (m_sinceLaunch < m_delay)
        return 1;
    if (m_rockets.Count() == 0) { // nothing to launch: the show ends at once
        Stop(false);
        m_state = FireWorksState::Idle;
        return 1;
    }
    // With 3 rockets and 2 cycles the launches are 0, 1, 2, 0, 1, 2; the next wrap to 0 makes
    // m_cycles 2 and ends the show. With a cycle count of 0, only the rocket from Start flies.
    m_nextRocket = (m_nextRocket + 1) % m_rockets.Count();
    if (m_nextRocket == 0)
        ++m_cycles;
    if (m_cycles >= m_cycleCount) {
        Stop(false);
        return 1;
    }
    if (m_boomTimer.IsStopped()) {
        // Read before Launch gives the rocket a new path, so the sound is panned to where the
        // rocket was until now.
        const float x = m_rockets[m_nextRocket]->GetPosition().x;
        sndPlayEx(kBoomSound, 0, 1.0f, sndPanForX(static_cast<int>(x)), -1.0f);
        m_boomTimer.Stop();
    }
    Launch(m_nextRocket);
    m_sinceLaunch = 0;
    return 1;
}

void cFireWorks::Render()
{
    if (m_state == FireWorksState::Idle)
        return;
    for (int i = 0; i < m_rockets.Count(); ++i)
        m_rockets[i]->Render();
}

bool cFireWorks::IsRunning()
{
    return m_state == FireWorksState::Running;
}

void cFireWorks::Launch(int rocket)
{
    // Also covers Start on a show without rockets, where Launch(0) has nothing to send up.
    if (rocket < 0 || rocket >= m_rockets.Count())
        return;
    const float width = static_cast<float>(gameScreenWidth());
    const float height = static_cast<float>(gameScreenHeight());
    // On a screen 768 high with boundY 50, the start lies between 443 and 718 and the burst
    // between 50 and 325.
    const float startY = (height - m_boundY) - Random::getf(kLaunchSpread, true);
    const float startX = m_boundX + Random::getf(width - 2.0f * m_boundX, true);
    const float burstY = m_boundY + Random::getf(kLaunchSpread, true);
    const float burstX = m_boundX + Random::getf(width - 2.0f * m_boundX, true);
    // The control point lies 40% of the way back from the burst to the start: start 100 and burst
    // 600 give 400.
    const float controlX = (startX - burstX) * 0.4f + burstX;
    const sBezierRecord path[3] = {
        {{0.0f, 0.0f}, {startX, startY}},
        {{controlX, burstY}, {burstX, burstY}},
        {{burstX, burstY}, {burstX, burstY}},
    };
    cBezierPyro* pyro = m_rockets[rocket];
    pyro->SetPath(path, 3);
    pyro->SetDuration(kRocketFlightMs);
    pyro->Start();
}

} // namespace FxManager
