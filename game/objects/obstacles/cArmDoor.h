// Map::cArmDoor (level type "brokenPath", sub-type "armdoor"): a door on a walkway opened by its
// arm. It stays open for closeTimeout ms, then closes as soon as no worker still has to pass
// through it (the workers controller tells it whose paths lead through it) and no indirect
// work is running (passers). All level tasks done: it opens for good. Its arm pulled, or all
// tasks done, while it closes: it opens again once shut.
//
// Door states: 0 closed, 1 opening, 2 open, 3 waiting to close, 4 closing. Animation slot 0 is
// the door opening; played backwards it closes. The arm is held by id. Game-loop thread only.
#pragma once

#include "core/anim/cObjectSounds.h"
#include "core/util/cTimer.h"
#include "engine/base/gFixedString.h"
#include "game/map/IPersonPassage.h"
#include "game/map/cSubjectObject.h"
#include "game/objects/obstacles/cCrossingWatch.h"

#include <cstdint>

namespace Map {

class cArm;

enum ArmDoorState : int32_t {
    DOOR_CLOSED = 0,
    DOOR_OPENING = 1,
    DOOR_OPEN = 2,
    DOOR_WAITING = 3,
    DOOR_CLOSING = 4,
};

class cArmDoor : public cSubjectObject, public Game::IPersonPassage {
public:
    // ---- Overrides ----------------------------------------------------------------------------
    // The subject's; 6 opens a closed door for good; 209 and 242 raise passers, 210 and 243
    // lower them.
    void OnEvent(const Game::cEvent& event) override;
    // The subject's keys, the "ArmDoor" sound set, then closeTimeout, effectName and its offset.
    bool LoadFromIni(const char* file, const char* section) override;
    bool UpdateAfterLevelEnd(int dt) override; // animation, update, animation
    // The sounds and the crossing watches; the opening and closing ends; the close; the close
    // timeout; the subject's update.
    bool Update(int dt) override;
    // Closed: frame 0 of slot 0; open: its last frame; otherwise the animation; then the effect.
    void Draw(const sDrawContext* context) override;
    void OnLevelLoaded() override; // the kind id; effect 0 named by effectName
    // GameEvent::AllTasksCompleted, GameEvent::IndirectStarted, GameEvent::IndirectCompleted,
    // GameEvent::MermanUnderwaterStep and GameEvent::SuperBonusTaken besides the subject's.
    void RegisterInLists(Game::cEventRegistry* registry) override;
    // The hint marker pointed at the arm, which is highlighted; always Allowed.
    StartAnswer TryStartOperation(bool byPlayer) override;

    // ---- Added operations ---------------------------------------------------------------------
    virtual void SetCloseTimeout(int32_t ms);
    virtual int32_t GetCloseTimeout();
    // Closed only: opening (slot 0 forwards), the path cells freed, the close timer started
    // when closeTimeout is above 0.
    virtual void Open(cArm* arm);
    virtual bool IsWaitingToClose();
    void AddPersonOnWayOut(cPerson* person) override;
    void AddPersonOnWayHome(cPerson* person) override;
    virtual void OnPersonAfterHit();     // the home-crossing watch
    virtual void WatchPersonsOnWayOut(); // the out-crossing watch
    virtual bool ContainsPerson(int32_t personId, int list);
    virtual void RemovePerson(int32_t personId, int list);
    virtual void SetArm(cArm* arm);

    cArm* Arm() const; // the arm on the map, or null

    // ---- Data, in order -----------------------------------------------------------------------
    gFixedString<100> effectName;
    int32_t effectOffsetX = 0;
    int32_t effectOffsetY = 0;
    int32_t doorState = DOOR_CLOSED;
    int32_t closeTimeout = 0; // 0 or less: never closes
    int32_t passers = 0;
    Core::cTimer closeTimer;
    Core::cTimer animTimer;
    Core::cObjectSounds soundSet;
    int32_t armId = -1;
    bool finished = false;
    cCrossingWatch watch;

private:
    void StartSlot(bool reverse); // slot 0 forwards or backwards; the animation timer
    void DrawStill(const sDrawContext* context, int32_t frame);
};

} // namespace Map
