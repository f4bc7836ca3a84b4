// Map::cPerson: a worker or hero on the map, a closed subject that starts hidden. It walks paths
// at a speed set by its kind, action and the links it crosses (ladders, ropes, teleporters,
// eagle portals, wind holes, catchers), with an eight-direction animation per action; beside
// walking it works, idles, rests, waits, sleeps (the Dragon), delivers its cargo and bags at the
// end of a walk and reacts to the speed, more-resources and fast-operations bonuses.
//
// Files: cPerson.cpp (life and update), cPerson_walk.cpp (walking), cPerson_links.cpp (the path
// links), cPerson_anim.cpp (kind, keys, animations), cPerson_draw.cpp (drawing and the running
// trail), cPerson_state.cpp (states and their timers), cPerson_work.cpp (work, arrival, cargo,
// bags, order voice, bonus events).
// Game-loop thread only.
#pragma once

#include "core/anim/cObjectSounds.h"
#include "core/util/cTimer.h"
#include "game/map/cDirectionalAnimation.h"
#include "game/map/cPathFollower.h"
#include "game/map/cSubjectObject.h"
#include "game/map/pathTypes.h"
#include "game/map/personTables.h"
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
    cPerson(); // closed and hidden, at the level's current worker speed
    ~cPerson() override;

    // The link timers, the walk (states 2 and 3), then the states' update (UpdateStates).
    bool Update(int dt) override;

    // ---- Walking overrides (cPerson_anim.cpp, cPerson_draw.cpp) -------------------------------
    // The gather sound set from the section of "data/person/sounds.ini" named by GatherSoundKey,
    // then the subject's keys.
    bool LoadFromIni(const char* file, const char* section) override;
    // "<action>_anim<d>" for actions 1 to 40 and directions 0 to 7 (empty and "null" skipped;
    // unknown names change nothing), then the current action's animation at phase 0.
    bool LoadAnimationsFromIni(const char* file, const char* section) override;
    // The drawn player advances (walking actions paced by speed / base speed × speed scale);
    // effect 0, effect 1 for actions 0 and 3, the small trail, the disappear fade.
    bool UpdateAnimation(int dt) override;
    bool UpdateAfterLevelEnd(int dt) override; // UpdateAnimation, then Update
    void Draw(const sDrawContext* context) override;
    // The subject's, the speed from the level's current speed, the running trail made and
    // started.
    void OnLevelLoaded() override;

    // ---- Virtual operations added, in slot order ----------------------------------------------
    // The kind id; the voice set from the section of "data/person/sounds.ini" for the kinds
    // Exorcist, Warrior, Cracksman, Aquaman, Ragnar and Dragon, "Worker" for the others (whose
    // order-voice counter starts at 1).
    virtual void SetKind(int32_t kindId);
    // Starts a walk along the points to the target (cPerson_walk.cpp): walk speed factor 1.0, a
    // non-zero speed becomes the person's, state 3 going home else 2, the follower started at
    // the effective speed, the first segment entered, GameEvent::PersonStartsWalk (objectId, typeId
    // kind, param0 going home).
    virtual void WalkTo(const cPath& points, int32_t targetId, bool goingHome, float walkSpeed);
    // State 4; direction 8 faces the target, another is taken; walk speed factor 2.0 under the
    // fast-operations bonus, else 1.0; the action's animation from its start; the gather sound
    // for the duration when gathering (actions 8 and 28).
    virtual void StartWork(int operationKind, int32_t durationMs, int direction);

    // ---- States, work and cargo (cPerson_state.cpp, cPerson_work.cpp) ------------------------
    // The subject's handling, then the bonuses: 142/143 speed, 150/151 more resources, 152/153
    // fast operations.
    void OnEvent(const Game::cEvent& event) override;
    // The subject's seven events, then 142, 143, 150 and 151.
    void RegisterInLists(Game::cEventRegistry* registry) override;

    // The end of a walk: state 0 (at home and hidden after a walk home to the home object); a
    // Dragon goes to sleep (action 35), others take action 0 with the 100 ms after-work timer.
    // With a registry: the cargo (plus the more-resources flag) into the store with
    // GameEvent::CargoDelivered, the bag's event, cargo and bag emptied, GameEvent::PersonArrived
    // (objectId, objectId2 target, typeId kind, resourceKind and amount of the cargo before
    // delivery). Effect 0 stops.
    void ResetAction();
    // Action 1 runs a random 0..7000 ms spell of "stay" on the action timer; the walking actions
    // start effect 0 under the speed bonus (never for a Ragnar), stop it otherwise, and leave a
    // climbing person's action alone.
    void SetAction(int newAction);
    // Nothing on level 44 of the current mode. State 1, action 4 (mode 1), 5 (other modes) or
    // drawn (mode 0), a random phase, shown; the idle timer for ms above 0; the cargo emptied.
    void GoIdle(int32_t ms, int mode);
    // State 6, action 1, facing down, until the release timer of ms ends (state 0).
    void Release(int32_t ms);
    // State 8, walk speed factor 1.0, action 0 when standing, else 1, facing the target.
    void WaitForCoWorkers(bool stand);
    // State 9 for 1000 ms: the sound "TavernUndrink", the effect "TavernTransform" one layer
    // up, action 34 at a random phase, shown; the cargo paid into the store, then emptied.
    void TavernTransform();
    // State 7, action 11, shown; GameEvent::BarnEntranceOver (objectId) when the 2000 ms barn timer
    // ends.
    void EnterFromBarn();
    // The come-out timer restarts (2000 ms); unless silent, GameEvent::PersonCameOut with the kind
    // id.
    void ComeOut(bool silent);
    // A catcher holds the person: state 10, action 0, the action remembered.
    void Hold();
    // State 2 with the remembered action.
    void ResumeWalk();
    // The bag kind; a carried item's kind replaces effect 1 by its bag effect.
    void SetBagEffect(int32_t bag);
    Game::cResourcePair GetCargo() const { return cargo; }
    // With the profile's voices on: every order counts the counter down; at 0 the voice's sound
    // 0 plays and the counter restarts at 3 to 5.
    void PlayOrderVoice();
    // The update outside walking: the sleep, action, first-appearance and arrival timers, the
    // state's timer, the come-out timer, both sound sets, then the subject's update. Its answer.
    bool UpdateStates(int dt);

    // ---- Walking (cPerson_walk.cpp, cPerson_links.cpp, cPerson_anim.cpp) ----------------------
    // The player of the action and direction (the shared empty player out of range).
    Core::cAnimationPlayer& Player(int forAction, int forDirection);
    // The player's timer set to the phase (a frame number; the last moment of the period when
    // the player sticks on its end and the phase is its frame count; 0 without frames), counted
    // down as period minus that for a countdown timer, and its stopped flag cleared.
    void SetActionAnimation(int forAction, int forDirection, int phase);
    // With an existing target: the direction towards its bound-box centre.
    void FaceTarget();
    // The unit vector of the current segment while walking (states 2 and 3), else (0, 0).
    gPointF GetWalkDirection() const;
    // Speed scale × speed × the action factor (0.4 for action 30, 0.6 for 32, else 0.7 for an
    // Aquaman or a Dragon, else 1).
    float EffectiveSpeed() const;
    // One walking step (states 2 and 3): the links, the rescaled follower,
    // GameEvent::PersonWalkedStep, the advance and the waypoint reached (arrival or the next
    // segment).
    void UpdateWalk(int dt);
    // The rope and teleport timers: their ends put the person on the rope's far end point or at
    // the teleporter's target.
    void UpdateLinkTimers(int dt);
    // A segment begins (first: from WalkTo or a restarted path): the direction and its
    // animation (the walk cycle's frame kept through a turn), the walked distance.
    void EnterSegment(bool first);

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
    cDirectionalAnimation animations[PersonAction::Count];
    int32_t direction = 4;
    cPathFollower follower;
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
    int32_t ropeLeftId = -1; // the rope just crossed, not entered again while still inside it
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
    FxManager::cSimplePyro* smallTrail = nullptr; // owned; underwater levels only

private:
    // Each check finds the first link object of its kind containing the person: entering, inside
    // and leaving as the link asks; the link's flag keeps the person from entering twice.
    void CheckLadders();
    void CheckRopes();
    void CheckPortals();
    void CheckTeleporters();
    void CheckWindHoles();
    void CheckCatchers(); // with the exact (unrounded) position
    // Whether a rope, teleporter or eagle portal holds the person where it put it.
    bool HeldByLink() const { return onRope || onTeleporter || onPortal; }
    // A new path from the person to the last point of the current one (all layers), walked at
    // the current speed; without one the walk ends where the person stands.
    void RestartToPathEnd();
};

} // namespace Map
