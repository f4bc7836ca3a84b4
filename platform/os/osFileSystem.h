// Files and folders on disk by path. Paths are the engine's own texts ("\" or "/"
// separators); they become POSIX paths here. Every failure is a return value.
#pragma once

#include <string>

// The POSIX form of an engine path: every "\" becomes "/"; ".\" stays the working folder.
std::string osNativePath(const char* path);

bool osFileExists(const char* path);     // a regular file (not a folder) is there
bool osFolderExists(const char* path);   // a folder is there
bool osDeleteFile(const char* path);     // true when a file was removed
bool osCreateFolder(const char* path);   // creates every missing folder; true when it exists after
