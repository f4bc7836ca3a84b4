// The profile's settings and progress rules (its file form is in profileFile.cpp).
#include "game/model/cProfile.h"

#include "core/util/debugSwitches.h"
#include "engine/sound/sndApi.h"
#include "game/model/cPlayerList.h"

#include <algorithm>

namespace {

// Keeps the player's sound, cursor and mode choices and applies the rules by which won levels and
// stars open further levels. Progress methods work on the row of the current mode, so the mode
// must be set before they are called. CompleteLevel passes through SetCurrentLevel and
// SetLevelLabel, which raises the levelMax that IsLevelOpen reads, while bonus levels depend on
// the star total instead. Setting changes reach the sound library or cursor hook at once, but of
// these methods only SetMode saves the profile.
constexpr int kSoundKind = 0;
constexpr int kMusicKind = 1;
constexpr float kSoundOnVolume = 1.0f;
constexpr float kMusicOnVolume = 0.7f;
// Stars that open the bonus levels 46 to 50.
constexpr int kBonusLevelStars[] = {30, 60, 90, 120, 147};

ProfileCursorHook g_profileCursorHook = nullptr;

bool profileOpenAll()
{
    return gameDebugSwitch(DebugSwitch::Game_Open_All_Levels) != 0;
}

} // namespace

void gameSetProfileCursorHook(ProfileCursorHook hook)
{
    g_profileCursorHook = hook;
}

// Each mode starts with level 1 open, before any stored progress is loaded.
cProfile::cProfile()
{
    for (int m = 0; m < kProfileModes; ++m) {
        levelLabel.At(m) = 1;
        level.At(m) = 1;
        playedLevel.At(m) = 1;
        playedLabel.At(m) = 2;
        levelMax.At(m) = 1;
    }
}

cProfile* cProfile::Instance()
{
    return gPlayerList.GetProfile();
}

void cProfile::SetName(const char* playerName)
{
    name.Set(playerName);
}

void cProfile::ApplySettings()
{
    // The stored volume itself is zeroed, so a loaded volume of 0.4 with sound off is lost, and
    // switching on later gives the default.
    if (!isSound)
        sound = 0.0f;
    if (!isMusic)
        music = 0.0f;
    sndSetMasterVolume(music, kMusicKind);
    sndSetMasterVolume(sound, kSoundKind);
    if (g_profileCursorHook)
        g_profileCursorHook(cursor);
    // Changes the profile's own levelMax in every mode, not just the answer of IsLevelOpen.
    if (profileOpenAll())
        for (int m = 0; m < kProfileModes; ++m)
            levelMax.At(m) = kProfileLevels;
}

void cProfile::SetSoundOn(bool on)
{
    // Tests the old flag, so it must run before isSound is assigned: switching on what is already
    // on keeps a volume of 0.4, while off and on again gives 1.0.
    if (on && !isSound)
        sound = kSoundOnVolume;
    if (!on)
        sound = 0.0f;
    isSound = on;
    sndSetMasterVolume(sound, kSoundKind);
}

void cProfile::SetMusicOn(bool on)
{
    if (on && !isMusic)
        music = kMusicOnVolume;
    if (!on)
        music = 0.0f;
    isMusic = on;
    sndSetMasterVolume(music, kMusicKind);
}

// Leaves isSound alone; if it is off, the next ApplySettings sets the volume back to 0.
void cProfile::SetSoundVolume(float volume)
{
    sound = volume;
    sndSetMasterVolume(sound, kSoundKind);
}

void cProfile::SetMusicVolume(float volume)
{
    music = volume;
    sndSetMasterVolume(music, kMusicKind);
}

void cProfile::SetCursor(bool on)
{
    cursor = on;
    if (g_profileCursorHook)
        g_profileCursorHook(cursor);
}

void cProfile::SetMode(int newMode)
{
    // Choosing the mode that is already set still records that a choice was made, though no
    // progress is reloaded.
    if (!isChooseMode) {
        isChooseMode = true;
        SaveProfile(1);
    }
    if (newMode != mode) {
        // The save must come before the assignment, or the old mode's progress would be written as
        // the new mode's.
        SaveProfile(0);
        mode = newMode;
        ProfileLoad(2);
    }
}

void cProfile::SetCurrentLevel(int newLevel, bool mark)
{
    const unsigned m = static_cast<unsigned>(mode);
    level.At(m) = newLevel;
    // Level n sits at index n - 1, so level 0 has no started mark to set.
    if (mark && newLevel > 0) {
        lft.At(m).At(static_cast<unsigned>(newLevel - 1)) = 1;
        playedLevel.At(m) = newLevel;
    }
}

void cProfile::SetLevelLabel(int label, bool mark)
{
    if (label > kProfileLevels)
        return;
    const unsigned m = static_cast<unsigned>(mode);
    levelLabel.At(m) = label;
    // Labels 46 to 50 do not raise levelMax, as stars open those levels; a lower label never
    // reduces it.
    if (label <= kProfileOrdinaryLevels)
        levelMax.At(m) = std::max(levelMax.At(m), label);
    if (mark && label > 0)
        playedLabel.At(m) = label;
}

void cProfile::CompleteLevel(int wonLevel)
{
    const unsigned m = static_cast<unsigned>(mode);
    lw.At(m).At(static_cast<unsigned>(wonLevel - 1)) = 1;
    // The win is recorded even at the last label. Below it, winning level 12 at label 12 makes
    // both 13 and lifts levelMax to at least 13.
    if (levelLabel.At(m) >= kProfileLevels)
        return;
    // Winning level 50 leaves the current level where it is.
    if (wonLevel + 1 <= kProfileLevels)
        SetCurrentLevel(wonLevel + 1, false);
    SetLevelLabel(levelLabel.At(m) + 1, false);
}

void cProfile::SetLevelStars(int forLevel, int stars)
{
    int32_t& best = lp.At(static_cast<unsigned>(mode)).At(static_cast<unsigned>(forLevel - 1));
    best = std::max(best, stars);
}

int cProfile::GetTotalStars() const
{
    int total = 0;
    for (int32_t stars : lp.At(static_cast<unsigned>(mode)))
        total += stars;
    return total;
}

int cProfile::GetTotalScore() const
{
    int total = 0;
    for (int32_t score : sl.At(static_cast<unsigned>(mode)))
        total += score;
    return total;
}

bool cProfile::IsBonusLevelUnlocked(int forLevel) const
{
    if (forLevel <= kProfileOrdinaryLevels || forLevel > kProfileLevels)
        return false;
    // Level 48 gives index 48 - 45 - 1 = 2, so it needs 90 stars in the current mode.
    return GetTotalStars() >= kBonusLevelStars[forLevel - kProfileOrdinaryLevels - 1];
}

bool cProfile::IsLevelOpen(int forLevel) const
{
    if (profileOpenAll())
        return true;
    // The mode is checked here because an outside index would read the shared scratch value
    // instead of a real limit.
    if (forLevel <= kProfileOrdinaryLevels)
        return mode >= 0 && mode < kProfileModes && forLevel <= levelMax.At(mode);
    if (forLevel <= kProfileLevels)
        return IsBonusLevelUnlocked(forLevel);
    return true;
}

// Marking an item again also makes it new again.
void cProfile::MarkCollectionItem(int item)
{
    const unsigned m = static_cast<unsigned>(mode);
    collectionFound.At(m).At(static_cast<unsigned>(item)) = 1;
    collectionNew.At(m).At(static_cast<unsigned>(item)) = 1;
}

bool cProfile::HasCollectionItem(int item) const
{
    return collectionFound.At(static_cast<unsigned>(mode)).At(static_cast<unsigned>(item)) != 0;
}
