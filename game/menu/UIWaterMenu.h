// Menu::UIWaterMenu ("caustic"): the water background of the menus. The picture `Water` at the
// window's place, then three tiled light layers (`Caustic1`..`Caustic3`) over it, each drifting
// one tile along its own direction per minute, layers 2 and 3 pulsing in brightness; all drawn
// additively with black corners. Layers without a picture are left out.
#pragma once

#include "core/util/cTimedValue.h"
#include "engine/ui/UIWnd.h"

#include <cstdint>

class CBaseSprite;

namespace Menu {

class UIWaterMenu : public UIWnd {
public:
    static constexpr int kLayers = 3;

    struct sLayer {
        CBaseSprite* sprite = nullptr;
        Core::cTimedValue sweepX; // the tile fraction drifted, looping
        Core::cTimedValue sweepY;
        Core::cTimedValue phase; // radians, looping; stopped for a steady layer
        float amplitude = 0.0f;
        int32_t base = 0; // alpha
    };

    ~UIWaterMenu() override; // the four sprites released

    // The window's keys; the sprites `Water`, `Caustic1`..`Caustic3`; the layers' sweeps and
    // phases; the INI name "data/menu/menu_water.ini".
    void Load(const char* file, const char* section) override;
    int Update(int ms) override; // the sweeps and phases (looping), then the base
    // The base, then the water at alpha 255 and the layers' tiles: columns while
    // i < ceil(3000 / w) + 2, rows while j < ceil(screen height / h) + 2; the tiles wholly off the
    // clip left out (no pixel).
    int Draw() override;

    CBaseSprite* water = nullptr;
    sLayer layers[kLayers];
};

// The alpha of a layer: sin(phase) x amplitude + base, truncated and clamped to 0..255.
int32_t uiWaterLayerAlpha(float phase, float amplitude, int32_t base);

} // namespace Menu
