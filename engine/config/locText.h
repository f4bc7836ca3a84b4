// Localisation entry points: the current language and display texts by "#KEY".
// Lookup chain of locGetText and locGetTextUtf8: the spreadsheet's text of the key (even
// an empty one), else while "game.ini" [engine] LegacyTranslation is not 0 the key in the
// default section of "data/translation.ini", else def. Results are valid until the next
// load, or, for texts from the INI file and UTF-8 texts, until four more such calls.
#pragma once

// The current language code; the system language while none is set.
const char* locGetLanguage();
// Stores code as the current language (null or empty clears it) and hands it to the
// localisation, which reloads a loaded table when the code changed.
void locSetLanguage(const char* code);

const char16_t* locGetText(const char* key, const char16_t* def);
const char* locGetTextUtf8(const char* key, const char* def);
// Whether the chain gives a non-empty text for key (an empty spreadsheet text is no text).
bool locHasText(const char* key);
// Only the legacy file: def while the switch is off or the key is not there.
const char16_t* locGetLegacyText(const char* key, const char16_t* def);
const char* locGetLegacyTextUtf8(const char* key, const char* def);
