// Map::cCastle (level type "castle"): a ruined castle workers repair in two orders. Stage 0 the
// ruin waits for its repair (OperationKind::Repair), 1 the repair runs while the ruin fades into
// the half-repaired castle, 2 it waits until max_roses_count roses have come home
// (GameEvent::RosesBroughtHome) and for its second order (OperationKind::Upgrade, the workers
// carrying roses), 3 that work fades it into the finished castle, 4 it is finished: closed, the
// path freed, GameEvent::ObjectCompleted, its glow flickering. Its work start and glow are the
// multi-step object's (stepLooks.h). Game-loop thread only.
#pragma once

#include "core/anim/cObjectSounds.h"
#include "core/util/cTimer.h"
#include "engine/base/gFixedString.h"
#include "game/map/cSubjectObject.h"

#include <cstdint>

namespace Map {

// Stages of the castle.
enum : int32_t {
    CASTLE_RUIN = 0,
    CASTLE_REPAIRING = 1,
    CASTLE_WAITING_ROSES = 2,
    CASTLE_REBUILDING = 3,
    CASTLE_FINISHED = 4,
};

// Animation slots of the castle.
enum : int {
    CASTLE_SLOT_RUIN = 0,
    CASTLE_SLOT_HALF = 1,
    CASTLE_SLOT_FINISHED = 2,
    CASTLE_SLOT_GLOW = 3,
};

constexpr int32_t kCastleDefaultRoses = 3;

class cCastle : public cSubjectObject {
public:
    // ---- Overrides ----------------------------------------------------------------------------
    // The subject's; 198 counts a delivery and rebuilds the hint (empty once none are missing).
    void OnEvent(const Game::cEvent& event) override;
    bool LoadFromIni(const char* file, const char* section) override; // + sounds, roses
    // Stage 0, the hint, the object's load, the worker kind.
    void OnLevelLoaded() override;
    // The sounds, the subject's update, then the cross-fade or the glow.
    bool Update(int dt) override;
    void Draw(const sDrawContext* context) override; // the looks by stage, then the sign
    // The subject's request; in stage 2 the workers carry "roses_bush".
    void RequestWorkers() override;
    void RegisterInLists(Game::cEventRegistry* registry) override; // the subject's, then 198
    void GetChildScriptIni(char* out, int size) override;          // "data/obstacles/icons.ini"
    bool IsOperable() override;                                    // stages 0 and 2
    bool GetOperationCost(Game::cResources* gain, Game::cResources* cost,
                          Game::cResources* third) override;
    void GetHintKeys(const char** title, const char** spend, const char** get) override;
    const char* GetHint() override;        // the roses still missing, in stage 2
    const char* GetBlockedHint() override; // "#OBJECT_HINT_REPAIR" while working
    // GameEvent::TimedWorkStarted, "RepairDust_verybig", sound 0, the next stage and its
    // cross-fade.
    bool OnWorkerArrived(int32_t personId) override;
    bool OnOperationComplete() override; // the hint hidden, the next stage, the subject's
    // Refused in stage 2 with roses missing; else the order of the current kind (walk action 3
    // in stage 2), Refused when it cannot be paid.
    StartAnswer TryStartOperation(bool byPlayer) override;

    // ---- Non-virtual operations ---------------------------------------------------------------
    void SetStage(int32_t s);
    int32_t RosesMissing() const; // never below 0

    // ---- Data, in order -----------------------------------------------------------------------
    int32_t stage = CASTLE_RUIN;
    int32_t operationKind = 2;
    int32_t rosesDelivered = 0;
    int32_t maxRoses = kCastleDefaultRoses;
    gFixedString<100> hintText;
    Core::cTimer stepTimer;
    int32_t alpha = 255;
    int32_t alphaStep = 0;
    Core::cObjectSounds castleSounds;

private:
    void SetHintText(int32_t missing); // "#CASTLE_NEEDS_ROSES" with the number
    // the finished look, closed, the path freed, the glow, GameEvent::ObjectCompleted
    void Finish();
};

} // namespace Map
