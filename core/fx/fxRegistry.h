// The effect registry: particle descriptors by effect name, read once from
// "data/fx/pyroeffects.ini" (on first use, which also loads the particle library).
//
// Effect names are searched exactly (bytes, case-sensitive) in a name index kept in ascending
// byte order; a particle file path may stand where an effect name is expected.
#pragma once

#include "core/fx/CParticleDesc.h"

namespace FxManager {

// The particle library (pyroLoadLibrary), then every section of "data/fx/pyroeffects.ini" other
// than [main] with a non-empty `name`, in file order, registered as (section, name); each file
// path is printed on a line of its own. Once per run: later calls return at once.
void LoadPyroEffects();
// Empties the registry (descriptors, name index, the INI path); the next use reads the effects
// file again. Loaded particle files are released (each goes with its last instance).
void ResetPyroEffects();
// A new descriptor (copies of both texts, no loaded file) and its index, or -1 for a null or
// empty name. An equal name goes before the existing one in the name index.
int AddParticleDesc(const char* name, const char* file);
// The descriptor index of an effect name (byFile false), else -1. With byFile true the index
// of the first descriptor with that file path, registering the text as both name and file when
// there is none. -1 for a null or empty text.
int FindParticleDesc(const char* text, bool byFile);
// The loaded particle file of an effect name, else of a file path: loaded on first request;
// null when it cannot be read (a file that failed to load is not tried again).
PyroParticles::IParticleFile* GetParticleFile(const char* text);
// The particle-effects file every effect reads its keys from ("" before LoadPyroEffects).
const char* GetPyroEffectsIni();
// The descriptor at index, or null.
CParticleDesc* GetParticleDesc(int index);
int GetParticleDescCount();
// The descriptor index at a place of the name index (ascending names), or -1.
int GetParticleDescInNameOrder(int position);

} // namespace FxManager
