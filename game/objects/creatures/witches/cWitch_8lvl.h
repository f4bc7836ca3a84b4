// Map::cWitch_8lvl (level type "Witch_8lvl"): the witch of level 8 glides in for 3000 ms,
// laughs, casts two fireballs at fixed points and flies away, speeding up, for 3000 ms before
// she leaves the map. 3000 ms after each cast begins its hit names four of the level's fires
// (GameEvent::WitchCasts each) and shows the area spell at the latest target. She moves by a drift
// vector shared by every level-8 witch, once per update whatever its length. Not clickable.
// Game-loop thread only.
#pragma once

#include "core/anim/cObjectSounds.h"
#include "core/util/cTimer.h"
#include "engine/base/gPoint.h"
#include "game/map/cObject.h"

#include <cstdint>

namespace FxManager {
class cSimplePyro;
class cBezierPyro;
} // namespace FxManager

namespace Map {

// The level-8 witch's states, in the order she runs them: GlidingIn, Laughing, FirstCast,
// SecondCast, Leaving.
enum class Witch8State : int32_t {
    GlidingIn = 0,
    FirstCast = 1,
    Laughing = 2,
    SecondCast = 3,
    Leaving = 4, // she flies away, then is removed
};

// Animation slots of the level-8 witch.
enum : int {
    WITCH8_SLOT_MOVE = 0,
    WITCH8_SLOT_CAST1 = 1,
    WITCH8_SLOT_CAST2 = 2,
    WITCH8_SLOT_LAUGH = 3,
};

constexpr int32_t kWitch8FlightMs = 3000; // gliding in, flying away
constexpr int32_t kWitch8BallDelayMs = 1000;
constexpr int32_t kWitch8HitMs = 2000; // after the ball's launch
constexpr float kWitch8DriftStart = 10.0f;
constexpr float kWitch8DriftSlowdown = 0.97f;
constexpr float kWitch8DriftSpeedup = 0.1f;
constexpr float kWitch8CastStep1 = 0.2f;
constexpr float kWitch8CastStep2 = 0.5f;
constexpr gPointF kWitch8Target1{590.0f, 639.0f};
constexpr gPointF kWitch8Target2{688.0f, 534.0f};

class cWitch_8lvl : public cObject {
public:
    cWitch_8lvl();           // slots and effects; unclickable
    ~cWitch_8lvl() override; // the effects

    // The drift vector every level-8 witch moves by.
    static gPointF drift;

    // ---- Overrides ----------------------------------------------------------------------------
    bool LoadFromIni(const char* file, const char* section) override; // base keys, the sounds
    void OnLevelLoaded() override; // gliding in: 3000 ms, the trail, slot 0, the drift reset
    bool Update(int dt) override;  // effects, hits, casts, states, movement (see the .cpp)
    // Unless hidden: the trail at her, the current slot, the area spell and both balls.
    void Draw(const sDrawContext* context) override;

    // ---- Data, in order -----------------------------------------------------------------------
    Witch8State state = Witch8State::GlidingIn;
    Core::cTimer stateTimer;
    Core::cTimer hitTimer1;
    Core::cTimer hitTimer2;
    Core::cTimer castTimer;
    FxManager::cSimplePyro* areaSpell = nullptr;
    FxManager::cBezierPyro* ball1 = nullptr;
    FxManager::cBezierPyro* ball2 = nullptr;
    FxManager::cSimplePyro* trail = nullptr;
    gPointF target;
    Core::cObjectSounds sounds;

private:
    void Hit(const int (&fires)[4]);
    void Cast();
    void NextState();
    void Move();
};

} // namespace Map
