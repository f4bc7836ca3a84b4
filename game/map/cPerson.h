// Map::cPerson: a worker or hero on the map, a closed subject that starts hidden. This class
// holds the person's fields and what the operation record and the workers controller ask of a
// person, as state changes only: a walk stores its path, target and state and does not move;
// arrival (ResetAction) posts event 63. Walking, animations, sounds, effects, cargo delivery
// and the bonus reactions are not here yet.
// Game-loop thread only.
#pragma once

#include "core/anim/cObjectSounds.h"
#include "core/util/cTimer.h"
#include "game/map/cSubjectObject.h"
#include "game/map/pathTypes.h"
#include "game/rules/cResources.h"

#include <cstdint>

namespace Map {

// Person states.
namespace PersonState {
enum : int {
    Free,                // 0
    Idle,                // 1 resting or waiting
    Walking,             // 2
    WalkingHome,         // 3
    Working,             // 4
    Unused,              // 5
    Released,            // 6 lingering after work
    EnteringBarn,        // 7
    WaitingForCoWorkers, // 8
    Tavern,              // 9
    Held,                // 10
};
}

class cPerson : public cSubjectObject {
public:
    cPerson(); // closed and hidden
    ~cPerson() override;

    // Slots of the map object and the subject kept as they are; the time of the release runs out
    // in Update.
    bool Update(int dt) override;

    // ---- Virtual operations added, in slot order ----------------------------------------------
    virtual void SetKind(int32_t kindId);
    // Stores the path and the target; walk speed factor 1.0; a non-zero speed becomes the
    // person's; state 3 going home, else 2.
    virtual void WalkTo(const cPath& points, int32_t targetId, bool goingHome, float walkSpeed);
    // State 4; a direction other than 8 is taken; walk speed factor 2.0 under the
    // fast-operations bonus, else 1.0.
    virtual void StartWork(int operationKind, int32_t durationMs, int direction);

    // ---- Non-virtual operations ---------------------------------------------------------------
    // State 0; event 63 (objectId, objectId2 target, typeId kind, resourceKind and amount of the
    // cargo).
    void ResetAction();
    void SetAction(int newAction);
    // State 1, action 4 (mode 1), 5 (other modes) or drawn (mode 0); shown; the cargo emptied.
    void GoIdle(int32_t ms, int mode);
    // State 6 and action 1, facing down, until the release timer of ms ends (state 0).
    void Release(int32_t ms);
    // State 8, walk speed factor 1.0, action 0 when standing, else 1.
    void WaitForCoWorkers(bool stand);
    // State 9, action 34, shown, the cargo emptied.
    void TavernTransform();
    Game::cResourcePair GetCargo() const { return cargo; }
    void SetBagEffect(int32_t bag) { bagKind = bag; }

    // ---- Data, in order -----------------------------------------------------------------------
    int32_t state = PersonState::Free;
    int32_t homeId = -1;
    int32_t kind = 0; // kind name id
    int32_t action = 1;
    int32_t rememberedAction = 1;
    bool atHome = false;
    Core::cTimer comeOutTimer;
    bool mayBeRedirected = true;
    Core::cTimer idleTimer;
    Core::cTimer barnTimer;
    Core::cTimer releaseTimer;
    Core::cTimer appearanceTimer; // the first appearance: the person is not drawn while it runs
    Core::cTimer arrivalTimer;    // 100 ms after an operation ends
    Core::cTimer spareTimer;
    Core::cTimer tavernTimer;
    Core::cTimer sleepTimer;
    int32_t direction = 4;
    cPath path;
    int32_t walkedDistance = 0;
    float speed = 0.0f; // pixels per ms
    int32_t target = -1;
    float speedScale = 1.0f;
    int32_t ladderAnchorX = 0;
    int32_t ladderAnchorY = 0;
    bool ladderGoingUp = false;
    int32_t ladderDirection = 2;
    bool climbing = false;
    bool onPortal = false;
    bool onRope = false;
    Core::cTimer ropeTimer;
    int32_t ropeId = -1;
    bool onTeleporter = false;
    Core::cTimer teleportTimer;
    int32_t teleporterId = -1;
    bool inWindHole = false;
    bool caught = false;
    Game::cResourcePair cargo;
    int32_t bagKind = 0; // object type name id; 0 none
    Core::cObjectSounds gatherSounds;
    Core::cObjectSounds voiceSounds;
    Core::cTimer actionTimer;
    bool idleVariation = false;
    int32_t moreResources = 0;
    int32_t orderVoiceCounter = 0;
    bool fastOperations = false;
    float walkSpeedFactor = 1.0f;
    bool carried = false;
};

} // namespace Map
