// The players list: at most 8 names, the current one and its profile. Kept in section
// `Players` of the per-user settings file through the settings chain: `release` (1 once
// saved), `amount`, "player1".. (UTF-8 names), `current` (-1 for none).
// Names are compared without regard to ASCII case, with "/" and "\" counted equal.
#pragma once

#include "engine/base/gFixedString.h"
#include "engine/base/gSmallArray.h"

#include <cstdint>
#include <memory>

class cProfile;

constexpr int kMaxPlayers = 8;
constexpr int kMaxPlayerNameLength = 8;   // what AddPlayer accepts
constexpr int kPlayerNameUnits = 10;      // what a stored name keeps

using gPlayerName = gFixedWString<kPlayerNameUnits + 1>;

class cPlayerList {
public:
    cPlayerList();
    ~cPlayerList();
    cPlayerList(cPlayerList&&) noexcept;
    cPlayerList& operator=(cPlayerList&&) noexcept;

    // Reads the list when `release` is set (at most 8 names, each cut to 10 characters; a name
    // AddPlayer would refuse for not reading back is left out and logged), then selects
    // `current` when it names a player of 1..8 characters.
    void Load();
    // Writes the list, then saves the current player's profile (part 0).
    void Save();
    // Adds a name of 1..8 characters while fewer than 8 players exist and none has it. Refused
    // as well: names that would not read back from the profile file (a blank, "=", "[" or "]",
    // or ";" first) and names ending in "_" and a mode name (the sections of another player).
    bool AddPlayer(const char16_t* playerName);
    // The index of the name; -1 when absent, empty or of 9 or more characters.
    int FindPlayer(const char16_t* playerName) const;
    // Saves the current profile, loads and applies the player's (nothing for an index
    // outside the list).
    void SelectPlayer(int index);
    void SelectByName(const char16_t* playerName);
    // Removes the player's four sections from the profile file and its name; the current
    // index follows. With no player left: none current, the profile file saved and the INI
    // cache emptied; else the current player's profile is loaded. Nothing for an index
    // outside the list.
    void DeletePlayer(int index);
    // The current player's profile, made on first use (loaded when a player is current).
    cProfile* GetProfile();

    int GetCount() const { return names.Count(); }
    const char16_t* GetName(int index) const;   // "" outside the list
    int GetCurrent() const { return current; }

    gSmallArray<gPlayerName, kMaxPlayers> names;
    int32_t current = -1;

private:
    void RemoveName(int index);
    void MakeProfile();   // a new profile for the current player, loaded (part 0)

    std::unique_ptr<cProfile> m_profile;
};

// The run's one players list.
extern cPlayerList gPlayerList;

// Called when SelectPlayer or Load picks a player: the level menu resets its two remembered
// values there. Null (the default) does nothing.
using PlayerSelectedHook = void (*)();
void gameSetPlayerSelectedHook(PlayerSelectedHook hook);
