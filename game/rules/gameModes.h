// Game modes and level titles. Texts come from the localisation (legacy translation file as
// fallback); a key without a text gives an empty text.
#pragma once

namespace GameMode {
enum : int {
    Normal,     // "Normal"
    Multiclick, // "Multiclick": subjects accept orders without a free worker
    NoTime,     // "NoTime": the level timer never starts, always 3 stars
    Unknown     // what gameModeFromName gives for any other text
};
}

// "Normal", "Multiclick" or "NoTime"; "" for any other mode.
const char* gameModeName(int mode);
// 0, 1 or 2 by comparison with the names without regard to ASCII case; 3 for any other
// text (null included).
int gameModeFromName(const char* name);
// The localised text of "#GAMEMODE_" + the mode's name.
const char16_t* gameModeText(int mode);

// Levels below 46: the text of "#LEVEL", a space and the level; from 46 on the text of
// "#BONUS_LEVEL", a space and level - 45. Lives in a static buffer until the next call.
const char16_t* gameLevelTitle(int level);
