// Sprite drawing: the rectangle and quadrilateral cores and their wrappers.
#include "engine/graphics/grSprite.h"

#include "engine/graphics/CRenderBatch.h"
#include "engine/graphics/grGlobals.h"
#include "engine/graphics/sprDrawQuads.h"

#include <cstdlib>

namespace {

// Turns sprite draw calls into quads of the shared render batch. Two functions do the work:
// grDrawSpriteRect for axis-aligned rectangles and grDrawSpriteFrame for free quadrilaterals. Both
// restore the sprite, pick the animation row for the time and let the quad splitter feed
// sBatchSink. The wrappers form a chain, from grDrawSpriteAt through grDrawSpritePart,
// grDrawSprite and grDrawSpriteF to grDrawSpriteRect, each filling in one more argument.
constexpr uint32_t kNoSpecular[4] = {0, 0, 0, 0};

CBaseSprite* SpriteBase(CSprite* sprite)
{
    return static_cast<CBaseSprite*>(sprite); // every CSprite is a CBaseSprite
}

// Quads go to the batch with the caller's state and the piece's page on stage 0.
struct sBatchSink {
    // Held by reference: a sink is a temporary that lives only as long as the draw call, so the
    // caller's state outlives it.
    const sRenderState& state;
    void operator()(const sVertexXYZDST1 quad[4], CBaseTexture* page) const
    {
        gRenderBatch.AddVertices(quad, 4, GR_PT_QUADLIST, 1, state, page, nullptr);
    }
};

} // namespace

void grDrawSpriteRect(const sRenderState& state, float x, float y, float w, float h,
                      CSprite* sprite, int sx, int sy, int sw, int sh, const uint32_t diffuse[4],
                      const uint32_t specular[4], int time)
{
    CBaseSprite* s = SpriteBase(sprite);
    if (!gGr.sceneDepth || !s || w == 0.0f || h == 0.0f)
        return;
    // Tested before Restore, so a rejected draw never causes a load. In a frame 64 wide, sx 48
    // with sw 16 passes (64), while sw 17 is refused (65).
    if (sx < 0 || sy < 0 || sx + sw > s->GetWidth() || sy + sh > s->GetHeight())
        return;
    s->Restore();
    sprForEachRectQuad(*s, s->GetFrameIndex(time), x, y, w, h, sx, sy, sw, sh, diffuse, specular,
                       sBatchSink{state});
}

void grDrawSpriteFrame(const sRenderState& state, const gPointF destination[4], CSprite* sprite,
                       const gPointF source[4], const uint32_t diffuse[4],
                       const uint32_t specular[4], int time)
{
    CBaseSprite* s = SpriteBase(sprite);
    if (!gGr.sceneDepth || !s)
        return;
    // Only the scene and the sprite are tested above; the corners go to the splitter as given.
    s->Restore();
    sprForEachFrameQuad(*s, s->GetFrameIndex(time), destination, source, diffuse, specular,
                        sBatchSink{state});
}

void grDrawSpriteEx(const sRenderState& state, float x, float y, float w, float h, CSprite* sprite,
                    int sx, int sy, int sw, int sh, const uint32_t diffuse[4],
                    const uint32_t specular[4], int time)
{
    grDrawSpriteRect(state, x, y, w, h, sprite, sx, sy, sw, sh, diffuse, specular, time);
}

void grDrawSpriteF(const sRenderState& state, float x, float y, float w, float h, CSprite* sprite,
                   int sx, int sy, int sw, int sh, uint32_t color, int time)
{
    const uint32_t diffuse[4] = {color, color, color, color};
    grDrawSpriteRect(state, x, y, w, h, sprite, sx, sy, sw, sh, diffuse, kNoSpecular, time);
}

void grDrawSprite(const sRenderState& state, int x, int y, int w, int h, CSprite* sprite, int sx,
                  int sy, int sw, int sh, uint32_t color, int time)
{
    grDrawSpriteF(state, static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                  static_cast<float>(h), sprite, sx, sy, sw, sh, color, time);
}

void grDrawSpritePart(const sRenderState& state, int x, int y, int w, int h, CSprite* sprite,
                      int sx, int sy, uint32_t color, int time)
{
    // The signs stay in the destination only: w = -32, h = 16 reads a 32 x 16 source and draws it
    // mirrored horizontally.
    grDrawSprite(state, x, y, w, h, sprite, sx, sy, std::abs(w), std::abs(h), color, time);
}

void grDrawSpriteAt(const sRenderState& state, int x, int y, CSprite* sprite, uint32_t color,
                    int time)
{
    // The null test has to come first, because the frame size is read from the sprite.
    if (!sprite)
        return;
    CBaseSprite* s = SpriteBase(sprite);
    grDrawSpritePart(state, x, y, s->GetWidth(), s->GetHeight(), sprite, 0, 0, color, time);
}

void grDrawSpriteDefault(int x, int y, int w, int h, CSprite* sprite, int sx, int sy, int sw,
                         int sh, int time)
{
    if (!sprite)
        return;
    grDrawSprite(sRenderState(2, 2, 1, GR_BLEND_ALPHA), x, y, w, h, sprite, sx, sy, sw, sh,
                 0xFF000000u, time);
}
