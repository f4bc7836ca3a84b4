// Menu::UICaustic ("fxcaustic"): a tiled light pattern over the menu water. The tile drifts
// along "causticDir" one tile per "causticPeriod" ms and its alpha pulses along a sine; it is
// drawn additively over the rectangle "left", "top", "right", "bottom".
#pragma once

#include "core/util/cTimedValue.h"
#include "engine/ui/UIWnd.h"

#include <cstdint>

class CBaseSprite;

namespace Menu {

class UICaustic : public UIWnd {
public:
    ~UICaustic() override; // the sprite released

    // The window; "sprite"; the drift; the alpha pulse ("alpha", "AlphaPhase", "AlphaPeriod",
    // "AlphaAmplitude"; alpha held in 0..255, the amplitude in -255..255); the rectangle; the
    // INI name "data/menu/menu_water.ini".
    void Load(const char* file, const char* section) override;
    int Update(int ms) override; // the time shown, the three loops, then the base
    // The base, then the tiles: alpha = sin(phase) x amplitude + alpha (0..255), black corners,
    // additive. Tiles wholly off the clip, and every tile at alpha 0, are left out (no pixel).
    int Draw() override;

    CBaseSprite* sprite = nullptr;
    float causticDir = 0.0f; // radians
    int32_t timeShown = 0;   // ms
    int32_t causticPeriod = 10000;
    Core::cTimedValue driftX; // 0..1 of a tile, looping
    Core::cTimedValue driftY;
    Core::cTimedValue alphaPhase; // radians, looping
    float alphaAmplitude = 0.0f;
    float alphaPhaseStart = 0.0f;
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    int32_t alpha = 0;
};

// Tiles over the span from low to high for tiles of size: the first index (low / size) and one
// past the last (high / size, + 1 when high is not a multiple of size, + 2).
void uiCausticTileRange(int32_t low, int32_t high, int32_t size, int32_t* first, int32_t* end);

} // namespace Menu
