// Path texts as the engine keeps them: UTF-8, "\" separators, ".\" for the game folder,
// folders ending in a separator. Nothing here touches the disk.
#pragma once

#include "engine/base/gString.h"

#include <string>

// The game folder: the working folder. Every search folder begins with it.
constexpr const char* kGameFolder = ".\\";

// True for "/...", a drive letter with ":" and a separator, and "./" or ".\" at the
// start; false for null, empty and anything else (a leading "\" alone is relative).
bool fsIsAbsolutePath(const char* name);

// The part after the last "/" or "\"; the whole path without one; empty for a null or
// empty path or one ending in a separator.
gString fsGetFileName(const char* path);

// Everything up to and including the last separator, with "/" turned into "\"; empty
// when there is no separator.
gString fsGetSubFolder(const char* path);

// name alone for an empty folder; else base = folder joined with subFolder (when given),
// ending in "\", followed by "_localization/", language, "/" and name when a language is
// given, or by name alone.
gString fileBuildLocalizedPath(const char* name, const char* folder, const char* subFolder,
                               const char* language);

// The path with the text after its last "." replaced by extension; when a separator or the
// start comes before any ".", "." and extension are appended.
gString strReplaceExtension(const char* path, const char* extension);

// A copy with "/" turned into "\" (and A-Z into a-z with lowerCase).
gString fsToBackslashes(const char* path, bool lowerCase = false);

// A copy with ASCII A-Z turned into a-z.
gString fsToLowerAscii(const char* path);

// A copy ending in "\" (added unless it already ends in "/" or "\"; nothing for empty).
gString fsEnsureTrailingBackslash(const char* path);

// A copy with every "/" turned into "\" except a leading one (the root of an absolute POSIX
// path, kept so that the path stays absolute).
gString fsToEngineSeparators(const char* path);

// The path as a message names it: as the system writes it (osPathFromEngine); "" for a null or
// empty path.
std::string fsPathForMessage(const char* path);
