// The sprite table and the sprite drawing calls.
//
// Every sprite lives in one table keyed by its normalised file name (ASCII letters lower-cased,
// '/' turned into '\'), so loading the same file twice gives the same object; a sprite without
// a name is keyed by a running number ("0", "1", ...). Reference rules: a new sprite has count 1;
// grLoadSprite returns an existing sprite WITHOUT a new reference, grLoadSpriteResource and
// grRetainSprite add one; grReleaseSprite drops one and deletes the sprite at 0.
//
// Drawing: times are milliseconds and pick the animation row (CBaseSprite::GetFrameIndex);
// corner colours are ARGB in the order top-left, top-right, bottom-right, bottom-left; the
// specular colours are added to the textured result. Each piece of the frame becomes one quad
// of the draw batch. Nothing is drawn outside a scene or without a sprite.
#pragma once

#include "engine/base/gPoint.h"
#include "engine/graphics/CBaseSprite.h"
#include "engine/graphics/sRenderState.h"

#include <cstdint>

struct CBaseTexture;

// ---- Sprite table ------------------------------------------------------------------------------
CBaseSprite* grFindSprite(const char* name); // no reference added; null when absent
// The sprite of the file (quality below 0: the profile's sprite quality): an existing one
// without a new reference, else a new one (count 1); null for an empty name or no image.
CBaseSprite* grLoadSprite(const char* fileName, const char* alphaName = nullptr, int quality = -1);
// The sprite of a resource name (its path and animation from the resource-property registry,
// else the name as the file): an existing one with one more reference, else a new one.
CBaseSprite* grLoadSpriteResource(const char* name, const char* alphaName = nullptr);
// Registers the new sprite under the file name and loads it; the sprite, or null (and the
// sprite deleted) when it comes out 0 x 0.
CBaseSprite* grCreateSprite(CBaseSprite* sprite, const char* fileName, const char* alphaName,
                            int quality);
CBaseSprite* grRetainSprite(CSprite* sprite); // count + 1; the same sprite (null stays null)
// Count - 1; at 0 the sprite leaves the table and is deleted. A sprite not in the table is left
// alone.
void grReleaseSprite(CSprite* sprite);
// Inserts under the key (null or empty: the next running number); a key already present keeps
// its sprite. Also makes the table the renderer's (grSpriteHooks.h).
void grSpriteTableAdd(const char* key, CBaseSprite* sprite);
// Starts the running number of unnamed sprites at 0 again (tests, with the table empty).
void grResetSpriteKeys();
// Every loaded sprite with a piece on the page releases its frames (reloaded when next drawn).
void grReleaseSpritesOnPage(CBaseTexture* page);

// ---- Holds -------------------------------------------------------------------------------------
// A named holder's reference on a sprite of the table, taken at most once per holder and sprite
// (whether it was taken now); it is noted with the sprite's entry, so a sprite deleted with the
// whole table takes it along. grDropSpriteHolds gives back every reference the holder took.
bool grHoldSprite(CSprite* sprite, const char* holder);
void grDropSpriteHolds(const char* holder);

// ---- Sprite properties -------------------------------------------------------------------------
// Restores the sprite, then sets its animation (period in ms over rows); nothing for null.
void grSetSpriteAnimation(CSprite* sprite, int period, int rows);
int grGetSpritePeriod(CSprite* sprite);       // animation period in ms; 0 for null
const char* grGetSpriteName(CSprite* sprite); // the file name; null for null

// ---- Sprite description files ------------------------------------------------------------------
// Every section of the INI file: name (image), alpha, font (0 sprite, 2 quality of the sprite
// whose file name is the section name, else a font under the section name), quality, length
// (animation frames) and time (period in ms). The references it takes are noted per file.
void grLoadSprites(const char* iniFile);
// Releases exactly the references the file's loading took: each sprite it made and each font
// reference it took (a sprite it found already loaded, such as a font's sheet, was not its own).
void grUnloadSprites(const char* iniFile);

// ---- Drawing -----------------------------------------------------------------------------------
// The source rectangle (frame pixels) of the frame for time into the rectangle x, y, w, h; a
// negative w or h mirrors. Nothing when w or h is 0 or the source leaves the frame. Unequal
// corner colours are interpolated over the destination rectangle.
void grDrawSpriteRect(const sRenderState& state, float x, float y, float w, float h,
                      CSprite* sprite, int sx, int sy, int sw, int sh, const uint32_t diffuse[4],
                      const uint32_t specular[4], int time);
// The source quadrilateral (frame pixels, corners top-left, top-right, bottom-right,
// bottom-left) into the destination quadrilateral (rotated or skewed sprites).
void grDrawSpriteFrame(const sRenderState& state, const gPointF destination[4], CSprite* sprite,
                       const gPointF source[4], const uint32_t diffuse[4],
                       const uint32_t specular[4], int time);
// grDrawSpriteRect with one diffuse colour and no specular.
void grDrawSprite(const sRenderState& state, int x, int y, int w, int h, CSprite* sprite, int sx,
                  int sy, int sw, int sh, uint32_t color, int time);
void grDrawSpriteF(const sRenderState& state, float x, float y, float w, float h, CSprite* sprite,
                   int sx, int sy, int sw, int sh, uint32_t color, int time);
// Pixels 1:1: the source is |w| x |h| from (sx, sy); negative sizes mirror.
void grDrawSpritePart(const sRenderState& state, int x, int y, int w, int h, CSprite* sprite,
                      int sx, int sy, uint32_t color, int time);
void grDrawSpriteEx(const sRenderState& state, float x, float y, float w, float h, CSprite* sprite,
                    int sx, int sy, int sw, int sh, const uint32_t diffuse[4],
                    const uint32_t specular[4], int time); // grDrawSpriteRect unchanged
// The whole frame 1:1 at (x, y).
void grDrawSpriteAt(const sRenderState& state, int x, int y, CSprite* sprite, uint32_t color,
                    int time);
// grDrawSprite with the texture-only state (2, 2, 1, 0x65) and colour 0xFF000000.
void grDrawSpriteDefault(int x, int y, int w, int h, CSprite* sprite, int sx, int sy, int sw,
                         int sh, int time);
