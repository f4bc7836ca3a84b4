// The window's cursor, the cursor display count and the window icons.
#pragma once

struct osCursor;
struct osIcon;

// Changes the system cursor display count only when show differs from the last value set.
void appShowCursor(bool show);
bool appIsCursorShown();
// Forgets the cursor file name, frees the previous cursor, keeps cursor (null: the arrow)
// and makes it current. The frame owns the cursor from now on.
void appSetCursor(osCursor* cursor);
osCursor* appGetCursor();
// Keeps the name (at most 1023 characters), loads the image file as the cursor and
// applies it (the arrow when it cannot be loaded: false then).
bool appSetCursorFromFile(const char* file);
const char* appGetCursorFile(); // "" when none
// Keeps a non-null icon as the big (which 1) or small (0) icon and gives it to the window
// when one exists (a small one only while there is no big one: the window shows one).
// The frame owns the icon from now on.
void appSetIcon(osIcon* icon, int which);
