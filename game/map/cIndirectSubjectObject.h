// Map::cIndirectSubjectObject: a subject whose repair another object sets off (the torches and
// lights a fire-carrying character lights, the ice stones, the ice house). A player's click asks
// that actor to act when it can; the actor then queues the repair (OperationKind::Repair) with its
// person. When the repair completes the object clears its obstacle, closes and reports it
// (GameEvent::ObjectCompleted and 210). It carries a particle effect ("MapFire" unless the class
// names another), a sound set named by its sub-type and a fade of its own. Game-loop thread only.
#pragma once

#include "game/map/cSubjectObject.h"

namespace Map {

class cIndirectSubjectObject : public cSubjectObject {
public:
    cIndirectSubjectObject() = default;

    // ---- Overrides ----------------------------------------------------------------------------
    // The subject's keys, then the sound set of the sub-type's section of the obstacle sounds.
    bool LoadFromIni(const char* file, const char* section) override;
    // The sound set; a finished repair clears the obstacle, closes and posts
    // GameEvent::ObjectCompleted then GameEvent::IndirectCompleted; the fade's end removes the
    // object, otherwise the subject's update runs.
    bool Update(int dt) override;
    bool UpdateAnimation(int dt) override; // as the subject's
    // While fading: the current animation through the fade, then effect 0; else the subject's.
    void Draw(const sDrawContext* context) override;
    // Animation slot 0; effect 0 made by GetEffectName, started, mirrored with the object.
    void OnLevelLoaded() override;
    bool IsOperable() override; // CanActNow
    // The repair's cost, or the shortfall once clicked; whether the store can pay it.
    bool GetOperationCost(Game::cResources* gain, Game::cResources* cost,
                          Game::cResources* third) override;
    void GetHintKeys(const char** title, const char** spend, const char** get) override;
    const char* GetHint() override; // "#REPAIR_THE_WELL" while the actor cannot act
    bool OnWorkerArrived(int32_t personId) override; // the subject's, then effect 0 stops; true
    // A player's allowed click with the repair paid for asks the actor (ActOnTarget), closes
    // the object and posts GameEvent::IndirectStarted when the actor can act now; nothing is
    // started here.
    StartAnswer TryStartOperation(bool byPlayer) override;

    // ---- Virtual operations added, in slot order ----------------------------------------------
    virtual void OnIndirectOperationDone(); // nothing
    // Starts the repair with the person at zero cost and puts the object at the front of the
    // operations queue (once). Whether it started; true when the queue held the object already.
    virtual bool QueueIndirectOperation(int32_t personId);
    virtual const char* GetEffectName(); // "MapFire"
    virtual bool CanActNow();            // false
    virtual void ActOnTarget();          // nothing
    virtual void SetWorkActions();       // walk action 23, work action 25, release mode 2

    // ---- Data, in order -----------------------------------------------------------------------
    bool fadingOut = false;  // drawn through the fade
    Core::cTimer fadeOutTimer; // its end removes the object
    Core::cObjectSounds soundSet;
};

} // namespace Map
