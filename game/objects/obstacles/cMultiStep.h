// Map::cMultiStep (level type "multistep"): an object workers rebuild in several steps, each an
// order of its own (OperationKind::Repair, Upgrade and Upgrade2). Even steps wait for an order, odd
// steps are worked on while the old look fades into the next one; at maxState the object is
// finished: the path is freed, GameEvent::ObjectCompleted is posted and its glow flickers over the
// finished look.
//
// Animation slots: 0, 1, 2 the looks before steps 0, 2 and 4; 3 the finished look; 4 the glow.
// Game-loop thread only.
#pragma once

#include "core/anim/cObjectSounds.h"
#include "core/util/cTimer.h"
#include "game/map/cSubjectObject.h"

#include <cstdint>

namespace Map {

constexpr int32_t kMultiStepDefaultMax = 4;

class cMultiStep : public cSubjectObject {
public:
    // ---- Overrides ----------------------------------------------------------------------------
    bool LoadFromIni(const char* file, const char* section) override; // the subject's, maxState
    // The subject's update, the sounds, the cross-fade of the odd steps and the finished glow.
    bool Update(int dt) override;
    void Draw(const sDrawContext* context) override;
    // The sound set; SetStep(0); the object's load; the worker kind id.
    void OnLevelLoaded() override;
    void RegisterInLists(Game::cEventRegistry* registry) override; // the subject's, then 198
    bool IsOperable() override; // an even step short of maxState
    bool GetOperationCost(Game::cResources* gain, Game::cResources* cost,
                          Game::cResources* third) override;
    void GetHintKeys(const char** title, const char** spend, const char** get) override;
    const char* GetHint() override;        // null
    const char* GetBlockedHint() override; // "#OBJECT_HINT_REPAIR" while working
    // GameEvent::TimedWorkStarted, "RepairDust_verybig", sound 0, the next (odd) step and its
    // cross-fade.
    bool OnWorkerArrived(int32_t personId) override;
    bool OnOperationComplete() override; // the hint hidden, the next step, the subject's
    // Refused when the order cannot be paid; else work order (2, 7, 2) and the order Started.
    StartAnswer TryStartOperation(bool byPlayer) override;

    // ---- Virtual operations added -------------------------------------------------------------
    // The subject's question asked again as an added operation: the same answer.
    virtual bool IsOperable() const;
    virtual void SetMaxState(int32_t n);
    virtual int32_t GetMaxState();

    // ---- Non-virtual operations ---------------------------------------------------------------
    // The step's order kind and look (steps 0, 2, 4); at maxState the finish.
    void SetStep(int32_t n);

    // ---- Data, in order -----------------------------------------------------------------------
    int32_t step = 0;
    Core::cTimer stepTimer;
    int32_t maxState = kMultiStepDefaultMax;
    int32_t alphaStep = 0;
    int32_t alpha = 255;
    int32_t operationKind = 2;
    Core::cObjectSounds stepSounds;

private:
    // the finished look, the path freed, the glow started, GameEvent::ObjectCompleted
    void Finish();
};

} // namespace Map
