// The program's window icon, drawn in code (the program carries no icon file).
#pragma once

struct osIcon;

// A new 32 x 32 icon owned by the caller (appSetIcon takes it over); null when the
// platform cannot make one.
osIcon* gameCreateIcon();
