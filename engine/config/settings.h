// Settings and per-user files over the INI functions.
//   game.ini [S] K  <  game.ini [S_win] K  <  profgame.ini [S] K   (later layers win)
// settings*: game.ini with its platform section ("_win"); never written.
// profile*: that chain plus "profgame.ini" of the user folder; setters write profgame.ini.
// profilePlayer*: the current player's section of "profile.ini" (keys prefix "_" name).
// scores*: "scores.ini". Every text getter takes the size of its output buffer and cuts
// the value at a whole character to fit.
#pragma once

// Start-up
void profileSetUserFolder(const char* folder);   // the user folder (set by the application frame)
// Fixes the four file paths, marks the three per-user ones (iniMarkUserFile) and creates the
// user folder with its parents when missing.
void profileInit();
const char* profileGetSettingsPath();   // ".\game.ini"
const char* profileGetUserPath();       // <user folder>\profgame.ini
const char* profileGetPlayersPath();    // <user folder>\profile.ini
const char* profileGetScoresPath();     // <user folder>\scores.ini

// game.ini with the platform overlay
void settingsGetInt(const char* section, const char* key, int* out, int def);
void settingsGetBool(const char* section, const char* key, bool* out, bool def);
// A null def with a key found nowhere leaves the buffer as it was.
void settingsGetString(const char* section, const char* key, char* buffer, int size,
                       const char* def);

// With the per-user overlay
int  profileGetInt(const char* section, const char* key, int* out, int def);   // also returns out
void profileGetString(const char* section, const char* key, char* buffer, int size,
                      const char* def);
int  profileSetInt(const char* section, const char* key, int value, bool save);
int  profileSetString(const char* section, const char* key, const char* text, bool save);

// Players ("profile.ini"); without a current player the getters and setters do nothing
int  profileSetPlayerName(const char* name);     // 0 for null or empty; else current, saved: 1
const char* profileGetPlayerName();              // the current player ("" for none)
void profileDeletePlayer(const char* name);      // section removed and saved; clears current
// out = the stored number when min <= it <= max, else def (empty or missing: def).
void profileGetPlayerInt(const char* prefix, const char* name, int* out, int min, int max, int def);
void profileGetPlayerFloat(const char* prefix, const char* name, float* out, float min, float max,
                           float def);
void profileGetPlayerString(const char* prefix, const char* name, char* buffer, int size);
void profileSetPlayerInt(const char* prefix, const char* name, int value, bool save);
void profileSetPlayerFloat(const char* prefix, const char* name, float value, bool save);
void profileSetPlayerString(const char* prefix, const char* name, const char* text, bool save);
int  profileSave();                              // iniSave of profile.ini

// Scores ("scores.ini")
int  scoresGetInt(const char* section, const char* key, int* out, int def);    // also returns out
// A null result (def null, key missing) leaves the buffer untouched.
void scoresGetText(const char* section, const char* key, char16_t* buffer, int size,
                   const char16_t* def);
int  scoresSetInt(const char* section, const char* key, int value, bool save);
void scoresSetText(const char* section, const char* key, const char16_t* text, bool save);
