// The localisation table: display texts by key for the current language, read from the
// spreadsheet "data/localization.ods" (its content.xml). Keys are matched upper-cased
// (ASCII). The table is loaded on the first lookup, again on every language change after
// that, and after the resource pack is mounted (Reload). Main thread only.
#pragma once

#include "engine/base/cSingleton.h"

class cLocalisation : public cSingleton<cLocalisation> {
public:
    // Empties the table and reads the spreadsheet for the language; true when a sheet was
    // read. A missing or damaged file leaves the table empty (no message).
    virtual bool Load() = 0;
    virtual void EnsureLoaded() = 0; // Load when no load was attempted yet
    // Stores both codes when either differs (ASCII case ignored); loads again when a load
    // was attempted before.
    virtual void SetLanguage(const char* language, const char* variant) = 0;
    virtual void Reload() = 0; // Load again when a load was attempted before
    // The table's text of the key (valid until the next load), or def.
    virtual const char16_t* GetTextW(const char* key, const char16_t* def) = 0;
    // The table's text as UTF-8 in the next of four rotating strings (copy it before four
    // more calls), or def.
    virtual const char* GetTextUtf8(const char* key, const char* def) = 0;
};

// The singleton, created on first use and registered for ordered destruction. Creation
// reads "game.ini" [engine] LegacyTranslation (default 1).
cLocalisation* locGetInstance();
