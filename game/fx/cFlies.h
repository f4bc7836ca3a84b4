// Fx::cFlies (type fx, sub-type flies): up to 20 flies jittering inside the object's bound box,
// pushed away from the mouse when it moves over the object. Game-loop thread only.
#pragma once

#include "game/map/cObject.h"

#include <cstdint>

namespace Fx {

constexpr int kFlyRecords = 20;

class cFlies : public Map::cObject {
public:
    struct sFly {
        float x = 0.0f; // offset from the object's position
        float y = 0.0f;
    };

    cFlies(); // clickable

    // The level keys `amount` (clamped to 0..20) and the colour (iniGetColor); then the flies
    // are placed anew.
    bool LoadFromIni(const char* file, const char* section) override;
    // The base step; every fly jitters by up to a pixel each way (silent stream), kept in the box.
    bool UpdateAnimation(int dt) override;
    // The push fades (x 0.7) and moves the flies in use away from the mouse; always false.
    bool Update(int dt) override;
    // Each fly in use: animation slot 0 in the colour, added, or a 2 x 2 square without a sprite.
    void Draw(const Map::sDrawContext* context) override;
    bool OnClick(bool byPlayer) override; // false
    void OnMouseMove(gPoint point) override; // push strength 1 from the mouse point

    // Every record at a random point of the bound box (silent stream).
    void PlaceFlies();

    int32_t elapsed = 0;
    int32_t amount = 0;
    uint32_t colour = 0; // ARGB
    float scareStrength = 0.0f;
    gPoint scarePoint{0, 0};
    sFly flies[kFlyRecords];

private:
    void Clamp(sFly& fly) const;
};

} // namespace Fx
