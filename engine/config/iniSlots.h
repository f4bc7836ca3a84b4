// The four rotating 2048-byte value slots of the INI getters (internal to engine/config).
#pragma once

constexpr int kIniSlotCount = 4;
constexpr int kIniSlotBytes = 2048;

// Advances the shared slot index and copies text into that slot: at most 2047 bytes (cut
// before a character that does not fit) or 1023 UTF-16 characters (a surrogate pair is
// never split), always terminated. Returns the slot.
const char* iniSlotCopy(const char* text);
const char16_t* iniSlotCopy(const char16_t* text);
// Converts UTF-8 text to UTF-16 into the next slot.
const char16_t* iniSlotCopyUtf8AsWide(const char* text);
