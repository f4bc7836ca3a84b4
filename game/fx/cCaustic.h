// Fx::cCaustic (type fx, sub-type caustic): a water-light animation tiled over the whole screen
// from its top-left corner, sliding along a direction one tile per period while its alpha
// pulses along a sine. Game-loop thread only.
#pragma once

#include "core/util/cTimedValue.h"
#include "game/map/cObject.h"

#include <cstdint>

namespace Fx {

constexpr int kCausticUnderwaterLayer = 90;

// Tiles across a screen side of screen pixels for tiles of tile pixels drawn at scale: the
// whole tiles plus 3 when the side is not a multiple of the tile, plus 2 otherwise; 0 for a
// tile without size.
int32_t fxCausticTileCount(int32_t screen, int32_t tile, float scale);

class cCaustic : public Map::cObject {
public:
    cCaustic(); // not clickable

    // The level keys `causticPeriod` (0 or missing: 10000), `causticDir`, `mmode`, `alpha`,
    // `AlphaPhase`, `AlphaPeriod`, `AlphaAmplitude`; then SetPeriod and the alpha phase.
    bool LoadFromIni(const char* file, const char* section) override;
    // Time adds up, the base step, the slides and the alpha phase loop.
    bool UpdateAnimation(int dt) override;
    // The current frame tiled over the screen (nothing for a frame without size).
    void Draw(const Map::sDrawContext* context) override;
    // The base's; layer 90 on the underwater levels when mmode is 1.
    void OnLevelLoaded() override;

    // The slides along causticDir: each axis whose share of the direction is not 0 runs over
    // |period / share| ms (backwards for a negative quotient); an axis whose length does not
    // fit 32 bits stays still.
    void SetPeriod(int32_t period);

    float causticDir = 0.0f; // radians
    int32_t elapsed = 0;
    int32_t causticPeriod = 100;
    int32_t mmode = 0;
    Core::cTimedValue slideX; // 0..1 of a tile width, looping
    Core::cTimedValue slideY; // 0..1 of a tile height, looping
    Core::cTimedValue alphaPhase;
    float alphaAmplitude = 0.0f;
    float alphaPhaseStart = 0.0f; // radians
    int32_t alpha = 255;

private:
    void SetupAlphaPhase(int32_t period);
};

} // namespace Fx
