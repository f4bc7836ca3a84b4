// Crash dumps: at a fatal fault the platform's crash writer dumps the process to a file.
//
// The file is the dump folder and "/" (when given), "dump", the version text, ".0" and
// ".dmp" ("dump0.0.0.dmp"); when it exists, the digit before ".dmp" becomes 1 to 9; when
// all ten exist, nothing is written. Paths are relative to the current folder.
#pragma once

// "game.ini" [main] crash: 0 (default) data segments, 1 normal, 2 full memory.
enum appDumpType { kDumpNormal = 0, kDumpWithDataSegs = 1, kDumpWithFullMemory = 2 };

// Installs the handler. libraryFolder names where the platform's dump library would lie;
// the crash writer here is built in, so it is not used. False when the name is too long
// (999 characters) or the handler cannot be installed.
bool appInitCrashDump(const char* libraryFolder, const char* dumpFolder, const char* version);
const char* appGetCrashDumpFile(); // the first candidate; "" until installed
int appGetCrashDumpType();
