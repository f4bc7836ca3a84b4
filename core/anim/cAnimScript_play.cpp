// Core::cAnimScript: states, the script time, the parts' time and the frame-tied sounds.
#include "core/anim/cAnimScript.h"

#include "core/anim/animRounding.h"
#include "core/anim/sndSettings.h"
#include "core/util/strHash.h"
#include "engine/sound/sndApi.h"

#include <algorithm>

namespace Core {

void cAnimScript::SetState(int32_t period, const char* name)
{
    if (!name || !*name)
        return;
    // Set before the lookup and before Restart, since RearmSounds finds its entries through
    // stateId. An unknown name with period 0 leaves the timer's period as it was.
    stateId = strHashSafe(name);
    if (period != 0) {
        timer.SetPeriod(period);
    } else if (const sAnimScriptState* state = FindState(stateId)) {
        timer.SetPeriod(state->period);
    }
    if (period == 0)
        timer.flags |= TIMER_REPEAT;
    else
        timer.flags &= static_cast<uint8_t>(~TIMER_REPEAT);
    timer.flags |= TIMER_KEEP_END;
    Restart();
}

void cAnimScript::Restart()
{
    timer.Restart();
    RearmSounds();
}

void cAnimScript::RearmSounds()
{
    sAnimScriptState* const state = FindState(stateId);
    if (!state)
        return;
    for (int i = 0; i < state->sounds.Count(); ++i) {
        sAnimScriptSound& entry = state->sounds.At(static_cast<unsigned>(i));
        entry.count = 0;
        entry.armed = 1;
    }
}

bool cAnimScript::Update(int32_t dt)
{
    // The step is per call and ignores dt: a fade from 1 to 0 takes about 100 updates.
    if (fading)
        alpha = std::max(0.0f, alpha - 0.01f);
    // Served before the timer moves, so the opening frame after a restart is checked at its own
    // time instead of being stepped over.
    if (!timer.IsStopped() && !hidden && soundsOn && alpha != 0.0f)
        ServeSounds();
    if (!timer.Update(dt))
        return false;
    // Without isCycle the counts are not reset here, so num limits the plays until the next
    // SetState or Restart.
    const sAnimScriptState* const state = FindState(stateId);
    if (state && state->isCycle)
        Restart();
    return true;
}

bool cAnimScript::PartFrame(const sAnimScriptPart& part, int32_t* frame) const
{
    const float p = timer.GetProgress();
    // Half-open, so windows 0 to 0.5 and 0.5 to 1 never overlap. It also proves timeMin is below
    // timeMax, which keeps the division below from being by zero.
    if (!(part.timeMin <= p && p < part.timeMax))
        return false;
    int32_t u;
    if (part.IsCycle()) {
        // Milliseconds since the window opened, at the animation's own speed: period 2000, timeMin
        // 0.25 and value 700 give 200.
        u = timer.value - animRound(static_cast<float>(timer.period) * part.timeMin);
    } else {
        // Stretches one run of the animation over the window: progress 0.5 in a window of 0.25 to
        // 0.75, with an animation period of 800, gives 400.
        u = animRound((p - part.timeMin) / (part.timeMax - part.timeMin) *
                      static_cast<float>(part.player.timer.period));
    }
    *frame = part.player.TimeToFrame(u);
    return true;
}

void cAnimScript::ServeSounds()
{
    sAnimScriptState* const state = FindState(stateId);
    if (!state || state->sounds.Count() == 0)
        return;
    const int soundCount = state->sounds.Count();
    int number = -1;
    for (int i = 0; i < m_partCount; ++i) {
        const sAnimScriptPart& part = m_parts[static_cast<size_t>(i)];
        if (part.stateId != stateId)
            continue;
        // Counted before the activity test, so a part's number does not depend on which others are
        // showing.
        ++number;
        int32_t frame = 0;
        if (!PartFrame(part, &frame))
            continue;
        for (int k = 0; k < soundCount; ++k) {
            sAnimScriptSound& entry = state->sounds.At(static_cast<unsigned>(k));
            if (entry.anim != number)
                continue;
            // Leaving the frame arms the entry again, so a frame held over several updates plays
            // once. A part outside its window does not get here and its entries stay as they are.
            if (frame != entry.frame) {
                entry.armed = 1;
                continue;
            }
            if (entry.count >= entry.num || !entry.armed)
                continue;
            if (entry.sound) {
                // Pan and volume go in before the start, so the sound does not begin with old
                // settings.
                if (panX != SND_NO_PAN)
                    sndSetPan(entry.sound, sndPanForX(panX));
                sndSetVolume(entry.sound, alpha);
                sndStart(entry.sound, 0);
            }
            ++entry.count;
            entry.armed = 0;
        }
        // Sounds already playing follow alpha too, so they fade along with the picture.
        for (int k = 0; k < soundCount; ++k) {
            sAnimScriptSound& entry = state->sounds.At(static_cast<unsigned>(k));
            if (entry.sound && sndIsPlaying(entry.sound))
                sndSetVolume(entry.sound, alpha);
        }
    }
}

} // namespace Core
