// The water caustic (see cCaustic.h).
#include "game/fx/cCaustic.h"

#include "core/util/gameScreen.h"
#include "engine/config/iniApi.h"
#include "engine/graphics/CBaseSprite.h"
#include "game/fx/fxDrift.h"
#include "game/model/cProfile.h"

#include <algorithm>
#include <cmath>

namespace Fx {

namespace {

// Covers the screen with copies of one animation frame, shifted by two looping slides and faded by
// a sine. LoadFromIni sets up the slides and the phase, UpdateAnimation advances them, and Draw
// only reads them. Nothing is drawn without a sprite or a positive frame size.
constexpr float kCausticTurn = 6.28318f;
constexpr uint8_t kCausticBlendAlpha = 0x65;    // ordinary alpha blending
constexpr uint8_t kCausticBlendAdd = 0x25;      // additive
constexpr uint8_t kCausticBlendMultiply = 0x39; // destination colour by source colour

bool causticUnderwaterLevel(int level)
{
    for (int underwater : {5, 6, 7, 8, 9, 30, 31, 33, 35, 36})
        if (level == underwater)
            return true;
    return false;
}

} // namespace

int32_t fxCausticTileCount(int32_t screen, int32_t tile, float scale)
{
    if (tile <= 0)
        return 0;
    // At scale 1 and a tile of 256, a side of 1024 gives 4 + 2 = 6 and a side of 800 gives 3 + 3 =
    // 6. The extra tiles fill the gap left by the slide, which shifts the grid by up to one tile.
    const int32_t whole =
        static_cast<int32_t>(static_cast<float>(screen) * scale / static_cast<float>(tile));
    return whole + (screen % tile != 0 ? 3 : 2);
}

cCaustic::cCaustic()
{
    SetFlag(Map::OBJECT_CLICKABLE, false);
}

bool cCaustic::LoadFromIni(const char* file, const char* section)
{
    if (!cObject::LoadFromIni(file, section))
        return false;
    causticPeriod = iniGetInt(file, section, "causticPeriod", 0);
    // Only 0 falls back to the default; a negative period is kept and reverses the slides.
    if (causticPeriod == 0)
        causticPeriod = 10000;
    causticDir = iniGetFloat(file, section, "causticDir", 0.0f);
    mmode = iniGetInt(file, section, "mmode", 0);
    alpha = iniGetInt(file, section, "alpha", 0);
    alphaPhaseStart = iniGetFloat(file, section, "AlphaPhase", 0.0f);
    alphaAmplitude = iniGetFloat(file, section, "AlphaAmplitude", 0.0f);
    // Needs causticDir read first, as SetupAlphaPhase needs alphaPhaseStart.
    SetPeriod(causticPeriod);
    SetupAlphaPhase(iniGetInt(file, section, "AlphaPeriod", 0));
    return true;
}

void cCaustic::SetPeriod(int32_t period)
{
    causticPeriod = period;
    // For direction 0 the shares are 1 and 0, so only the x slide runs, one tile per period. A
    // later change of causticDir takes effect at the next call.
    fxSetupDrift(slideX, period, std::cos(causticDir));
    fxSetupDrift(slideY, period, std::sin(causticDir));
}

void cCaustic::SetupAlphaPhase(int32_t period)
{
    // One full turn ends at the sine it began with, so the loop shows no jump.
    alphaPhase.Setup(period, alphaPhaseStart, alphaPhaseStart + kCausticTurn);
    alphaPhase.Restart();
}

bool cCaustic::UpdateAnimation(int dt)
{
    elapsed += dt;
    const bool fired = cObject::UpdateAnimation(dt);
    slideX.Update(dt);
    slideY.Update(dt);
    alphaPhase.Update(dt);
    return fired;
}

void cCaustic::Draw(const Map::sDrawContext* context)
{
    if (!Map::mapContextUsable(context))
        return;
    Core::cAnimationPlayer& player = CurrentPlayer();
    if (!player.sprite)
        return;
    const int32_t w = player.sprite->GetWidth();
    const int32_t h = player.sprite->GetHeight();
    if (w <= 0 || h <= 0)
        return;
    const float scale = objectScale;
    const float ox = static_cast<float>(w) * slideX.current * scale;
    const float oy = static_cast<float>(h) * slideY.current * scale;
    const float pulse = alphaAmplitude * std::sin(alphaPhase.current) + static_cast<float>(alpha);
    // Clamped before it goes into the top byte of the colour: alpha 200 with amplitude 100 peaks
    // at 300, which would wrap to 44.
    const int32_t shown =
        static_cast<int32_t>(std::clamp(pulse, 0.0f, 255.0f));
    uint8_t blend = kCausticBlendAlpha;
    if (player.flags & Core::ANIM_ADDITIVE)
        blend = mmode != 0 ? kCausticBlendMultiply : kCausticBlendAdd;

    Core::sAnimationDrawParams params;
    params.state = sRenderState(4, 4, 1, blend);
    params.color = (static_cast<uint32_t>(shown) << 24) | 0xFFFFFFu;
    params.frame = -1;
    params.scaleX = scale;
    params.scaleY = scale;
    const int32_t nx = fxCausticTileCount(gameScreenWidth(), w, scale);
    const int32_t ny = fxCausticTileCount(gameScreenHeight(), h, scale);
    for (int32_t i = 0; i < nx; ++i) {
        for (int32_t j = 0; j < ny; ++j) {
            // Rounding each whole product keeps errors from adding up: a step of 75.5 pixels puts
            // tile 10 at 755, not at 760.
            const gPoint point{
                static_cast<int>(std::lrintf(static_cast<float>(i) * scale * static_cast<float>(w) - ox)),
                static_cast<int>(std::lrintf(static_cast<float>(j) * scale * static_cast<float>(h) - oy))};
            params.position = &point;
            player.DrawWithTransform(params);
        }
    }
}

void cCaustic::OnLevelLoaded()
{
    cObject::OnLevelLoaded();
    // Draw takes any non-zero mmode for the multiply blend of an additive animation, but only 1
    // changes the layer.
    if (mmode == 1 && causticUnderwaterLevel(cProfile::Instance()->GetCurrentLevel()))
        layer = kCausticUnderwaterLayer;
}

} // namespace Fx
