// The shower cycle shared by rain and snow (see cWeather.h).
#include "game/fx/cWeather.h"

#include "core/fx/cSimplePyro.h"
#include "core/util/Random.h"
#include "core/util/debugSwitches.h"
#include "core/util/gameScreen.h"
#include "core/util/valueLimits.h"
#include "engine/config/iniApi.h"
#include "engine/graphics/grDraw.h"

#include <algorithm>

namespace Fx {

// Repeats a cycle of wait and shower on one timer, with the hidden flag as the main state: hidden
// means waiting, shown means a shower or its fade-out, which `ending` tells apart. Update advances
// the timer and the tint, while UpdateAnimation advances the particles and decides when the object
// may hide, so a shower needs both calls to finish. The next wait already starts with the
// fade-out, so the two overlap.
cShower::cShower(const char* effectName, float defaultFade, uint32_t tintColor,
                 int32_t debugLength)
    : fadePeriod(defaultFade), m_defaultFade(defaultFade), m_tintColor(tintColor & 0xFFFFFFu),
      m_debugLength(debugLength)
{
    effect = new FxManager::cSimplePyro(effectName);
    effect->SetPosition(700.0f, 10.0f);
    SetFlag(Map::OBJECT_CLICKABLE, false);
    layer = kWeatherLayer;
}

cShower::~cShower()
{
    if (effect)
        effect->Delete();
}

bool cShower::LoadFromIni(const char* file, const char* section)
{
    const bool loaded = cObject::LoadFromIni(file, section);
    if (loaded) {
        // The fades' share of the shower's length: 0..1.
        fadePeriod = std::clamp(iniGetFloat(file, section, "fadePeriod", 0.0f), 0.0f, 1.0f);
        // A negative value is clamped to 0 first, so it also ends up as the class's default.
        if (fadePeriod == 0.0f)
            fadePeriod = m_defaultFade;
        darkOpacity = iniGetInt(file, section, "darkOpacity", 0);
        if (darkOpacity == 0)
            darkOpacity = 30;
        period = Core::LimitTime(iniGetInt(file, section, "period", 0), 0);
        startPeriodMin = iniGetInt(file, section, "startPeriodMin", 0);
        startPeriodMax = iniGetInt(file, section, "startPeriodMax", 0);
    }
    // Set again after the base load, so the layer is the weather's whatever that load did.
    layer = kWeatherLayer;
    return loaded;
}

void cShower::StartShower(int32_t length)
{
    ending = false;
    waitEndedWhileFading = false;
    SetHidden(false);
    effect->Start();
    showerTimer.SetPeriod(length);
    showerTimer.Restart();
    // A length of 20000 ms with a share of 0.25 gives a fade of 5000 ms; StopShower uses the same
    // length for the fade-out.
    fadeLength = static_cast<int32_t>(static_cast<float>(length) * fadePeriod);
    tint.Run(0.0f, static_cast<float>(darkOpacity), fadeLength);
    OnShowerStarted(length);
}

void cShower::StopShower()
{
    if (IsHidden())
        return;
    effect->Stop(false);
    OnShowerStopping();
    // Starts from the current tint, not from darkOpacity, so a shower stopped during its fade-in
    // does not jump in darkness.
    tint.Run(tint.value, 0.0f, fadeLength);
    OnShowerStopped();
    if (gameDebugSwitch(DebugSwitch::Game_Rain)) {
        // StartShower runs the tint again from 0, replacing the fade-out just begun, and the
        // object never hides in between.
        StartShower(m_debugLength);
        return;
    }
    ending = true;
    StartWait();
}

void cShower::StartWait()
{
    showerTimer.SetPeriod(Random::getPeriod(startPeriodMin, startPeriodMax, false));
    showerTimer.Restart();
}

void cShower::OnLevelLoaded()
{
    cObject::OnLevelLoaded();
    if (gameDebugSwitch(DebugSwitch::Game_Rain))
        StartShower(m_debugLength);
    else
        StartWait();
}

bool cShower::Update(int dt)
{
    if (IsHidden()) {
        if (showerTimer.Update(dt))
            StartShower(period);
        return false;
    }
    if (showerTimer.Update(dt)) {
        // A wait shorter than the fade-out: turning the fade again would keep the tint from
        // ever reaching 0 and the object from hiding.
        if (ending)
            waitEndedWhileFading = true;
        else
            StopShower();
    }
    tint.Update(dt);
    return false;
}

bool cShower::UpdateAnimation(int dt)
{
    effect->Update(static_cast<float>(dt));
    // Both conditions are needed: in mid-shower the tint rests at darkOpacity while the effect
    // still runs, and in the fade-out either one may finish first.
    if (effect->IsStopped(true) && !tint.IsRunning()) {
        SetHidden(true);
        ending = false;
        if (waitEndedWhileFading) {
            waitEndedWhileFading = false;
            // No new period is drawn: the wait that ran out during the fade runs again at its full
            // length, now hidden.
            showerTimer.Restart();
        }
        OnShowerGone();
    }
    return false;
}

void cShower::Draw(const Map::sDrawContext* context)
{
    (void)context;
    effect->Render();
    // The clamp keeps the alpha within one byte before the shift; a tint of 30 over white gives
    // 0x1EFFFFFF.
    const float alpha = std::clamp(tint.value, 0.0f, 255.0f);
    const uint32_t argb = (static_cast<uint32_t>(alpha) << 24) | m_tintColor;
    grFillRect(0, 0, gameScreenWidth(), gameScreenHeight(), argb);
}

} // namespace Fx
