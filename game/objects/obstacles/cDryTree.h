// Map::cDryTree (level type "brokenPath", sub-type "dryTree"): a dead tree that workers saw
// down. The sawing slot spans the work time; when the falling slot has played the tree lies
// across the way (GameEvent::ObjectCompleted): the path is free, walkers cross a bump over the
// trunk (sag 20: 10 pixels at the middle), and its branches join the map as an object of their own.
//
// Animation slots: 0 standing, 1 sawing, 2 falling, 3 lying. Game-loop thread only.
#pragma once

#include "core/anim/cObjectSounds.h"
#include "game/map/cSubjectObject.h"

#include <cstdint>

namespace Map {

constexpr int32_t kDryTreeSag = 20;
constexpr int32_t kDryTreeWorkAction = 12;
constexpr const char* kDryTreeBranchesFile = "data/maps/tiles/drytree/branches.ini";

class cDryTree : public cSubjectObject {
public:
    // ---- Overrides ----------------------------------------------------------------------------
    bool LoadFromIni(const char* file, const char* section) override; // + the sub-type's sounds
    // The bump over the trunk: 2 × sag × t × (1 − t) along the bound box's middle line; 0 for
    // no sag or no width.
    float GetHeightOffsetAt(gPoint point) override;
    // The subject's, but while falling only slot 2 runs; its end fells the tree.
    bool UpdateAnimation(int dt) override;
    bool Update(int dt) override;                    // the subject's, then the sounds
    void Draw(const sDrawContext* context) override; // the subject's
    void OnLevelLoaded() override;                   // the kind id; work action 12
    void CancelOperation() override;                 // cancelled, open to orders again
    void DrawDebug(const sDrawContext* context) override; // the walking line and its bump
    bool OnMouseOver(gPoint point) override;         // the subject's while standing
    bool IsOperable() override;                      // the standing flag
    bool GetOperationCost(Game::cResources* gain, Game::cResources* cost,
                          Game::cResources* third) override;
    void GetHintKeys(const char** title, const char** spend, const char** get) override;
    const char* GetHint() override;        // null
    const char* GetBlockedHint() override; // "#OBJECT_HINT_REPAIR" while working
    // GameEvent::TimedWorkStarted; the sawing slot stretched over the work time; the saw's sound.
    bool OnWorkerArrived(int32_t personId) override;
    bool OnOperationComplete() override; // falling (slot 2), its sound, then the subject's
    // The player's order: the repair (OperationKind::Repair); Refused when it cannot be paid.
    StartAnswer TryStartOperation(bool byPlayer) override;

    // ---- Added operations ---------------------------------------------------------------------
    virtual bool IsActive(); // the standing flag

    // Lying: GameEvent::ObjectCompleted, the path freed, not clickable, the bound box over the
    // trunk, the branches added to the map.
    void Fell();

    // ---- Data, in order -----------------------------------------------------------------------
    int32_t sag = kDryTreeSag;
    bool standing = true; // stays true
    Core::cObjectSounds soundSet;
};

} // namespace Map
