// The C-style INI functions. Every file ever named stays cached (by name, ASCII case
// ignored; "a/b.ini" and "a\b.ini" are two entries) until iniFreeAll; a file is read
// once, on first use, through the file layer (search folders, resource pack).
// A null or empty section name means "braskengine_default_section".
//
// Returned texts live in four rotating 2048-byte slots shared by the narrow and wide
// getters (up to 2047 bytes or 1023 UTF-16 characters, longer values are cut at a whole
// character): use or copy a result before four more getter calls. A getter that falls
// back to its default returns the caller's own pointer and uses no slot.
// Setters change memory only; the disk changes through a save flag, iniSave,
// iniDeleteSection (a damaged file is first copied to "<file>.damaged", gIni.h).
#pragma once

#include "engine/base/gPoint.h"

#include <cstdint>

class gINI;

// Getters
const char* iniGetString(const char* file, const char* section, const char* key,
                         const char* def);             // value without a leading '"'
const char16_t* iniGetWideString(const char* file, const char* section, const char* key,
                                 const char16_t* def);  // def also for a null or empty key
const char16_t* iniGetGlobalWideString(const char* file, const char* key);  // default section, u""
int   iniGetInt(const char* file, const char* section, const char* key, int def);  // "" gives 0
float iniGetFloat(const char* file, const char* section, const char* key, float def);
// Display text: def for a missing, empty or "#UNK" value; a "#KEY" value through the
// localisation (locGetText); plain text as UTF-16 in a slot.
const char16_t* iniGetText(const char* file, const char* section, const char* key,
                           const char16_t* def);
// Section names, each zero-terminated, then one more zero byte; never past size.
int iniListSections(const char* file, char* buffer, int size);

// Setters (save: write the file at once; the result is then that save's byte count)
int  iniSetString(const char* file, const char* section, const char* key, const char* value,
                  bool save);
void iniSetWideString(const char* file, const char* section, const char* key,
                      const char16_t* value, bool save);
int  iniSetInt(const char* file, const char* section, const char* key, int value, bool save);
int  iniSetFloat(const char* file, const char* section, const char* key, float value,
                 bool save);                            // six decimals: 0.25 -> "0.250000"
void iniDeleteSection(const char* file, const char* section);   // removed and saved at once

// Compound keys (names built from a name and a suffix or number)
void iniGetPoint(gPoint* out, const char* file, const char* section, const char* keyX,
                 const char* keyY);                     // each 0 when missing
void iniSetPoint(const char* file, const char* section, const char* keyX, const char* keyY,
                 gPoint point);
int  iniGetIntIndexed(const char* file, const char* section, const char* name,
                      const char* suffix);              // key name + suffix, 0 when missing
void iniSetIntIndexed(const char* file, const char* section, const char* name,
                      const char* suffix, int value);
void iniGetPointIndexed(gPoint* out, const char* file, const char* section, const char* name,
                        const char* suffixX, const char* suffixY);
void iniSetPointIndexed(const char* file, const char* section, const char* name,
                        const char* suffixX, const char* suffixY, gPoint point);
// Colours: the keys "r", "g", "b", "a" (each its low 8 bits, 0 when missing) as 0xAARRGGBB
void iniGetColor(uint32_t* out, const char* file, const char* section);
void iniSetColor(const char* file, const char* section, uint32_t argb);
int  iniGetIntNumbered(const char* file, const char* section, const char* prefix,
                       int n);                          // key prefix + n, 0 when missing
void iniSetTimeNumbered(const char* file, const char* section, int n, int value);  // "time" + n

// Files and the cache
gINI* iniGetFile(const char* file);    // cached object, loaded and cached on first use
gINI* iniFindFile(const char* file);   // cached object or null; never loads
int   iniSave(const char* file);       // cached: written (forced), bytes; never used: 0
int   iniWriteFile(gINI* ini);         // forced save; bytes written
void  iniFreeAll();                    // drops every cached object and unsaved change
// A per-user file: stray text in it counts as damage (gINI::SetUserFile), now and whenever it
// is loaded again; the mark outlives iniFreeAll.
void  iniMarkUserFile(const char* file);
