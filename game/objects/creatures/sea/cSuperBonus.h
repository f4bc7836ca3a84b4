// Map::cSuperBonus (level type "superbonus"): a creature taken like a bonus, but only by a worker
// of its kind who has drunk at the level's tavern. A click while the tavern stands links the
// creature to it (GameEvent::MermanUnderwaterStep, yes sign, closed); the tavern hands the drinker
// back through QueueWarriorOperation, who then clears the creature (GameEvent::ObjectCompleted and
// GameEvent::SuperBonusTaken at the end). A Worker creature shows dust and a fade through its
// leading slots while worked. On level 17 a Warrior creature sleeps until the path to it opens.
// Game-loop thread only.
#pragma once

#include "core/util/cTimer.h"
#include "game/objects/bonuses/cBonus.h"

#include <cstdint>

namespace Map {

class cTavern;

constexpr int32_t kSuperBonusIdleMs = 10000;
constexpr int32_t kSuperBonusWakeMs = 1000;

class cSuperBonus : public cBonus {
public:
    // ---- Overrides ----------------------------------------------------------------------------
    // The subject's; GameEvent::ObjectReachableAgain naming this sleeping creature wakes it in 1000
    // ms
    // ("TreeFolk17Cast", GameEvent::TreeFolkCast).
    void OnEvent(const Game::cEvent& event) override;
    // Impossible without a standing tavern or when its resource may not be taken; else the
    // subject's.
    OperationStatus GetOperationStatus() override;
    // The bonus's; the wake, the idle cycle, the stage fade; GameEvent::ObjectCompleted and
    // GameEvent::SuperBonusTaken at the work's end.
    bool Update(int dt) override;
    // The stage fade while worked (slot k + 1 under slot k fading), else the bonus's drawing.
    void Draw(const sDrawContext* context) override;
    // The bonus's; the stage count; a Warrior creature's first idle period, and on level 17 its
    // sleep until reachable.
    void OnLevelLoaded() override;
    // Refused at once once ordered; else the subject's, the tavern not standing pointed at.
    bool OnClick(bool byPlayer) override;
    void RegisterInLists(Game::cEventRegistry* registry) override; // the subject's and 50
    bool IsOperable() override;                                    // true
    // The gain of the resource while awake; the cost of OperationKind::GetResource (awake) or
    // OperationKind::Upgrade2 (asleep).
    bool GetOperationCost(Game::cResources* gain, Game::cResources* cost,
                          Game::cResources* third) override;
    // Its kind reaches the creature and, when there is one, the tavern.
    bool IsReachable(bool fromHome, bool freeOnly) override;
    const char* GetHint() override; // "#REPAIR_THE_TAVERN" while the tavern does not stand
    // The bonus's; a Worker creature's dust, stage fade and work sound; a Warrior's sound.
    bool OnWorkerArrived(int32_t personId) override;
    // A player's payable order while the tavern stands: linked to it, Allowed.
    StartAnswer TryStartOperation(bool byPlayer) override;

    // ---- Virtual operations added, in order ---------------------------------------------------
    // The tavern's hand-over: the clearing (OperationKind::Repair) with that person, queued at the
    // back. True.
    virtual bool QueueWarriorOperation(int32_t personId);
    // The first map object of type "building" and sub-type "tavern", or null.
    virtual cTavern* FindTavern();

    // The order's first steps: the subject's answer, Refused without a standing tavern; true
    // when it is a player's order, Allowed and payable, which the tavern may take.
    bool TavernTakesOrder(bool byPlayer, StartAnswer* answer);
    // The operation kind whose cost the order tests and the hint shows: 1 awake, 5 asleep.
    int CostKind() const;
    bool TavernReady();
    void PostNamed(int type) const; // id, name, type and sub-type ids, point

    // ---- Data, in order -----------------------------------------------------------------------
    Core::cTimer idleTimer;
    bool idleActive = true;
    bool stageFade = false;
    bool awake = true;
    bool ordered = false;
    Core::cTimer wakeTimer;
    Core::cTimer stageFadeTimer;
    int32_t stageCount = 0;
};

} // namespace Map
