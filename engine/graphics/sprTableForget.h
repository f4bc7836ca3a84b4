// The sprite table's side of a sprite's destruction (internal to engine/graphics).
#pragma once

class CBaseSprite;

// The sprite leaves the table, if it is there (a sprite deleted directly, not released).
void sprTableForget(CBaseSprite* sprite);
