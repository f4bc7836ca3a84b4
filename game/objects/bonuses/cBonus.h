// Map::cBonus: a pick-up lying on the level (a bag of food, ore or gold, a worker token, or an
// item that gives nothing). One worker (or the hero kind it names) takes it in the time of
// OperationKind::GetResource and carries the resource home; the bonus then fades out and leaves. It
// may live for a limited time (paused while workers are on the way) and may fade in when placed.
// The catapult and the obstacle creatures build on it. Game-loop thread only.
#pragma once

#include "game/map/cSubjectObject.h"
#include "game/objects/bonuses/cBonusCore.h"

namespace Map {

class cBonus : public cSubjectObject {
public:
    cBonus(); // clickable

    // ---- Overrides ----------------------------------------------------------------------------
    bool LoadFromIni(const char* file, const char* section) override; // the subject's, then ours
    OperationStatus GetOperationStatus() override; // Impossible when it may not be taken
    // The subject's; the breath; the end of the take; the lifetime; the appearance.
    bool Update(int dt) override;
    void Draw(const sDrawContext* context) override; // through the appearance or the fade
    void OnLevelLoaded() override;
    void RequestWorkers() override;  // the subject's, then the lifetime paused
    void CancelOperation() override; // the subject's, then the lifetime resumed
    bool IsOperable() override;      // true
    // The amount at the kind into gain; the subject's answer for the costs of
    // OperationKind::GetResource.
    bool GetOperationCost(Game::cResources* gain, Game::cResources* cost,
                          Game::cResources* third) override;
    void GetHintKeys(const char** title, const char** spend, const char** get) override;
    bool IsOperationAllowed() override; // the take rule
    const char* GetBlockedHint() override;
    bool OnWorkerArrived(int32_t personId) override; // the cargo and the effect of the kind
    // Refused when it may not be taken or cannot be paid; else the take Started.
    StartAnswer TryStartOperation(bool byPlayer) override;
    bool StartOperation(int kind) override;
    void OnOperationNotAllowed() override; // GameEvent::BonusNotNow with the kind

    // ---- Virtual operations added, in slot order ----------------------------------------------
    virtual bool IsRemovedWhenTaken(); // true
    virtual bool RemoveIfTaken();      // Remove when IsRemovedWhenTaken; true

    cBonusCore core;
};

// Shared by the bonus classes: the hint keys of a take; the spend key when
// OperationKind::GetResource costs.
void bonusHintKeys(const cSubjectObject& subject, const char** title, const char** spend);
// The blocked hint of a take: the subject's, "#OBJECT_HINT_CANT_HARVERST" when clicked and not
// allowed, "#OBJECT_HINT_HARVEST" while working.
const char* bonusBlockedHint(cSubjectObject& subject, const char* baseHint, bool allowed);
// The order of a take: the base answer unless it allows a player's order; Refused when not
// allowed or unpaid; else the deliver flag for heroes, the work order and the take Started.
StartAnswer bonusTryStart(cSubjectObject& subject, StartAnswer baseAnswer, bool byPlayer,
                          bool allowed, int resourceKind);
// Through the appearance's alpha (or the subject's fade); the context alpha back to 255.
void bonusDraw(cSubjectObject& subject, const cBonusCore& core, const sDrawContext* context);

} // namespace Map
