// The menu caustic.
#include "game/menu/UICaustic.h"

#include "core/util/valueLimits.h"
#include "engine/config/iniApi.h"
#include "engine/graphics/CBaseSprite.h"
#include "engine/graphics/grDraw.h"
#include "engine/graphics/grSprite.h"
#include "engine/graphics/sRenderState.h"
#include "game/fx/fxDrift.h"

#include <algorithm>
#include <cmath>

namespace Menu {

namespace {

// Covers a rectangle with copies of one sprite that slide and fade in a loop. Load reads the
// settings and sets up three timed values, two for the drift and one for the alpha phase; Update
// advances them, and Draw turns their current values into a pixel offset and an alpha. Until Load
// has found a sprite, Draw shows just the base window.
constexpr int32_t kDefaultPeriod = 10000;
constexpr float kTurn = 6.28318f;
constexpr int32_t kAlphaMax = 255;

} // namespace

// The size must not be 0, which Draw checks beforehand. The extra 2 keeps the far edge covered
// when Draw shifts the tiles back by up to one tile: 0 to 250 with size 100 gives first 0 and end
// 5, so tiles 0 to 4.
void uiCausticTileRange(int32_t low, int32_t high, int32_t size, int32_t* first, int32_t* end)
{
    *first = low / size;
    *end = high / size + (high % size != 0 ? 1 : 0) + 2;
}

UICaustic::~UICaustic()
{
    grReleaseSprite(sprite);
}

void UICaustic::Load(const char* file, const char* section)
{
    LoadFromIni(file, section, false);
    const char* name = iniGetString(file, section, "sprite", "");
    if (name && name[0]) {
        // The window owns its sprite, so a repeated Load gives up the old one first. Without a
        // name the old sprite stays.
        grReleaseSprite(sprite);
        sprite = grLoadSpriteResource(name);
    }
    causticPeriod = Core::LimitSignedTime(iniGetInt(file, section, "causticPeriod", 0));
    if (causticPeriod == 0)
        causticPeriod = kDefaultPeriod;
    causticDir = iniGetFloat(file, section, "causticDir", 0.0f);
    // The direction is split into its x and y parts: 0 radians gives 1 and 0.
    Fx::fxSetupDrift(driftX, causticPeriod, std::cos(causticDir));
    Fx::fxSetupDrift(driftY, causticPeriod, std::sin(causticDir));
    // Alphas: the pulse made of them stays far inside the integer it is converted to.
    alpha = std::clamp(iniGetInt(file, section, "alpha", 0), 0, kAlphaMax);
    alphaPhaseStart = iniGetFloat(file, section, "AlphaPhase", 0.0f);
    // With alpha at most 255, the pulse stays within -255..510.
    alphaAmplitude = std::clamp(iniGetFloat(file, section, "AlphaAmplitude", 0.0f),
                                -static_cast<float>(kAlphaMax), static_cast<float>(kAlphaMax));
    // The phase covers one full turn from its start, so the sine ends where it began and the loop
    // shows no jump.
    alphaPhase.Setup(Core::LimitSignedTime(iniGetInt(file, section, "AlphaPeriod", 0)),
                     alphaPhaseStart,
                     alphaPhaseStart + kTurn);
    alphaPhase.Restart();
    left = Core::LimitCoord(iniGetInt(file, section, "left", 0));
    top = Core::LimitCoord(iniGetInt(file, section, "top", 0));
    right = Core::LimitCoord(iniGetInt(file, section, "right", 0));
    bottom = Core::LimitCoord(iniGetInt(file, section, "bottom", 0));
    SetIniName("data/menu/menu_water.ini");
}

int UICaustic::Update(int ms)
{
    timeShown += ms;
    driftX.Update(ms);
    driftY.Update(ms);
    alphaPhase.Update(ms);
    return UIWnd::Update(ms);
}

int UICaustic::Draw()
{
    const int result = UIWnd::Draw();
    if (!sprite)
        return result;
    const int32_t w = sprite->GetWidth();
    const int32_t h = sprite->GetHeight();
    // The tile range divides by both sizes.
    if (w <= 0 || h <= 0)
        return result;
    const float pulse = std::sin(alphaPhase.current) * alphaAmplitude + static_cast<float>(alpha);
    // The pulse may leave the byte range and is cut flat there: alpha 100 with amplitude 200
    // swings from -100 to 300 and shows 0 to 255.
    const int32_t shown = std::clamp(static_cast<int32_t>(pulse), 0, 255);
    if (shown == 0)
        return result; // added at alpha 0: no pixel changes
    const uint32_t colour = static_cast<uint32_t>(shown) << 24; // black at that alpha
    const float ox = static_cast<float>(w) * driftX.current;
    const float oy = static_cast<float>(h) * driftY.current;
    int32_t i0 = 0, i1 = 0, j0 = 0, j1 = 0;
    uiCausticTileRange(left, right, w, &i0, &i1);
    uiCausticTileRange(top, bottom, h, &j0, &j1);
    const sRenderState state(2, 4, 1, GR_BLEND_ADD_ALPHA);
    const float tileW = static_cast<float>(w), tileH = static_cast<float>(h);
    for (int32_t i = i0; i < i1; ++i)
        for (int32_t j = j0; j < j1; ++j) {
            // The rectangle just selects tile indices; positions count from the window's corner.
            const float tileX = static_cast<float>(m_x) - ox + static_cast<float>(w * i);
            const float tileY = static_cast<float>(m_y) - oy + static_cast<float>(h * j);
            if (grRectOffClip(tileX, tileY, tileX + tileW, tileY + tileH))
                continue; // adds no pixel
            grDrawSpriteF(state, tileX, tileY, tileW, tileH, sprite, 0, 0, w, h, colour, 0);
        }
    return result;
}

} // namespace Menu
