// Minimal form of the sprite table until it lands: no sprite is ever made, so nothing is
// held or released.
#include "engine/graphics/grSprite.h"

CBaseSprite* grLoadSpriteResource(const char*, const char*)
{
    return nullptr;
}

void grReleaseSprite(CSprite*) {}
