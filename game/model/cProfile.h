// The current player's profile: settings, chosen game mode, per-mode progress, stars, scores,
// times, achievement progress, collection marks and tip flags, kept in "profile.ini" of the
// user folder through the engine's per-player functions.
//
// File form: a section per player (its name, UTF-8) and one per player and mode (the name, "_"
// and "Normal", "Multiclick" or "NoTime"); each key is the section's name, "_" and the key.
// Opening a section (before every load or save of it) makes it the current player section,
// writes "main_name" and wipes the section when its "version" key is not 0.
//
// Tables are indexed [mode][level - 1]; an index outside a table reads and writes a shared
// scratch value (gFixedArray::At), so mode 3 (none chosen) touches nothing real.
#pragma once

#include "engine/base/gFixedArray.h"
#include "engine/base/gFixedString.h"
#include "game/model/cAchievements.h"

#include <cstdint>

constexpr int kProfileModes = 3;
constexpr int kProfileLevels = 50;
constexpr int kProfileOrdinaryLevels = 45;
constexpr int kProfileCollectionItems = 9;
constexpr int kProfileExactTips = 39;

class cProfile {
public:
    cProfile();

    // The players list's profile, created on first use (cPlayerList::GetProfile of gPlayerList).
    static cProfile* Instance();

    // Part 0: settings, tip flags, then the current mode's progress; 1: tip flags; 2: tip flags
    // and mode progress. Nothing without a name; no mode progress in mode 3. Afterwards the
    // running achievements list (when it exists) takes the mode's stored progress.
    void ProfileLoad(int part);
    // Part 0: settings, tip flags and mode progress; 1: settings and tip flags; 2: tip flags
    // and mode progress. The running achievements are first copied into the mode's list.
    // Nothing for a profile without a name or never loaded. The file is written at the end.
    void SaveProfile(int part);
    // The mode section (nothing outside 0..2); read first in a sitting (neither read nor
    // written before in it), it counts the sitting achievements not yet completed from 0.
    void LoadModeProgress(int modeIndex);
    void SaveModeProgress(int modeIndex);   // `mode` into the player's section, then the mode section

    // Volumes to the sound library (a kind switched off gets volume 0, stored), the cursor
    // choice to the game cursor, every levelMax 50 under Game_Open_All_Levels.
    void ApplySettings();
    void SetSoundOn(bool on);       // on from off restores volume 1.0 first; off: volume 0
    void SetMusicOn(bool on);       // on from off restores volume 0.7 first; off: volume 0
    void SetSoundVolume(float volume);
    void SetMusicVolume(float volume);
    void SetCursor(bool on);
    // The first choice marks it and saves the settings; a change saves the old mode's progress
    // and loads the new one's.
    void SetMode(int newMode);

    // Progress of the current mode.
    void SetCurrentLevel(int newLevel, bool mark);   // mark: started, and the played level
    void SetLevelLabel(int label, bool mark);        // nothing above 50; levelMax follows to 45
    void CompleteLevel(int wonLevel);                // won; below label 50 the next level
    void SetLevelStars(int forLevel, int stars);     // keeps the best
    int GetTotalStars() const;
    int GetTotalScore() const;
    bool IsLevelOpen(int forLevel) const;
    bool IsBonusLevelUnlocked(int forLevel) const;   // the star test of levels 46..50
    void MarkCollectionItem(int item);               // found and new
    bool HasCollectionItem(int item) const;
    int GetCurrentLevel() const { return level.At(static_cast<unsigned>(mode)); }

    void SetName(const char* playerName);   // UTF-8, cut at a whole character
    bool IsLoaded() const { return m_loaded; }

    gFixedString<42> name;   // the player's name: up to 10 UTF-16 units as UTF-8, and "_Multiclick"
    int32_t mode = 0;        // 0..2, 3: none chosen yet
    bool isChooseMode = false;
    gFixedArray<int32_t, kProfileModes> levelLabel;
    gFixedArray<int32_t, kProfileModes> level;
    gFixedArray<int32_t, kProfileModes> playedLevel;   // not stored
    gFixedArray<int32_t, kProfileModes> playedLabel;   // not stored
    gFixedArray<int32_t, kProfileModes> levelMax;
    gFixedArray<gFixedArray<int32_t, kProfileLevels>, kProfileModes> lft;   // started
    gFixedArray<gFixedArray<int32_t, kProfileLevels>, kProfileModes> lw;    // won
    gFixedArray<gFixedArray<uint8_t, kProfileLevels>, kProfileModes> lgms;
    gFixedArray<gFixedArray<int32_t, kProfileLevels + 1>, kProfileModes> s;
    gFixedArray<gFixedArray<int32_t, kProfileLevels>, kProfileModes> sl;    // last result's score
    gFixedArray<gFixedArray<int32_t, kProfileLevels>, kProfileModes> lp;    // best stars
    gFixedArray<gFixedArray<int32_t, kProfileLevels>, kProfileModes> t;     // last result's seconds
    gFixedArray<Game::cAchievementList, kProfileModes> achievements;
    gFixedArray<gFixedArray<uint8_t, kProfileCollectionItems>, kProfileModes> collectionFound;
    gFixedArray<gFixedArray<uint8_t, kProfileCollectionItems>, kProfileModes> collectionNew;
    gFixedArray<int32_t, kProfileLevels> tips;          // the level's tips were seen
    gFixedArray<uint8_t, kProfileExactTips> exacttip;
    float music = 1.0f;
    float sound = 1.0f;
    bool isMusic = true;
    bool isSound = true;
    bool tipsOn = true;
    bool cursor = false;
    bool voices = true;

private:
    void LoadSettings();
    void SaveSettings();
    void LoadTipFlags();
    void SaveTipFlags();
    bool OpenSection(const char* section);   // false without a name
    // `mode` into the player's section (already open), then the mode section.
    void WriteModeProgress(int modeIndex);

    bool m_loaded = false;
};

// Ends the sitting (the game data's release): the next read of each mode's progress begins a
// new one, in which the sitting achievements not yet completed count from 0 (LoadModeProgress).
void gameEndSitting();

// Hands the profile's cursor choice to the game cursor; set while the game cursor exists.
using ProfileCursorHook = void (*)(bool gameCursor);
void gameSetProfileCursorHook(ProfileCursorHook hook);
