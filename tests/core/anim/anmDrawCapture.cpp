// The link-time wraps of anmDrawCapture.h (see CMakeLists.txt).
#include "anmDrawCapture.h"
#include "animDrawCapture.h"

#include "engine/graphics/grDraw.h"

#include <atomic>
#include <cstdlib>
#include <new>

// Linker wraps for sprite frame drawing, text drawing and heap allocation. Each __wrap_ function
// notes its call and then hands the same arguments to its __real_ counterpart, so the program runs
// as it would without them. Draw calls are appended to two process-wide lists that tests read and
// clear, while allocations raise a single counter, and only while a flag is armed. The wrapped
// names are mangled C++ signatures, so a change to a drawing function's parameters has to be
// followed in these names.
class CSprite;
class CGraphFont;

namespace {

// Atomic because any thread may allocate; constant initialisation makes both usable by allocations
// that run before main.
std::atomic<bool> gAnmCounting{false};
std::atomic<long> gAnmAllocations{0};

void anmCount()
{
    // Nothing here may allocate: a malloc would come back through the wraps into this function.
    if (gAnmCounting.load(std::memory_order_relaxed))
        gAnmAllocations.fetch_add(1, std::memory_order_relaxed);
}

} // namespace

std::vector<sCapturedSprite>& anmCapturedSprites()
{
    // Built on first use, so a draw during static initialisation finds it ready. Its growth goes
    // through operator new and is itself counted while the counter is armed.
    static std::vector<sCapturedSprite> sprites;
    return sprites;
}

std::vector<sCapturedText>& anmCapturedTexts()
{
    static std::vector<sCapturedText> texts;
    return texts;
}

void anmClearCaptures()
{
    anmCapturedSprites().clear();
    anmCapturedTexts().clear();
}

void anmCountAllocations(bool armed)
{
    // Zeroed before the flag goes up. Disarming keeps the total, so it can be read afterwards.
    if (armed)
        gAnmAllocations = 0;
    gAnmCounting = armed;
}

long anmAllocationCount()
{
    return gAnmAllocations;
}

extern "C" {

void __real__Z17grDrawSpriteFrameRK12sRenderStatePK7gPointFP7CSpriteS4_PKjS8_i(
    const sRenderState& state, const gPointF* destination, CSprite* sprite, const gPointF* source,
    const uint32_t* diffuse, const uint32_t* specular, int time);
void __wrap__Z17grDrawSpriteFrameRK12sRenderStatePK7gPointFP7CSpriteS4_PKjS8_i(
    const sRenderState& state, const gPointF* destination, CSprite* sprite, const gPointF* source,
    const uint32_t* diffuse, const uint32_t* specular, int time)
{
    sCapturedSprite c{};
    c.state = state;
    // All four arrays are read without a null check, so callers must pass four elements in each.
    for (int i = 0; i < 4; ++i) {
        c.destination[i] = destination[i];
        c.source[i] = source[i];
        c.diffuse[i] = diffuse[i];
        c.specular[i] = specular[i];
    }
    c.time = time;
    grGetClipRect(&c.clip[0], &c.clip[1], &c.clip[2], &c.clip[3]);
    anmCapturedSprites().push_back(c);
    // A symbol has one wrapper per program, so the second capture list is fed from here as well.
    animRecordSpriteFrame(state, destination, source, diffuse, specular, time);
    __real__Z17grDrawSpriteFrameRK12sRenderStatePK7gPointFP7CSpriteS4_PKjS8_i(
        state, destination, sprite, source, diffuse, specular, time);
}

void __real__Z12fontDrawTextRK12sRenderStateP10CGraphFontffffPKDsjiii(
    const sRenderState& state, CGraphFont* font, float x, float y, float xScale, float yScale,
    const char16_t* text, uint32_t colour, int fontState, int xalign, int yalign);
void __wrap__Z12fontDrawTextRK12sRenderStateP10CGraphFontffffPKDsjiii(
    const sRenderState& state, CGraphFont* font, float x, float y, float xScale, float yScale,
    const char16_t* text, uint32_t colour, int fontState, int xalign, int yalign)
{
    sCapturedText c{};
    c.state = state;
    c.x = x;
    c.y = y;
    c.xScale = xScale;
    c.yScale = yScale;
    // Null is recorded as empty text, but the real call below still receives the null.
    c.text = text ? text : u"";
    c.colour = colour;
    c.fontState = fontState;
    c.xalign = xalign;
    c.yalign = yalign;
    grGetTransform(&c.transform);
    anmCapturedTexts().push_back(c);
    __real__Z12fontDrawTextRK12sRenderStateP10CGraphFontffffPKDsjiii(
        state, font, x, y, xScale, yScale, text, colour, fontState, xalign, yalign);
}

void* __real_malloc(size_t size);
void* __real_calloc(size_t count, size_t size);
void* __real_realloc(void* pointer, size_t size);
void* __real__Znwm(size_t size);
void* __real__Znam(size_t size);

void* __wrap_malloc(size_t size)
{
    anmCount();
    return __real_malloc(size);
}

void* __wrap_calloc(size_t count, size_t size)
{
    anmCount();
    return __real_calloc(count, size);
}

void* __wrap_realloc(void* pointer, size_t size)
{
    anmCount();
    return __real_realloc(pointer, size);
}

void* __wrap__Znwm(size_t size)
{
    anmCount();
    return __real__Znwm(size);
}

void* __wrap__Znam(size_t size)
{
    anmCount();
    return __real__Znam(size);
}

} // extern "C"
