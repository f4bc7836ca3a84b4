// Map::cDragon (level type "dragon"): the dragon under the dome. State 0 under the dome, 1 free
// (GameEvent::DomeOpened); in both it idles (slot 1 once, then slot 0 for 15 s) and only shows its
// hint. GameEvent::WaterBrotherCast starts its fight: clickable, state 2, sound 1, slot 2 held 500
// ms later; the player orders a crew (OperationKind::Repair, one worker per support point); their
// last arrival closes it (state 3, sound 0, GameEvent::DrivenAway) and 580 ms later it takes slot 3
// held, spawns "DragonDead" and posts 217. Game-loop thread only.
#pragma once

#include "core/anim/cObjectSounds.h"
#include "core/util/cTimer.h"
#include "game/map/cSubjectObject.h"

#include <cstdint>

namespace Map {

// States of the dragon.
enum : int32_t {
    DRAGON_UNDER_DOME = 0,
    DRAGON_FREE = 1,
    DRAGON_FIGHTING = 2,
    DRAGON_DEFEATED = 3,
};

// Animation slots of the dragon.
enum : int {
    DRAGON_SLOT_IDLE = 0,
    DRAGON_SLOT_ACTION = 1, // played once
    DRAGON_SLOT_FIGHT = 2,  // held on its last frame
    DRAGON_SLOT_DEAD = 3,   // held on its last frame
};

constexpr int32_t kDragonCrew = 3;
constexpr int32_t kDragonIdleMs = 15000;
constexpr int32_t kDragonFightDelayMs = 500;
constexpr int32_t kDragonDeathDelayMs = 580;

class cDragon : public cSubjectObject {
public:
    cDragon(); // a crew of three, all owned; the stage timer at 1 ms, running

    // ---- Overrides ----------------------------------------------------------------------------
    void OnEvent(const Game::cEvent& event) override; // the subject's; 216 frees it, 213 fights
    bool LoadFromIni(const char* file, const char* section) override; // + the "Dragon" sounds
    // The object's, the worker kind, as many workers as support points, all owned.
    void OnLevelLoaded() override;
    bool Update(int dt) override; // the sounds, the stage timer, the subject's update
    void RegisterInLists(Game::cEventRegistry* registry) override; // the subject's, 213, 216
    void GetChildScriptIni(char* out, int size) override;          // "data/obstacles/icons.ini"
    bool IsOperable() override;                                    // states 2 and 3
    // The workers controller's answer and a path from the first Worker's home to every
    // support point.
    bool IsReachable(bool fromHome, bool freeOnly) override;
    const char* GetHint() override; // by state: under the dome, free, else null
    void GetHintKeys(const char** title, const char** spend, const char** get) override;
    // True in states 0 and 1; else the crew's cost.
    bool GetOperationCost(Game::cResources* gain, Game::cResources* cost,
                          Game::cResources* third) override;
    // The crew's last arrival: state 3, closed, sound 0, GameEvent::DrivenAway.
    bool OnWorkerArrived(int32_t personId) override;
    bool OnOperationComplete() override; // the subject's; true
    // Allowed in states 0 and 1; in the fight the crew's order (OperationKind::Repair), Refused
    // when unpaid.
    StartAnswer TryStartOperation(bool byPlayer) override;

    // ---- Data, in order -----------------------------------------------------------------------
    int32_t state = DRAGON_UNDER_DOME;
    Core::cTimer stageTimer;
    Core::cObjectSounds soundSet;

private:
    void Idle(); // one step of the idle cycle
    void Die();  // the dead pose, "DragonDead" and GameEvent::DragonDefeated
};

} // namespace Map
