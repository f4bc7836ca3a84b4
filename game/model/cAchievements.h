// Achievements: the running list of the 89 achievements (text, target, visibility, progress,
// completion order), filled from "data/interface/achievements.ini" at game-data load and counted
// from game events. The profile keeps one stored copy of the progress per game mode.
#pragma once

#include "engine/base/gFixedArray.h"
#include "engine/base/gFixedString.h"
#include "engine/base/gSmallArray.h"

#include <cstdint>

namespace Game {

constexpr int kAchievementCount = 89;
// The achievements counted within one sitting (one run of the game): each sitting counts
// them from 0 again, but one completed stays completed.
constexpr int kSittingAchievements[] = {74, 75, 76};

// One achievement. The running list uses every field; the stored and shown copies leave
// `visible` alone.
struct cAchievementEntry {
    gFixedWString<128> text;     // cut to 127 characters
    int32_t progress = 0;        // the count so far
    int32_t order = 0;           // completion order (1, 2 ...), 0 while not completed
    int32_t valueToAchieve = 0;  // target
    int32_t index = 0;           // the achievement's number (set in copies)
    bool visible = false;        // an invisible one shows the hidden text until completed
};

// A stored or shown copy of the whole list.
using cAchievementList = gFixedArray<cAchievementEntry, kAchievementCount>;

class cAchievements {
public:
    // Adds amount while progress is below the target; reaching the target completes the
    // achievement: the completion counter rises and becomes its order, and the pop-up hook
    // (when set) shows it. True only for the call that completes it; false, with nothing
    // changed, for a number outside 0..88.
    bool AddProgress(int number, int amount);
    // Progress and order of every entry from a stored list; the completion counter becomes
    // the highest order found.
    void LoadFrom(const cAchievementList& list);
    // Progress, order, index, target and the shown text (the hidden text for an invisible
    // entry below its target) of every entry into list.
    void CopyTo(cAchievementList& list) const;
    // Progress and order of all entries become 0; the completion counter stays.
    void ResetProgress();

    gSmallArray<cAchievementEntry, kAchievementCount> entries;
    int32_t completed = 0;           // the highest completion order so far
    gFixedWString<128> hiddenText;
};

// Shows a completed achievement's pop-up. The in-level interface sets it while it exists and
// its achievement panel is shown; null (the default) shows nothing.
using AchievementShowHook = void (*)(const cAchievementEntry& entry);
void gameSetAchievementShowHook(AchievementShowHook hook);

} // namespace Game

// The running list: made by gameLoadAchievements, null before and after gameReleaseAchievements.
extern Game::cAchievements* gAchievements;

// Makes the running list when there is none, empties it, appends the 89 entries of
// "data/interface/achievements.ini" (sections "ach0".."ach88": `text`, a key of the unnamed
// first section of "data/translation.ini", `valueToAchieve`, `visible`; [Main] `HiddenAchText`),
// then loads the progress of the profile's current mode (mode 3: an empty list).
void gameLoadAchievements();
void gameReleaseAchievements();

namespace Game {
struct cEvent;
}
// Counts one game event into the running list (nothing without one).
void gameTrackAchievements(const Game::cEvent& event);
