// Dynamic libraries: load a shared module, look up its symbols, unload it.
#pragma once

#include <string>

struct osLibrary;

// Loads the shared module at path (resolving all its symbols now); null when it cannot be
// loaded. A path without "/" is searched the system's way.
osLibrary* osLibraryOpen(const std::string& path);
// The address of an exported symbol; null when the library or the symbol is missing.
void* osLibrarySymbol(osLibrary* library, const char* name);
// Unloads the library (null ignored); its symbols must no longer be used.
void osLibraryClose(osLibrary* library);
// Text of the last load or lookup failure on this thread; empty when none.
std::string osLibraryError();
