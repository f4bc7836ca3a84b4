// Weather over a whole level: Fx::cRain and Fx::cSnow bring showers at random intervals. A
// shower is a full-screen particle effect, a tint of the whole screen that fades in and out
// with it (black for rain, white for snow), the looping sound "Rain" (rain only) and the game
// events of its start and end. Fx::cShower holds what both share.
//
// Files: cWeather.cpp (the shower cycle), cRain.cpp, cSnow.cpp. Game-loop thread only.
#pragma once

#include "core/util/cTimer.h"
#include "game/fx/fxTween.h"
#include "game/map/cObject.h"

#include <cstdint>

struct sSound;
namespace FxManager {
class cSimplePyro;
}

namespace Fx {

constexpr int kWeatherLayer = 80;

class cShower : public Map::cObject {
public:
    ~cShower() override; // deletes the effect
    cShower(const cShower&) = delete;
    cShower& operator=(const cShower&) = delete;

    // The level keys `fadePeriod` (0 or missing: the class's default), `darkOpacity` (0 or
    // missing: 30), `period`, `startPeriodMin`, `startPeriodMax`; layer 80.
    bool LoadFromIni(const char* file, const char* section) override;
    // Hidden: the wait runs and its end starts a shower of `period` ms. Shown: the shower's end
    // stops it, then the tint advances; a wait that ends while the tint fades out is noted and
    // begins again once the object hides. Always false.
    bool Update(int dt) override;
    // The effect advances; once it has stopped and the tint rests, the object hides itself (and
    // a wait that ended during the fade-out starts over).
    bool UpdateAnimation(int dt) override;
    // The effect and a fill of the whole game screen at alpha = the tint (0..255).
    void Draw(const Map::sDrawContext* context) override;
    // Under Game_Rain a shower at once (the debug length), otherwise the first wait.
    void OnLevelLoaded() override;

    // A shower of length ms: shown, the effect started, the tint fading in over length times
    // fadePeriod.
    void StartShower(int32_t length);
    // Nothing while hidden. The effect stops softly and the tint fades out over the last fade
    // length; then a new debug shower (Game_Rain) or the next wait.
    void StopShower();

    FxManager::cSimplePyro* effect = nullptr; // owned
    Core::cTimer showerTimer;                 // the wait, then the shower's length
    sTween tint;                              // the tint alpha, 0 to darkOpacity
    int32_t period = 0;
    int32_t startPeriodMin = 0;
    int32_t startPeriodMax = 0;
    float fadePeriod = 0.0f;
    int32_t darkOpacity = 30;
    int32_t fadeLength = 0; // ms of the current shower's fade
    bool ending = false;    // the shower has ended and its tint fades out
    bool waitEndedWhileFading = false;

protected:
    cShower(const char* effectName, float defaultFade, uint32_t tintColor, int32_t debugLength);
    // Hooks of the subclasses, around the shared steps.
    virtual void OnShowerStarted(int32_t length) = 0;
    virtual void OnShowerStopping() {}
    virtual void OnShowerStopped() {}
    virtual void OnShowerGone() {}

private:
    void StartWait();

    float m_defaultFade;
    uint32_t m_tintColor; // RGB; the tint gives the alpha
    int32_t m_debugLength;
};

class cRain : public cShower {
public:
    cRain();
    ~cRain() override; // releases a held sound
    void StartRain(int32_t length) { StartShower(length); }
    void StopRain() { StopShower(); }
    // The base's; then rain hides itself (a debug shower stays unseen until its end).
    void OnLevelLoaded() override;
    // The base's; then the held sound's volume follows tint / darkOpacity.
    bool UpdateAnimation(int dt) override;
    void Draw(const Map::sDrawContext* context) override; // nothing while hidden

    sSound* sound = nullptr; // the "Rain" sound while a shower lasts

protected:
    void OnShowerStarted(int32_t length) override; // the sound; GameEvent::RainStarts
    void OnShowerStopped() override;               // GameEvent::RainStops
    void OnShowerGone() override;                  // the sound stopped and released
};

class cSnow : public cShower {
public:
    cSnow(); // hidden
    void Stop() { StopShower(); }

protected:
    void OnShowerStarted(int32_t length) override; // GameEvent::SnowStarts with the length
    void OnShowerStopping() override;              // GameEvent::SnowStops
};

} // namespace Fx
