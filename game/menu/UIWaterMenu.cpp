// The menu water.
#include "game/menu/UIWaterMenu.h"

#include "core/util/gameScreen.h"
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

// Draws an animated water background: one still picture with three tiled light layers added over
// it. Load reads the sprites and sets up each layer's timers from a fixed table, Update advances
// the timers, and Draw derives tile offsets and brightness from their current values. Draw changes
// no state, so the speed of the motion depends only on the milliseconds given to Update.
constexpr int32_t kWaterDriftPeriod = 60000;
constexpr int32_t kWaterPhasePeriod = 3000;
constexpr int32_t kWaterSpanX = 3000; // the columns cover this width

struct sWaterLayerSpec {
    const char* key;
    float angle; // radians
    int32_t base;
    float amplitude;
    bool pulses;
    float phaseFrom, phaseTo;
};

// The pulsing phases each span a full turn (7.853975 - 1.570795 = 6.28318), so the sine has no
// jump when they loop. They start half a turn apart: Caustic2 at its brightest, sin = 1, and
// Caustic3 at its dimmest, sin = -1. A changed range must keep the full turn.
constexpr sWaterLayerSpec kWaterLayerSpecs[UIWaterMenu::kLayers] = {
    {"Caustic1", 4.712389f, 70, 0.0f, false, 0.0f, 0.0f},
    {"Caustic2", 5.497787f, 35, 15.0f, true, 1.570795f, 7.853975f},
    {"Caustic3", 3.926991f, 35, 15.0f, true, 4.712385f, 10.995565f},
};

// The sprite a key names, or null for an empty key.
CBaseSprite* waterLoadSprite(const char* file, const char* section, const char* key)
{
    const char* name = iniGetString(file, section, key, "");
    return name && name[0] ? grLoadSpriteResource(name) : nullptr;
}

// Rounds up for positive values: 3000 / 512 is 5 with a remainder, giving 6. The divisor must not
// be zero; Draw skips empty sprites before calling.
int32_t waterCeilDiv(int32_t a, int32_t b)
{
    return a / b + (a % b != 0 ? 1 : 0);
}

} // namespace

// With base 35 and amplitude 15 the alpha swings between about 20 and 50. An amplitude of 0 gives
// the base whatever the phase, which is how the steady layer stays at 70.
int32_t uiWaterLayerAlpha(float phase, float amplitude, int32_t base)
{
    const float value = std::sin(phase) * amplitude + static_cast<float>(base);
    return std::clamp(static_cast<int32_t>(value), 0, 255);
}

UIWaterMenu::~UIWaterMenu()
{
    grReleaseSprite(water);
    for (sLayer& layer : layers)
        grReleaseSprite(layer.sprite);
}

void UIWaterMenu::Load(const char* file, const char* section)
{
    LoadFromIni(file, section, false);
    // The old sprite is released before its pointer is overwritten, so loading the same window
    // again does not leak it.
    grReleaseSprite(water);
    water = waterLoadSprite(file, section, "Water");
    for (int k = 0; k < kLayers; ++k) {
        const sWaterLayerSpec& spec = kWaterLayerSpecs[k];
        sLayer& layer = layers[k];
        grReleaseSprite(layer.sprite);
        layer.sprite = waterLoadSprite(file, section, spec.key);
        // Fresh timers drop what an earlier load left. For the layer that does not pulse, the
        // phase below likewise stays unstarted.
        layer.sweepX = Core::cTimedValue();
        layer.sweepY = Core::cTimedValue();
        // The angle is split into its cosine for x and its sine for y, and both sweeps share one
        // period, so the layer moves in a straight line.
        Fx::fxSetupDrift(layer.sweepX, kWaterDriftPeriod, std::cos(spec.angle));
        Fx::fxSetupDrift(layer.sweepY, kWaterDriftPeriod, std::sin(spec.angle));
        layer.base = spec.base;
        layer.amplitude = spec.amplitude;
        layer.phase = Core::cTimedValue();
        if (spec.pulses) {
            layer.phase.Setup(kWaterPhasePeriod, spec.phaseFrom, spec.phaseTo);
            layer.phase.Restart();
        }
    }
    SetIniName("data/menu/menu_water.ini");
}

int UIWaterMenu::Update(int ms)
{
    for (sLayer& layer : layers) {
        layer.sweepX.Update(ms);
        layer.sweepY.Update(ms);
        layer.phase.Update(ms);
    }
    return UIWnd::Update(ms);
}

int UIWaterMenu::Draw()
{
    const int result = UIWnd::Draw();
    const sRenderState state(2, 4, 1, GR_BLEND_ADD_ALPHA);
    const float x = static_cast<float>(m_x);
    const float y = static_cast<float>(m_y);
    if (water) {
        const int32_t w = water->GetWidth();
        const int32_t h = water->GetHeight();
        // Drawn once at its own size, not tiled or stretched, and before the layers so that their
        // light adds to it.
        grDrawSpriteF(state, x, y, static_cast<float>(w), static_cast<float>(h), water, 0, 0, w, h,
                      0xFF000000u, 0);
    }
    for (const sLayer& layer : layers) {
        CBaseSprite* sprite = layer.sprite;
        const int32_t w = sprite ? sprite->GetWidth() : 0;
        const int32_t h = sprite ? sprite->GetHeight() : 0;
        // Skips a layer without a picture and also keeps a zero size out of the divisions below.
        if (w <= 0 || h <= 0)
            continue;
        // The brightness sits in the top byte alone: alpha 70 gives 0x46000000.
        const uint32_t colour =
            static_cast<uint32_t>(uiWaterLayerAlpha(layer.phase.current, layer.amplitude, layer.base))
            << 24;
        // The sweep is a fraction of a tile: 0.25 of a 512 px tile is 128 px. A shift by a whole
        // tile looks the same as none, so the loop shows no jump.
        const float ox = static_cast<float>(w) * layer.sweepX.current;
        const float oy = static_cast<float>(h) * layer.sweepY.current;
        // The two extra tiles make up for the shift. A 512 px tile gives 6 + 2 = 8 columns, 4096
        // px, and 3584 px remain after a shift of one whole tile to the left, still more than
        // 3000.
        const int32_t columns = waterCeilDiv(kWaterSpanX, w) + 2;
        const int32_t rows = waterCeilDiv(gameScreenHeight(), h) + 2;
        const float tileW = static_cast<float>(w), tileH = static_cast<float>(h);
        for (int32_t i = 0; i < columns; ++i)
            for (int32_t j = 0; j < rows; ++j) {
                const float tileX = x - ox + static_cast<float>(w * i);
                const float tileY = y - oy + static_cast<float>(h * j);
                if (grRectOffClip(tileX, tileY, tileX + tileW, tileY + tileH))
                    continue; // adds no pixel
                grDrawSpriteF(state, tileX, tileY, tileW, tileH, sprite, 0, 0, w, h, colour, 0);
            }
    }
    return result;
}

} // namespace Menu
