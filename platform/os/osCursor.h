// Mouse cursor: the system arrow or an image, and the show counter.
//
// Cursors are handles owned by the caller (osCursorFree). Main thread only.
#pragma once

struct osCursor;

// The system arrow cursor; never null.
osCursor* osCursorLoadArrow();
// A cursor from an image file (PNG, BMP, TGA, JPEG; alpha kept) with its hot spot at
// (hotX, hotY); null when the file cannot be read. Where the video driver has no cursors
// the handle still loads and works as the arrow.
osCursor* osCursorLoadFile(const char* path, int hotX, int hotY);
// Frees a cursor; the current cursor falls back to the arrow first. Null is ignored.
void osCursorFree(osCursor* cursor);
// Makes the cursor current for the window (null: the arrow).
void osCursorSet(osCursor* cursor);
// The current cursor (null: the arrow).
osCursor* osCursorGet();

// The show counter: +1 for true, -1 for false; the cursor is drawn while the counter is
// at least 0 (it starts at 0). Returns the new counter.
int osShowCursor(bool show);
