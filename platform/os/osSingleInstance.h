// Single instance: one running copy per identifier and user.
//
// The first copy holds an flock'd lock file named after the identifier (in
// $XDG_RUNTIME_DIR, else /tmp with the user id in the name; characters other than ASCII
// letters, digits, ".", "-" and "_" become "_") and listens on a Unix socket beside it.
// A later copy finds the lock taken, connects to the socket, which makes the first copy
// raise its window (restore, show, bring to front) at its next message-queue read, and
// learns that a copy runs already. Main thread only.
#pragma once

#include <string>

// True when another copy holds the identifier (it has been asked to raise its window);
// false when this copy now holds it, and also for an empty identifier or when the lock
// file cannot be made (the program then runs unguarded).
bool osSingleInstance(const std::string& identifier);
// Gives the identifier up: closes the socket and the lock. Nothing when none is held.
void osSingleInstanceRelease();
// The lock file's path for an identifier (the socket's is the same with ".sock" for ".lock").
std::string osSingleInstanceLockPath(const std::string& identifier);
