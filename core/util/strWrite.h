// Small text utilities of the game: integers as text, word counts, case texts, minutes and
// seconds.
#pragma once

#include <cstdint>

class UIWnd;

// n as decimal text with a leading "-" when negative, terminated; returns the characters
// before the terminator (at most 11: out needs 12 bytes).
int32_t strWriteInt(int32_t n, char* out);
int32_t strWriteInt(char* out, int32_t n);

// 0 for null; else 1 + the number of spaces (U+0020): spaces are counted, not words.
int32_t strCountWords(const char16_t* text);

// From the keys before the first section of "data/translation.ini": the value of key + "_CASE"
// when present and not empty, else the value of key ("" when missing). A key longer than 94
// characters has no "_CASE" lookup. The result lives in the INI text slots (iniApi.h).
const char16_t* locGetCaseText(const char* key);

// The window's text becomes "%02d:%02d" of seconds / 60 and seconds % 60; nothing for null.
void uiFormatTime(UIWnd* window, int32_t seconds);
