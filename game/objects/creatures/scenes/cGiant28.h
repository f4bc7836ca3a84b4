// Map::cGiant28 (type "giant28"): the giants of the food. They idle (slots 0 and 1) until the
// food is ready (GameEvent::GiantFoodReady), then rise (slot 2 once), wait their turn (slot 5, 1500
// ms per index) and walk to their own work point of the object named "GiantFood1" (slots 6..13 by
// direction, the group moved with them). The first to arrive posts GameEvent::GiantsFight and waits
// (slot 5); the next one posts GameEvent::GiantsFight (the first steps onto the food: slot 3, then
// slot 4) and GameEvent::Giant28Step, shows the fight (slot 15) and leaves the map. Not clickable;
// no operation of their own. Game-loop thread only.
#pragma once

#include "core/util/cTimer.h"
#include "game/map/cSubjectObject.h"
#include "game/objects/creatures/wild/cCreatureWalker.h"

#include <cstdint>

namespace Map {

// Animation slots of the giants of level 28.
enum : int {
    GIANT28_SLOT_IDLE = 0,
    GIANT28_SLOT_IDLE_ALT = 1,
    GIANT28_SLOT_RISE = 2,    // played once and held
    GIANT28_SLOT_STEP_IN = 3, // walking; stepping onto the food
    GIANT28_SLOT_AT_FOOD = 4,
    GIANT28_SLOT_WAIT = 5,
    GIANT28_SLOT_WALK = 6, // 6 + direction 0..7
    GIANT28_SLOT_FIGHT = 15,
};

// Stages of a giant of level 28.
enum : int {
    GIANT28_IDLE = 0,
    GIANT28_RISING = 1,
    GIANT28_WAITING_TURN = 2,
    GIANT28_WALKING = 3,
    GIANT28_AT_FOOD_FIRST = 4,
    GIANT28_STEPPING_IN = 5,
    GIANT28_EATING = 6,
};

constexpr float kGiant28WalkSpeed = 0.165f; // pixels per ms
constexpr int32_t kGiant28TurnMs = 1500;    // the wait per giant index
constexpr const char* kGiant28FoodName = "GiantFood1";

class cGiant28 : public cSubjectObject {
public:
    cGiant28(); // not clickable; both timers stopped

    // ---- Overrides ----------------------------------------------------------------------------
    void RegisterInLists(Game::cEventRegistry* registry) override; // the subject's, 235, 237
    // The subject's; 235 a giant reached the food, 237 the food is ready.
    void OnEvent(const Game::cEvent& event) override;
    // The subject's keys; the level's giant counter back to 0.
    bool LoadFromIni(const char* file, const char* section) override;
    // The subject's; slot 0 with its idle timer; the next index of the level's counter.
    void OnLevelLoaded() override;
    // The idle switching, the stage delays, the walk; the subject's.
    bool Update(int dt) override;
    void SaveToIni(const char* file) override; // the subject's, then the child list

    // ---- Data, in order -----------------------------------------------------------------------
    int32_t stage = GIANT28_IDLE;
    Core::cTimer idleTimer;
    Core::cTimer stageTimer;
    cCreatureWalker walker{kGiant28WalkSpeed, GIANT28_SLOT_WALK, WalkerMode::Switch, true};
    int32_t giantIndex = 0;
    bool foodReached = false;

private:
    void OnStageTimer();
    void FindWayToFood(); // stage 2's end: the walk when a path exists
    void Arrive();        // the path's end
};

} // namespace Map
