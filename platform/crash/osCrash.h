// Crash dumps: when the program dies of a fault, a text dump is written before it ends.
//
// The handler catches SIGSEGV, SIGBUS, SIGFPE, SIGILL and SIGABRT on an alternate stack
// (a stack overflow of the installing thread is caught too), writes the dump with async-signal-safe
// calls only, then lets the signal take its default action (the process ends as it would have).
// Dump contents, as text: the signal's name and number, its code and fault address, the
// process id, the call stack (one frame a line, with symbols where known) and the loaded
// modules (the process's memory map).
#pragma once

#include <string>
#include <vector>

// Installs the handler. At a crash the dump goes to the first of dumpPaths that does not
// exist yet (each is created new, never overwritten); when all exist, no dump is written.
// False for an empty list or when the handler cannot be installed. Call again to change
// the paths (at most 16 paths of at most 1023 bytes are kept).
bool osCrashInstall(const std::vector<std::string>& dumpPaths);
// Removes the handler (the default actions return); the alternate stack stays.
void osCrashUninstall();
