// Core::cObjectSounds: the sound set of a map object. Up to ten sounds described by INI keys;
// the owner starts one by index when an action begins (Play), and the set plays it at the
// entry's phase and, with isRepeat, every repeat interval after that until the action ends,
// panned by the owner's screen x and at the set's (fading) volume.
#pragma once

#include "core/util/cTimer.h"
#include "engine/base/gFixedString.h"

#include <cstdint>

namespace Core {

struct sObjectSound {
    gFixedString<100> name; // sound name in the loaded sound scripts; empty: no sound
    cTimer actionTimer;     // runs for the whole action
    float phase = 0.0f;     // the first play: a fraction of the action, seconds, or ms (absoluteTime)
    cTimer phaseTimer;      // fires at the phase
    float period = 0.0f;    // the repeat interval, in the phase's units
    cTimer repeatTimer;     // fires at every repeat
    uint8_t isCycle = 0;    // read and kept; nothing uses it
    uint8_t isRepeat = 0;   // the sound repeats after its first play
    uint8_t absoluteTime = 0; // phase and period in ms (divided by the speed)
};

class cObjectSounds {
public:
    static constexpr int kEntryCount = 10;

    // Entry index, or one shared empty entry (made on first use) for an index outside 0..9.
    sObjectSound& Entry(int index);

    // Keys sound<i>, phase<i>, period<i>, isCycle<i>, isRepeat<i>, absoluteTime<i> of section
    // for i = 0..9 (a missing or empty sound<i> keeps the entry's name). 0 and nothing read for
    // a null or empty path or section or a missing file; else 1.
    int Load(const char* path, const char* section);
    // Starts entry index for an action of duration ms at screen x (SND_NO_PAN: no panning),
    // speed 0 counting as 1. The repeat interval in ms; 0 and nothing for an entry without name.
    int32_t Play(int index, int32_t x, int32_t duration, float speed);
    // Fades the volume, then per entry whose action runs: the action timer (its end stops the
    // other two), the repeat timer (restarted, plays), the phase timer (starts the repeats
    // with isRepeat, plays).
    void Update(int32_t dt);

    float volume = 1.0f;
    uint8_t fading = 0; // every Update lowers the volume by 0.01 down to 0
    gFixedString<100> section;
    int32_t panX = 0; // screen x of the last Play; SND_NO_PAN: no panning
    sObjectSound entries[kEntryCount];

private:
    void PlayEntry(const sObjectSound& entry) const;
};

} // namespace Core
