// Sprites by name: the sprite table and the reference rules of its functions.
#pragma once

class CSprite;
class CBaseSprite;

// A sprite by resource name (or file name) with an optional alpha image: an existing sprite
// gets one more reference, a new one starts with one; null for an empty name or no image.
CBaseSprite* grLoadSpriteResource(const char* name, const char* alpha = nullptr);
// Drops one reference; at 0 the sprite leaves the table and is deleted. Null is ignored.
void grReleaseSprite(CSprite* sprite);
