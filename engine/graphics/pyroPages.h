// The particle page list: atlas pages that hold only particle textures, newest first. Each is
// P x P (grGetAtlasPageSize) in the full-alpha format with its occupancy map; a page leaves
// the list when its last piece goes.
#pragma once

#include <cstdint>

class CBaseSprite;
struct CPyroBitmapTexture;
struct sSpriteFrame;

// The newest page, or null.
CPyroBitmapTexture* pyroFirstPage();
// Row 0's piece 0 of the sprite gets a w x h place with a one-pixel border in the first page
// with room (a new page when none has). False when no page could take it.
bool pyroPlacePiece(CBaseSprite* sprite, int w, int h);
// The pixels (4 bytes each: red, green, blue, alpha; w x h) into the piece's page, each
// channel cut to the page format's bits from the top; the border repeats the edge pixels.
void pyroFillPiece(const sSpriteFrame& piece, const uint8_t* pixels, int w, int h);
