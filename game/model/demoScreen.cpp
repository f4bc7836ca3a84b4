// The transitional demo screen of sprites.
#include "game/model/demoScreen.h"

#include "game/model/demoAnims.h"
#include "game/model/demoBarn.h"
#include "game/model/demoText.h"

#include "engine/graphics/grDraw.h"
#include "engine/graphics/grSprite.h"
#include "platform/render/rdConstants.h"

#include <cmath>

namespace {

constexpr const char* kSprites = "data/test/sprites.ini";
constexpr uint32_t kWhite = 0xFFFFFFFFu;

// Texture as it is, and texture times the diffuse colour.
const sRenderState kPlain(RD_TOP_SELECTARG1, RD_TOP_SELECTARG1, RD_TOP_DISABLE, GR_BLEND_ALPHA);
const sRenderState kTinted(RD_TOP_MODULATE, RD_TOP_MODULATE, RD_TOP_DISABLE, GR_BLEND_ALPHA);

CBaseSprite* Find(const char* name)
{
    return grFindSprite(name);
}

// The frame of the sprite scaled into w x h at (x, y); negative sizes mirror.
void Draw(CBaseSprite* s, const sRenderState& state, float x, float y, float w, float h,
          const uint32_t corners[4], int time)
{
    if (!s)
        return;
    const uint32_t none[4] = {0, 0, 0, 0};
    grDrawSpriteRect(state, x, y, w, h, s, 0, 0, s->GetWidth(), s->GetHeight(), corners, none,
                     time);
}

void DrawTurned(CBaseSprite* s, float cx, float cy, float angle)
{
    if (!s)
        return;
    const float hw = s->GetWidth() / 2.0f, hh = s->GetHeight() / 2.0f;
    const float c = std::cos(angle), sn = std::sin(angle);
    const float corners[4][2] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
    gPointF dst[4], src[4];
    for (int i = 0; i < 4; ++i) {
        dst[i] = gPointF{cx + corners[i][0] * c - corners[i][1] * sn,
                         cy + corners[i][0] * sn + corners[i][1] * c};
        src[i] = gPointF{corners[i][0] + hw, corners[i][1] + hh};
    }
    const uint32_t white[4] = {kWhite, kWhite, kWhite, kWhite};
    const uint32_t none[4] = {0, 0, 0, 0};
    grDrawSpriteFrame(kPlain, dst, s, src, white, none, 0);
}

} // namespace

void demoScreenLoad()
{
    grLoadSprites(kSprites);
    demoTextLoad();
    demoAnimsLoad();
    demoBarnLoad();
}

void demoScreenUnload()
{
    demoBarnUnload();
    demoAnimsUnload();
    demoTextUnload();
    grUnloadSprites(kSprites);
}

void demoScreenUpdate(int ms)
{
    demoTextUpdate(ms);
    demoAnimsUpdate(ms);
    demoBarnUpdate(ms);
}

// Two columns beside the demo window tree (which holds the middle and the bottom).
void demoScreenDraw(int time)
{
    const uint32_t white[4] = {kWhite, kWhite, kWhite, kWhite};
    const uint32_t rainbow[4] = {0xFFFF4040u, 0xFF40FF40u, 0xFF4040FFu, 0xFFFFFF40u};
    const uint32_t ghost[4] = {0x80FFFFFFu, 0x80FFFFFFu, 0x80FFFFFFu, 0x80FFFFFFu};
    grFillRect(8, 8, 252, 604, 0xFF1B2838u);
    grFillRect(772, 8, 1016, 604, 0xFF1B2838u);

    // Left: the numbered strip (one image cut into 8 frames) and the worker's sheet (8 frames
    // from its description), 1:1, magnified and mirrored.
    CBaseSprite* strip = Find("data/test/strip_v8.png");
    CBaseSprite* worker = Find("data/anim/worker_walk.png");
    Draw(strip, kPlain, 16, 20, 64, 64, white, time);
    Draw(worker, kPlain, 92, 20, 48, 64, white, time);
    Draw(worker, kPlain, 150, 16, 96, 128, white, time + 400);

    // Mirrored and coloured: as it is, mirrored in x, in y, in both; corner colours; half seen.
    CBaseSprite* npot = Find("data/test/npot_100x60.png");
    Draw(npot, kPlain, 16, 156, 100, 60, white, 0);
    Draw(npot, kPlain, 136, 156, -100, 60, white, 0);
    Draw(npot, kPlain, 16, 228, 100, -60, white, 0);
    Draw(npot, kPlain, 136, 228, -100, -60, white, 0);
    Draw(npot, kTinted, 16, 300, 220, 132, rainbow, 0);
    Draw(npot, kTinted, 16, 444, 100, 60, ghost, 0);
    Draw(Find("data/test/pic.tga"), kPlain, 120, 442, 128, 64, white, 0);

    // Formats: RGB with an alpha image, 32-bit TGA in both row orders, grey JPEG, palette PNG.
    const char* formats[] = {"data/test/rgb_alpha.png", "data/test/arrow_top.tga",
                             "data/test/arrow_bottom.tga", "data/test/grey.jpg",
                             "data/test/palette.png"};
    float x = 16;
    for (const char* name : formats) {
        Draw(Find(name), kPlain, x, 528, 40, 40, white, 0);
        x += 46;
    }

    // Right: the wide picture over two atlas pieces, its seam 1:1 and the whole reduced; a
    // turning arrow; the worker walking to and fro, mirrored on the way back.
    CBaseSprite* wide = Find("data/test/wide_600x100.png");
    if (wide)
        grDrawSprite(kPlain, 784, 20, 220, 100, wide, 380, 0, 220, 100, kWhite, 0);
    Draw(wide, kPlain, 784, 136, 220, 37, white, 0);
    DrawTurned(Find("data/test/arrow_top.tga"), 894, 250,
               static_cast<float>(time % 6283) / 1000.0f);
    const int lap = (time / 10) % 320; // 160 steps right, 160 back
    const float walked = static_cast<float>(lap < 160 ? lap : 320 - lap);
    Draw(worker, kPlain, 790 + walked, 330, lap < 160 ? 48.0f : -48.0f, 64, white, time);

    // Below: a line in each font; the row of animation players and the barn with its script.
    demoTextDraw();
    demoAnimsDraw();
    demoBarnDraw();
}
