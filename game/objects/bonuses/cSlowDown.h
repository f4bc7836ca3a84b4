// Map::cSlowDown (level type "catcher"): a patch of water weed. A worker walking into it may be
// caught at random (the walker asks TryCatchWorker on each entry into the trap's box); the
// caught worker is held until the player frees it with a number of clicks on the trap. The
// trap has no worker operation of its own. While one trap's catch timeout runs (balance key
// tCatchTimeout) no trap catches.
//
// Animation slots come in groups of four per pose (0 a worker walking empty, 1 a worker with a
// bag, 2 a warrior): 4 × pose + 0 catching, + 1 held, + 2 struggling, + 3 letting go. Effects:
// 0 "WaterGrass", 1 "BubblesCatcher". Game-loop thread only.
#pragma once

#include "core/util/cTimer.h"
#include "game/map/cSubjectObject.h"

#include <cstdint>

namespace Map {

class cPerson;

constexpr int kTrapDefaultChance = 10;
constexpr int kTrapDefaultClicks = 3;

// Trap states.
enum TrapState : int32_t {
    TRAP_IDLE = 0,
    TRAP_CATCHING = 1,
    TRAP_HOLDING = 2,
    TRAP_RELEASING = 3,
};

class cSlowDown : public cSubjectObject {
public:
    // ---- Overrides ----------------------------------------------------------------------------
    // The subject's keys, click (at least 1) and chance; the two effects made at the trap's
    // integer position; the idle timer's first period drawn.
    bool LoadFromIni(const char* file, const char* section) override;
    // Only clears the global catch flag.
    void OnLevelLoaded() override;
    // One click of the freeing while a worker is held; never starts anything (false).
    bool OnClick(bool byPlayer) override;
    // The struggle, state and catch-timeout timers, the idle timer, then the subject's.
    bool Update(int dt) override;
    // Idle: only the two effects; otherwise the subject draws the current slot.
    void Draw(const sDrawContext* context) override;

    // ---- Added operations ---------------------------------------------------------------------
    // Called by a walking person entering the trap: one draw of the game stream decides;
    // Exorcists, Ragnars and persons in "super_move" or "ragnar_run" are never caught.
    virtual void TryCatchWorker(cPerson* person);

    // The slot of the pose's group: 0 catching, 1 held, 2 struggling, 3 letting go.
    int PoseSlot(int offset) const { return 4 * pose + offset; }

    // ---- Data, in order -----------------------------------------------------------------------
    int32_t trapState = TRAP_IDLE;
    int32_t chance = kTrapDefaultChance;
    int32_t clicksNeeded = 0;
    int32_t clicks = kTrapDefaultClicks;
    int32_t heldWorkerId = -1;      // the caught person's id
    Core::cTimer stateTimer;        // the current trap animation's length
    Core::cTimer catchTimeoutTimer; // tCatchTimeout
    Core::cTimer struggleTimer;
    Core::cTimer idleTimer; // 6000 .. 15000 ms, drawn from the game stream
    int32_t pose = 0;

    // Set by a catch, cleared by the catch timeout and at level load: no trap catches meanwhile.
    static bool catchBlocked;

private:
    void RunStateTimer(); // for the current slot's length
};

} // namespace Map
