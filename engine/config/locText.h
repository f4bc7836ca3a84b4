// Localisation entry points used by the INI functions and the file manager.
// The bodies in locText.cpp are a stand-in until the localisation table exists; that
// work replaces locText.cpp and keeps these declarations.
#pragma once

// The current language code; "en" while none is set.
const char* locGetLanguage();
// Stores code as the current language (null or empty clears it).
void locSetLanguage(const char* code);

// The display text of key (a "#KEY" text), or def. Valid until the next call.
const char16_t* locGetText(const char* key, const char16_t* def);
const char* locGetTextUtf8(const char* key, const char* def);
