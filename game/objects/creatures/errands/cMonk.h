// Map::cMonk (type "monk"): a monk. He idles (slots 0, 1, 2); the player's errand
// (OperationKind::Repair, the record's workers delivering) closes him at the worker's arrival; its
// end posts GameEvent::ObjectCompleted, GameEvent::MonksTalked and dialog 24. When the level is won
// (GameEvent::AllTasksCompleted) he rejoices for good (slot 3, "MonksHappy") and "Monk21" and
// "Monk31" are told to go (GameEvent::QuestAddressesSubjects). Monks go on after the level's end.
// Game-loop thread only.
#pragma once

#include "core/util/cTimer.h"
#include "game/map/cSubjectObject.h"

#include <cstdint>

namespace Map {

enum : int {
    MONK_SLOT_IDLE = 0,
    MONK_SLOT_HAPPY = 3,
};

constexpr int kMonkDialog = 24;
constexpr int32_t kMonkIdleMinMs = 5000;
constexpr int32_t kMonkIdleMaxMs = 10000;

class cMonk : public cSubjectObject {
public:
    cMonk(); // clickable, the idle timer stopped

    // ---- Overrides ----------------------------------------------------------------------------
    // the subject's and GameEvent::AllTasksCompleted
    void RegisterInLists(Game::cEventRegistry* registry) override;
    // the subject's; GameEvent::AllTasksCompleted (see above)
    void OnEvent(const Game::cEvent& event) override;
    void OnLevelLoaded() override; // the idle timer, effect 0 repeating, the subject's
    // A finished record: GameEvent::MonksTalked and dialog 24; the idle cycle unless happy; the
    // subject's.
    bool Update(int dt) override;
    bool UpdateAfterLevelEnd(int dt) override; // animations, Update (its answer), animations
    bool IsOperable() override;                // true
    void GetChildScriptIni(char* out, int size) override; // "data/bonus/icons.ini"
    void SaveToIni(const char* file) override;            // the subject's, then childScript
    // The player's errand: delivering, (30, 1, 30), OperationKind::Repair; Started only when the
    // errand started.
    StartAnswer TryStartOperation(bool byPlayer) override;
    // The errand's (OperationKind::Repair) missing resources, its whole cost until ordered.
    bool GetOperationCost(Game::cResources* gain, Game::cResources* cost,
                          Game::cResources* third) override;
    bool OnWorkerArrived(int32_t personId) override; // the subject's; closed
    // GameEvent::ObjectCompleted with the name id; the subject's
    bool OnOperationComplete() override;

    // ---- Added operations ---------------------------------------------------------------------
    virtual bool IsFirstErrand(); // false

    // ---- Data, in order -----------------------------------------------------------------------
    Core::cTimer idleTimer;
    bool happy = false;
};

} // namespace Map
