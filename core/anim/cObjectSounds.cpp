// Core::cObjectSounds: loading, starting and advancing the sound set.
#include "core/anim/cObjectSounds.h"

#include "core/anim/animRounding.h"
#include "core/anim/sndSettings.h"
#include "engine/config/iniApi.h"
#include "engine/files/fileApi.h"
#include "engine/sound/sndApi.h"

#include <algorithm>
#include <cstdio>

namespace Core {

namespace {

// Key name + index ("sound3").
struct sObjSoundKey {
    // Holds the finished key for the lifetime of the temporary, which lasts until the INI call
    // using it returns. Text beyond 31 characters is cut.
    char text[32];
    sObjSoundKey(const char* name, int index) { std::snprintf(text, sizeof(text), "%s%d", name, index); }
};

} // namespace

sObjectSound& cObjectSounds::Entry(int index)
{
    if (index >= 0 && index < kEntryCount)
        return entries[index];
    static sObjectSound s_empty;
    s_empty = sObjectSound(); // whatever a caller wrote into it
    return s_empty;
}

int cObjectSounds::Load(const char* path, const char* name)
{
    if (!path || !*path || !name || !*name || !fileExists(path))
        return 0;
    section.Set(name);
    for (int i = 0; i < kEntryCount; ++i) {
        sObjectSound& e = entries[i];
        const char* sound = iniGetString(path, name, sObjSoundKey("sound", i).text, "");
        if (sound && *sound)
            e.name.Set(sound);
        // Unlike the name, a missing numeric key overwrites the old value with 0, so loading a
        // second section over a first can leave old names with new timings.
        e.phase = iniGetFloat(path, name, sObjSoundKey("phase", i).text, 0.0f);
        e.period = iniGetFloat(path, name, sObjSoundKey("period", i).text, 0.0f);
        e.isCycle = iniGetInt(path, name, sObjSoundKey("isCycle", i).text, 0) != 0;
        e.isRepeat = iniGetInt(path, name, sObjSoundKey("isRepeat", i).text, 0) != 0;
        e.absoluteTime = iniGetInt(path, name, sObjSoundKey("absoluteTime", i).text, 0) != 0;
    }
    return 1;
}

int32_t cObjectSounds::Play(int index, int32_t x, int32_t duration, float speed)
{
    if (speed == 0.0f)
        speed = 1.0f;
    sObjectSound& e = Entry(index);
    if (e.name.Length() == 0)
        return 0;
    // One panX serves the whole set, so starting an entry also moves the later plays of entries
    // already running.
    panX = x;
    const float length = static_cast<float>(duration);
    if (duration != 0) {
        e.actionTimer.SetPeriod(duration);
        e.actionTimer.Restart();
        // For a duration of 2000, phase 0.25 fires after 500 ms. With absoluteTime the duration
        // doesn't matter: phase 300 at speed 2 fires after 150 ms.
        e.phaseTimer.SetPeriod(e.absoluteTime ? animTruncate(e.phase / speed)
                                              : animRound(length * e.phase));
        e.phaseTimer.Restart();
    } else {
        // Without a duration the phase counts as seconds, even with absoluteTime: 0.5 gives 500
        // ms, and the action timer gets 1500 ms so that it outlasts the first play by a second.
        const int32_t phase = animRound(e.phase * 1000.0f);
        e.phaseTimer.SetPeriod(phase);
        e.phaseTimer.Restart();
        e.actionTimer.SetPeriod(phase + 1000);
        e.actionTimer.Restart();
    }
    const int32_t repeat =
        e.absoluteTime ? animTruncate(e.period / speed) : animRound(length * e.period);
    // Only the period is set here; Update restarts this timer once the phase has fired and
    // isRepeat is set.
    e.repeatTimer.SetPeriod(repeat);
    return repeat;
}

void cObjectSounds::Update(int32_t dt)
{
    // The step is per call and ignores dt, so a full fade from 1 takes about 100 updates.
    if (fading)
        volume = std::max(0.0f, volume - 0.01f);
    for (sObjectSound& e : entries) {
        if (e.actionTimer.IsStopped())
            continue;
        // The end of the action is handled first, so both other timers are stopped before their
        // own updates in this step.
        if (e.actionTimer.Update(dt)) {
            e.phaseTimer.Stop();
            e.repeatTimer.Stop();
        }
        // Repeats are updated before the phase, so a repeat timer started by the phase below is
        // not also advanced by the same dt.
        if (e.repeatTimer.Update(dt)) {
            e.repeatTimer.Restart();
            PlayEntry(e);
        }
        if (e.phaseTimer.Update(dt)) {
            if (e.isRepeat)
                e.repeatTimer.Restart();
            PlayEntry(e);
        }
    }
}

void cObjectSounds::PlayEntry(const sObjectSound& entry) const
{
    if (entry.name.Length() == 0)
        return;
    if (panX == SND_NO_PAN)
        sndPlay(entry.name.c_str(), SND_KIND_SOUND);
    else
        sndPlayEx(entry.name.c_str(), SND_KIND_SOUND, volume, sndPanForX(panX), -1.0f);
}

} // namespace Core
