// Cursor and icons of the game window.
#include "engine/app/appCursor.h"

#include "engine/app/appState.h"
#include "engine/base/strText.h"
#include "platform/os/osCursor.h"
#include "platform/os/osFolders.h"
#include "platform/os/osIcon.h"

namespace {

constexpr int kCursorFileSize = 1024; // 1023 characters and the terminator

void keepCursorFile(const char* file)
{
    char name[kCursorFileSize];
    // A null file is kept as an empty name, and a long one is cut at a whole character.
    strCopyWholeChars(name, file ? file : "", kCursorFileSize);
    appFrame().cursorFile = name;
}

} // namespace

void appShowCursor(bool show)
{
    sAppFrame& f = appFrame();
    // The system keeps a display count, so repeating the same request would shift it and a later
    // opposite call would no longer balance.
    if (show == f.cursorShown)
        return;
    f.cursorShown = show;
    osShowCursor(show);
}

bool appIsCursorShown()
{
    return appFrame().cursorShown;
}

void appSetCursor(osCursor* cursor)
{
    sAppFrame& f = appFrame();
    f.cursorFile = "";
    // Setting the cursor already held must not free it, as it is stored and applied again just
    // below.
    if (f.cursor && f.cursor != cursor)
        osCursorFree(f.cursor);
    f.cursor = cursor;
    osCursorSet(cursor);
}

osCursor* appGetCursor()
{
    return appFrame().cursor;
}

bool appSetCursorFromFile(const char* file)
{
    keepCursorFile(file);
    osCursor* cursor = file ? osCursorLoadFile(osPathFromEngine(file).c_str(), 0, 0) : nullptr;
    appSetCursor(cursor);
    // appSetCursor has cleared the name, so it is stored again here. It stays even when loading
    // failed and the arrow is shown.
    keepCursorFile(file);
    return cursor != nullptr;
}

const char* appGetCursorFile()
{
    return appFrame().cursorFile.c_str();
}

void appSetIcon(osIcon* icon, int which)
{
    if (!icon)
        return;
    sAppFrame& f = appFrame();
    // Any value of which other than 1 selects the small icon. The reference lets the free and the
    // store below work on the chosen slot.
    osIcon*& slot = which == 1 ? f.bigIcon : f.smallIcon;
    if (slot && slot != icon)
        osIconFree(slot);
    slot = icon;
    // The platform window shows one icon: the big one whenever there is one.
    if (appHasWindow() && (which == 1 || !f.bigIcon))
        osWindowSetIcon(icon);
}
