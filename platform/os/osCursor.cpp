// Cursors over SDL cursors; the show counter works as the platform's ShowCursor.
#include "platform/os/osCursor.h"
#include "platform/os/osCursorSdl.h"
#include "platform/os/osWindowSdl.h"

#include <SDL2/SDL.h>

#include <set>

struct osCursor {
    // Owned by the handle. osCursorReleaseSdl also resets it to null while the handle lives on.
    SDL_Cursor* cursor; // null: the driver's default (arrow)
};

namespace {

osCursor* gCurrent = nullptr;
int gShowCount = 0;
// Lets osCursorReleaseSdl reach handles that callers still hold.
std::set<osCursor*> gLive; // every cursor not freed yet

osCursor* keep(osCursor* cursor)
{
    gLive.insert(cursor);
    return cursor;
}

} // namespace

void osCursorApply()
{
    // Without a window the state is only remembered; a later call applies it.
    if (!osWindowGetSdl())
        return;
    SDL_Cursor* cursor = gCurrent ? gCurrent->cursor : nullptr;
    SDL_SetCursor(cursor ? cursor : SDL_GetDefaultCursor());
    SDL_ShowCursor(gShowCount >= 0 ? SDL_ENABLE : SDL_DISABLE);
}

osCursor* osCursorLoadArrow()
{
    return keep(new osCursor{
        SDL_WasInit(SDL_INIT_VIDEO) ? SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW) : nullptr});
}

osCursor* osCursorLoadFile(const char* path, int hotX, int hotY)
{
    SDL_Surface* image = osImageLoad(path);
    if (!image)
        return nullptr;
    // SDL copies the pixels into the cursor, so the surface can be freed right after.
    SDL_Cursor* cursor =
        SDL_WasInit(SDL_INIT_VIDEO) ? SDL_CreateColorCursor(image, hotX, hotY) : nullptr;
    SDL_FreeSurface(image);
    return keep(new osCursor{cursor});
}

void osCursorFree(osCursor* cursor)
{
    if (!cursor)
        return;
    // The window is switched to the arrow before the SDL cursor is freed, so it never shows a
    // freed one.
    if (cursor == gCurrent) {
        gCurrent = nullptr;
        osCursorApply();
    }
    if (cursor->cursor)
        SDL_FreeCursor(cursor->cursor);
    gLive.erase(cursor);
    delete cursor;
}

void osCursorSet(osCursor* cursor)
{
    gCurrent = cursor;
    osCursorApply();
}

osCursor* osCursorGet()
{
    return gCurrent;
}

int osShowCursor(bool show)
{
    // Calls add up: after two hides the counter is -2, and one show brings it to -1, still hidden.
    gShowCount += show ? 1 : -1;
    osCursorApply();
    return gShowCount;
}

void osCursorReleaseSdl()
{
    for (osCursor* cursor : gLive) {
        if (cursor->cursor)
            SDL_FreeCursor(cursor->cursor);
        // Cleared so that a later osCursorFree does not free the SDL cursor a second time.
        cursor->cursor = nullptr;
    }
    gCurrent = nullptr;
    gShowCount = 0;
}
