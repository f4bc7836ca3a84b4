// The language: the user's locale and the chain that picks the game's language.
#pragma once

#include "engine/base/gString.h"

// Two-letter code of a Windows primary language number (low 9 bits); "en" when unknown.
const char* appLanguageCode(int languageId);
// The user's locale as a code (recomputed on every call).
gString appGetLocaleLanguage();
const char* appGetSystemLanguage(); // the same, in a buffer valid until the next call
// [main] language (per-user chain), else the system language; replaced by its entry in
// [SupportedLanguages] (default "en"), then by [main] LanguageTest when set. At most 111
// bytes.
gString appChooseLanguage();
// The platform names the settings chain walks: "win" for 0, null past it.
const char* appGetPlatformName(int index);
