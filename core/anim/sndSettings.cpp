// The game's sound settings and the panned-play helpers.
#include "core/anim/sndSettings.h"

#include "core/util/debugSwitches.h"
#include "core/util/gameScreen.h"
#include "engine/config/iniApi.h"
#include "engine/sound/sndApi.h"

#include <cmath>

namespace {

// Loads and unloads the sound scripts, sets the starting master volumes and turns a screen x into
// a stereo pan. The first script also supplies the volumes and the pan factor. Both panned helpers
// go through sndPanForX, which reads the factor once and reuses it, while SND_NO_PAN bypasses it.
constexpr const char* kSndSettingsScript = "data/snd/sounds.ini";
constexpr const char* kSndSettingsScripts[] = {kSndSettingsScript, "data/snd/music.ini",
                                               "data/sound.ini"};

bool g_panFactorRead = false;
float g_panFactor = 0.0f;

} // namespace

void sndLoadSettings()
{
    for (const char* script : kSndSettingsScripts)
        sndLoadScript(script);
    if (gameDebugSwitch(DebugSwitch::Game_No_Sound)) {
        sndSetMasterVolume(0.0f, SND_KIND_SOUND);
        sndSetMasterVolume(0.0f, SND_KIND_MUSIC);
        return;
    }
    sndSetMasterVolume(iniGetFloat(kSndSettingsScript, "main", "defaultSoundVolume", 0.0f),
                       SND_KIND_SOUND);
    sndSetMasterVolume(iniGetFloat(kSndSettingsScript, "main", "defaultMusicVolume", 0.0f),
                       SND_KIND_MUSIC);
}

void sndUnloadSettings()
{
    // The scripts are unloaded while the sound library is still up; sndDone comes last.
    for (const char* script : kSndSettingsScripts)
        sndUnloadScript(script);
    sndMusicReset();
    sndDone();
}

float sndPanForX(int32_t x)
{
    // A separate flag marks the cached value because 0 is itself a valid factor.
    if (!g_panFactorRead) {
        g_panFactor = iniGetFloat(kSndSettingsScript, "main", "pan_factor", 0.0f);
        g_panFactorRead = true;
    }
    const int32_t half = gameScreenWidth() / 2;
    // With a width of 1024 and a factor of 0.8, x 768 gives (768 - 512) / 512 * 0.8 = 0.4. A width
    // of 0 or 1 makes half 0, which would divide by zero, so the pan is centred.
    const float pan = half == 0 ? 0.0f
                                : (static_cast<float>(x) - static_cast<float>(half)) /
                                      static_cast<float>(half) * g_panFactor;
    if (pan >= 1.0f)
        return 1.0f;
    // Negating the comparison also catches a NaN, which would fail a plain pan <= -1 test.
    if (!(pan > -1.0f))
        return -1.0f;
    return pan;
}

void sndForgetPanFactor()
{
    g_panFactorRead = false;
    g_panFactor = 0.0f;
}

void sndPlayPanned(const char* name, int32_t x, float volume)
{
    if (!name || !*name)
        return;
    if (x == SND_NO_PAN)
        sndPlay(name, SND_KIND_SOUND);
    else
        sndPlayEx(name, SND_KIND_SOUND, volume, sndPanForX(x), -1.0f);
}

void sndStartPanned(sSound* sound, int32_t x, float volume)
{
    if (!sound)
        return;
    // Pan and volume are set before the start so that the sound begins with them.
    if (x != SND_NO_PAN)
        sndSetPan(sound, sndPanForX(x));
    sndSetVolume(sound, volume);
    sndStart(sound, 0);
}

void sndReleaseIfAny(sSound* sound)
{
    if (sound)
        sndRelease(sound);
}

sSound* sndGetStatisticsCount()
{
    return sndGetSound("StatisticsCount", SND_KIND_SOUND);
}
