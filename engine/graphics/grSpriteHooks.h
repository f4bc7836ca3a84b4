// What the renderer asks of the sprite table. The sprite table registers these once; a hook
// left null is skipped.
#pragma once

class CBaseSprite;
struct CBaseTexture;

struct sGrSpriteHooks {
    void (*releaseAll)();   // each sprite of the table releases its device data
    void (*restoreAll)();   // each sprite of the table restores itself (reloads its images)
    void (*deleteAll)();    // deletes every sprite; the table and its name index become empty
    void (*listForDebug)(); // grDBGOut: restores each sprite and logs its line
    // grDrawSpriteDefault: the source rectangle of the sprite's frame for time into (x, y, w, h);
    // a negative w mirrors.
    void (*drawDefault)(int x, int y, int w, int h, CBaseSprite* sprite, int sx, int sy, int sw,
                        int sh, int time);
    void (*releaseOnPage)(CBaseTexture* page); // releases every loaded sprite with a piece on it
    void (*tableAdd)(const char* key, CBaseSprite* sprite); // grSpriteTableAdd (null key: unnamed)
};

void grSetSpriteHooks(const sGrSpriteHooks& hooks);
const sGrSpriteHooks& grGetSpriteHooks();
