// Map::cCatapult: an enemy catapult that throws a burning shot at a fixed target point every few
// seconds. Workers set a bomb at it (a one-second take); two seconds later it explodes and
// leaves the map. A bonus that stays on the map after its take. Game-loop thread only.
#pragma once

#include "core/util/cTimer.h"
#include "engine/base/gPoint.h"
#include "game/objects/bonuses/cBonus.h"

#include <cstdint>

namespace Map {

namespace ShotState {
enum : int { Idle = 0, Throwing = 1 };
}

constexpr int32_t kCatapultIdleMs = 7000;
constexpr int32_t kCatapultFlightMs = 2000;
constexpr int32_t kCatapultFuseMs = 2000;
constexpr int32_t kCatapultBombMs = 1000;
constexpr float kCatapultArcHeight = 150.0f;

class cCatapult : public cBonus {
public:
    cCatapult();

    bool LoadFromIni(const char* file, const char* section) override; // and targetX, targetY
    // The subject's effects and fade, the object's step; the flying shot's animation.
    bool UpdateAnimation(int dt) override;
    // The fuse lit at the take's end and its explosion; the bonus's update; the throws and the
    // shot's landing.
    bool Update(int dt) override;
    void Draw(const sDrawContext* context) override; // and the flying shot with its trail
    void OnLevelLoaded() override;                   // idle; the trail "ExplosiveFire"
    void CancelOperation() override;
    bool OnWorkerArrived(int32_t personId) override; // closed; the bomb's sound and smoke
    // A player's order it can pay: the 1000 ms bomb with work order (3, 28, 2), Started.
    StartAnswer TryStartOperation(bool byPlayer) override;
    bool StartOperation(int kind) override;
    bool IsRemovedWhenTaken() override; // false

    // 0: slot 0 and 7000 ms; 1: the throw sound, the arc, the trail, slot 1 for its length and
    // the 2000 ms flight.
    virtual void SetShotState(int state);

    // The shot's map point at t (0..1 of the flight) and its scale there.
    gPointF ShotPoint(float t) const;
    static float ShotScale(float t);

    int32_t shotState = ShotState::Idle;
    Core::cTimer shotTimer;
    gPointF control;
    Core::cTimer flightTimer;
    bool inFlight = false;
    int32_t targetX = 0;
    int32_t targetY = 0;
    Core::cTimer explosionTimer;
};

} // namespace Map
