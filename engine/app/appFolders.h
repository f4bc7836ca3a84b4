// The game, user, local and temporary folders and small folder helpers.
//
// Folder texts keep the engine's form: "\" separators; the root of an absolute POSIX path
// keeps its leading "/" ("/home/u/.local/share\DemoGame"), so the file layer still sees
// the path as absolute. The OS form comes from osPathFromEngine at the OS call.
#pragma once

#include "engine/base/gString.h"

// The game folder ".\" (UTF-8 / wide), cut to fit size units and always terminated.
void appGetGameFolder(char* buffer, int size);
void appGetGameFolderW(char16_t* buffer, int size);
// User folder: roaming data ($XDG_DATA_HOME) joined with [main] path, or with [main] name
// where every character but ASCII letters and digits became "_"; created when missing.
// Worked out on the first call and kept. Copies are cut (at a whole character) to fit.
void appGetUserFolderW(char16_t* buffer, int size);
void appGetUserFolder(char* buffer, int size);
const gWString& appUserFolder();
// Local folder: the same with local data ($XDG_CACHE_HOME); the user folder when that
// folder cannot be obtained.
void appGetLocalFolderW(char16_t* buffer, int size);
void appGetLocalFolder(char* buffer, int size);
const gWString& appLocalFolder();
// Temporary folder: the local folder, "\" and "org.braskengine.temp"; created when missing.
const char* appGetTempFolder();
// Forgets the folders worked out: the next request works them out again (a new start of the
// frame in the same process).
void appForgetFolders();
// The folder name a game title gives: every character but ASCII letters and digits -> "_".
gWString appFolderNameFromTitle(const char16_t* title);

// Every "/" becomes "\"; the folder and every missing parent are created. True on success.
bool fsCreateDirectoryW(const char16_t* path);
bool fsCreateDirectory(const char* path);
// Deletes every file directly inside the folder; sub-folders stay.
void fsClearFolderW(const char16_t* folder);
void fsClearFolder(const char* folder);
// folder, "\" and name; no "\" is added when folder ends in "/" or "\".
gWString strJoinPath(const gWString& folder, const gWString& name);
// Empty folder: name alone; folder ending in "/": folder and name; else strJoinPath.
gWString fsJoinPathW(const gWString& folder, const gWString& name);
