// Map::cMovingCreature: an ambient animal that lives in a rectangle around its home point (a
// deer, a hare...). At each decision it idles (slot 0), acts (slot 1) or walks to a random point
// of its area with the walking slot of the direction (2 up, 3 up-right, 4 right, 5 down-right,
// 6 down; the left-hand directions mirrored), as activityFactor's equally likely choices say.
// Decisions and steps go on after the level's end. Slot 9, once ended, hides it. Not clickable,
// no operations, no events. Game-loop thread only.
#pragma once

#include "core/util/cTimer.h"
#include "game/map/cObject.h"

#include <cstdint>

namespace Map {

// Animation slots of the wandering creatures.
enum : int {
    MOVING_SLOT_IDLE = 0,
    MOVING_SLOT_ACTION = 1,
    MOVING_SLOT_UP = 2,
    MOVING_SLOT_UP_RIGHT = 3,
    MOVING_SLOT_RIGHT = 4,
    MOVING_SLOT_DOWN_RIGHT = 5,
    MOVING_SLOT_DOWN = 6,
    MOVING_SLOT_HIDE = 9, // ended: the creature hides itself
};

constexpr float kMovingDefaultSpeed = 30.0f; // px/s, for speed 0
constexpr int kMovingDeadZone = 10;          // px on each axis of the direction choice

class cMovingCreature : public cObject {
public:
    cMovingCreature() = default;

    // ---- Overrides ----------------------------------------------------------------------------
    bool Load(Core::cBinaryStream& stream) override; // the object's, then LoadCreatureState
    bool LoadFromIni(const char* file, const char* section) override; // and LoadCreatureFromIni
    void SetPositionInt(gPoint point) override; // the point becomes home too
    // The object's step, then the decision timer: at its end the next phase (Decide); between
    // decisions the walk step, kept in the area.
    bool UpdateAnimation(int dt) override;
    // Slot 9 ended hides the creature; then the object's update.
    bool Update(int dt) override;
    void Draw(const sDrawContext* context) override; // unless hidden: scaled, full alpha
    // Home = position, scale 0 -> 1, speed 0 -> 30, an idle period drawn, slot 0 from its start.
    void OnLevelLoaded() override;
    void Save(Core::cBinaryStream& stream) override;
    void SaveToIni(const char* file) override; // the ten keys into the object's section
    // The object's debug drawing; with the bound box shown, the wander area in blue.
    void DrawDebug(const sDrawContext* context) override;

    // ---- Virtual operations added, in slot order ----------------------------------------------
    // The ten values of the keys: arealXS, arealYS, the four periods, activityFactor (int32),
    // flipX (int32), scale, speed (floats).
    virtual void LoadCreatureState(Core::cBinaryStream& stream);
    virtual void LoadCreatureFromIni(const char* file, const char* section);
    virtual void SaveCreatureState(Core::cBinaryStream& stream);
    virtual void SaveCreatureToIni(const char* file, const char* section);
    // The walking slot towards the point (the table of directions, a 10-pixel dead zone on each
    // axis); sets flipX for the left-hand directions.
    virtual int GetDirectionTo(gPointF target);
    // A random point of the area: y drawn first, then x (game stream).
    virtual gPointF PickRandomPoint();
    virtual void PlayAnimation(int slot); // SetAnimation from the start

    // ---- Data, in order (flipX and scale are the object's) ------------------------------------
    int32_t arealXS = 0; // half width of the area around home
    int32_t arealYS = 0;
    int32_t idlePeriodMin = 0;
    int32_t idlePeriodMax = 0;
    int32_t actionPeriodMin = 0;
    int32_t actionPeriodMax = 0;
    int32_t activityFactor = 0; // choices per decision: 0 idle, 1 action, 2 and more walk
    float speed = 0.0f;         // px/s
    Core::cTimer decisionTimer;
    int32_t activity = 0;
    float velocityX = 0.0f; // px/s
    float velocityY = 0.0f;
    float homeX = 0.0f;
    float homeY = 0.0f;
    bool keepInArea = true;
    int32_t baseAnimation = 0;

protected:
    void SetHome(); // home = position, the defaults of scale and speed
    // The walk (or flight) to target with the slot: its duration whole loops of the slot's
    // animation, the velocity, the decision timer's period.
    void StartWalk(gPointF target, int slot);
    void StepInArea(int dt); // moved by the velocity, clamped to the area
    void RestartDecision(int32_t period);

private:
    void Decide(); // one decision (the activity draw, then the phase)
};

} // namespace Map
