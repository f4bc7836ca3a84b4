// Folders and files: the user's data folders, folder creation and listing, file tests.
//
// Paths are UTF-8 POSIX paths. The engine writes backslash paths; osPathFromEngine turns
// one into the POSIX form at the OS call. Every function reports failure by its result.
#pragma once

#include <string>
#include <vector>

// Roaming application data: $XDG_DATA_HOME, else ~/.local/share; created when missing.
// An empty text when neither the variable (absolute) nor $HOME gives a folder.
std::string osGetRoamingDataFolder();
// Local application data: $XDG_CACHE_HOME, else ~/.cache; created when missing; "" as above.
std::string osGetLocalDataFolder();

// The folder that holds the running program's file (no trailing "/"); "." when it cannot be
// found. Modules loaded beside the program are looked for here.
std::string osGetProgramFolder();

// Creates the folder and every missing parent; true when the folder exists afterwards.
bool osCreateFolder(const std::string& path);
// True when the path names a folder (symbolic links followed).
bool osFolderExists(const std::string& path);
// True when the path names a regular file (symbolic links followed); false for folders.
bool osFileExists(const std::string& path);
// Deletes one file (not a folder); true when it was removed.
bool osDeleteFile(const std::string& path);
// Moves the file from over the file to in one step (rename): a reader sees either the old or
// the new file, never a mix; the folder's entry is then synced to the disk. False, with both
// files as they were, when the move fails (a read-only folder, another file system).
bool osFileReplace(const std::string& from, const std::string& to);
// Names (not paths) of the regular files directly inside the folder, sorted bytewise;
// sub-folders are left out; empty for a missing or unreadable folder.
std::vector<std::string> osListFiles(const std::string& folder);

// An engine path as a POSIX path: every "\" becomes "/", runs of separators become one,
// a leading "./" is dropped ("." alone stays, an empty result becomes ".").
// ".\data\a.ini" -> "data/a.ini", "\home\u\x" -> "/home/u/x".
std::string osPathFromEngine(const std::string& enginePath);
