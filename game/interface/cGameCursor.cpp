// The game cursor (stand-in).
#include "game/interface/cGameCursor.h"

#include "engine/app/appCursor.h"

cGameCursor* gGameCursor = nullptr;

void cGameCursor::Update(int)
{
    ++updates;
}

void cGameCursor::Render()
{
    ++renders;
    appShowCursor(true);
}

void CreateGameCursor()
{
    if (!gGameCursor)
        gGameCursor = new cGameCursor();
}

void DestroyGameCursor()
{
    delete gGameCursor;
    gGameCursor = nullptr;
    appShowCursor(true);
}
