// Fx::cDarkness (type fx, sub-type darkness): a swarm of up to 100 dark creatures, each drawn
// with one of the object's direction animations, that circle in a ring between two radii
// around the object and flee from the point that GameEvent::AquamanMoved moves. Game-loop thread
// only.
#pragma once

#include "game/map/cObject.h"

#include <cstdint>

namespace Fx {

constexpr int kDarknessCreatures = 100;

// Direction slots of a velocity: 0 sideways, 1 down, 2 up, 3 diagonally up, 4 diagonally down.
int32_t fxDarknessSlot(float vx, float vy);

class cDarkness : public Map::cObject {
public:
    struct sCreature {
        float scale = 0.0f; // negative while the creature faces left
        float scaleOffset = 0.0f;
        float x = 0.0f; // map coordinates
        float y = 0.0f;
        float vx = 0.0f; // pixels per 10 ms
        float vy = 0.0f;
        bool turning = false;
        int32_t slot = 0;
    };

    cDarkness(); // not clickable

    // GameEvent::AquamanMoved (after the base's events) moves the point the creatures flee from.
    void OnEvent(const Game::cEvent& event) override;
    // The level keys `amount` (clamped to 0..100), `radius`, `radiusinner`, `minspeed`,
    // `maxspeed`, each 0 when missing; then the creatures are placed anew.
    bool LoadFromIni(const char* file, const char* section) override;
    // The creatures move, turn back into the ring and flee from the event's point.
    bool UpdateAnimation(int dt) override;
    bool Update(int dt) override; // the base's timers; always false
    void Draw(const Map::sDrawContext* context) override;
    bool OnClick(bool byPlayer) override; // false
    void RegisterInLists(Game::cEventRegistry* registry) override;  // GameEvent::AquamanMoved
    void OnMouseMove(gPoint point) override;                        // nothing

    // Every record from the logged game stream: around the ring for the creatures in use, at
    // random angles for the rest.
    void PlaceCreatures();

    int32_t elapsed = 0;
    int32_t amount = 10;
    int32_t radius = 100;
    int32_t radiusInner = 40;
    gPoint target{0, 0};
    float minSpeed = 0.4f;
    float maxSpeed = 0.7f;
    sCreature creatures[kDarknessCreatures];

private:
    // The velocity drawn for a creature turning back into the ring (outwards with a positive
    // sign, inwards with a negative one).
    void Turn(sCreature& creature, float sign);
};

} // namespace Fx
