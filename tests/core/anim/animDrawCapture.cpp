// The wrapped sprite calls (see animDrawCapture.h).
#include "animDrawCapture.h"

#include "engine/graphics/grSprite.h"

#include <cstring>

// One list shared by the wrappers and the tests, built at first use. It grows until a test clears
// it, and the order of entries is the order of the calls.
std::vector<sAnimSpriteCall>& animSpriteCalls()
{
    static std::vector<sAnimSpriteCall> calls;
    return calls;
}

extern "C" {
// With the linker's wrap option, calls to a symbol go to __wrap_ plus its name, and __real_ plus
// its name reaches the original. The rest is the mangled C++ name, such as 12grDrawSprite with its
// length in front, so a changed parameter type needs a new name here. extern "C" keeps the
// compiler from mangling it a second time.
void __real__Z12grDrawSpriteRK12sRenderStateiiiiP7CSpriteiiiiji(const sRenderState&, int, int, int,
                                                                int, CSprite*, int, int, int, int,
                                                                uint32_t, int);
void __real__Z14grDrawSpriteExRK12sRenderStateffffP7CSpriteiiiiPKjS5_i(
    const sRenderState&, float, float, float, float, CSprite*, int, int, int, int,
    const uint32_t*, const uint32_t*, int);

void __wrap__Z12grDrawSpriteRK12sRenderStateiiiiP7CSpriteiiiiji(const sRenderState& state, int x,
                                                                int y, int w, int h,
                                                                CSprite* sprite, int sx, int sy,
                                                                int sw, int sh, uint32_t color,
                                                                int time)
{
    // Zeroes the fields this call has no values for: specular and the two quads.
    sAnimSpriteCall c{};
    c.name = "grDrawSprite";
    c.state = state;
    // Whole pixels become floats so that both rectangle calls can be compared through the same
    // fields.
    c.x = float(x);
    c.y = float(y);
    c.w = float(w);
    c.h = float(h);
    c.sx = sx;
    c.sy = sy;
    c.sw = sw;
    c.sh = sh;
    for (uint32_t& d : c.diffuse)
        d = color;
    c.time = time;
    // Recorded before the engine runs, so the entry is there even if the engine then draws
    // nothing.
    animSpriteCalls().push_back(c);
    __real__Z12grDrawSpriteRK12sRenderStateiiiiP7CSpriteiiiiji(state, x, y, w, h, sprite, sx, sy,
                                                              sw, sh, color, time);
}

void __wrap__Z14grDrawSpriteExRK12sRenderStateffffP7CSpriteiiiiPKjS5_i(
    const sRenderState& state, float x, float y, float w, float h, CSprite* sprite, int sx, int sy,
    int sw, int sh, const uint32_t* diffuse, const uint32_t* specular, int time)
{
    sAnimSpriteCall c{};
    c.name = "grDrawSpriteEx";
    c.state = state;
    c.x = x;
    c.y = y;
    c.w = w;
    c.h = h;
    c.sx = sx;
    c.sy = sy;
    c.sw = sw;
    c.sh = sh;
    // Copies 16 bytes from each array, so both pointers must reach four colours.
    std::memcpy(c.diffuse, diffuse, sizeof(c.diffuse));
    std::memcpy(c.specular, specular, sizeof(c.specular));
    c.time = time;
    animSpriteCalls().push_back(c);
    // The caller's own pointers are passed on, not the recorded copies.
    __real__Z14grDrawSpriteExRK12sRenderStateffffP7CSpriteiiiiPKjS5_i(
        state, x, y, w, h, sprite, sx, sy, sw, sh, diffuse, specular, time);
}
}

// Only records: passing the call on to the engine is left to the caller. Each of the four arrays
// must hold four elements, and the rectangle fields stay 0.
void animRecordSpriteFrame(const sRenderState& state, const gPointF* destination,
                           const gPointF* source, const uint32_t* diffuse,
                           const uint32_t* specular, int time)
{
    sAnimSpriteCall c{};
    c.name = "grDrawSpriteFrame";
    c.state = state;
    std::memcpy(c.destination, destination, sizeof(c.destination));
    std::memcpy(c.source, source, sizeof(c.source));
    std::memcpy(c.diffuse, diffuse, sizeof(c.diffuse));
    std::memcpy(c.specular, specular, sizeof(c.specular));
    c.time = time;
    animSpriteCalls().push_back(c);
}
