// Map::cCaveBlock (level type "caveblock"): rocks in a cave's mouth that workers clear. The
// block fades in steps over the work and leaves the map at its end (GameEvent::ObjectCompleted,
// then GameEvent::ObjectRemoved through Remove); the map frees its obstacle cells. Game-loop thread
// only.
#pragma once

#include "core/anim/cObjectSounds.h"
#include "core/util/cTimer.h"
#include "game/map/cSubjectObject.h"

#include <cstdint>

namespace Map {

enum : int32_t { CAVEBLOCK_STANDING = 0, CAVEBLOCK_CLEARING = 1, CAVEBLOCK_CLEARED = 2 };

class cCaveBlock : public cSubjectObject {
public:
    // ---- Overrides ----------------------------------------------------------------------------
    // The subject's keys; the sound set named by the type ("caveblock").
    bool LoadFromIni(const char* file, const char* section) override;
    bool UpdateAnimation(int dt) override; // the subject's
    // The subject's; the fade steps while clearing (down to 0); the sounds.
    bool Update(int dt) override;
    // Standing: slot 0 (and the highlight); clearing: slot 0 with the block's alpha; cleared:
    // nothing. Slot 0 mirrored with the object. Then effect 0 and the sign.
    void Draw(const sDrawContext* context) override;
    void OnLevelLoaded() override;           // the kind id
    bool OnMouseOver(gPoint point) override; // false once no longer standing
    bool IsOperable() override;              // standing
    bool GetOperationCost(Game::cResources* gain, Game::cResources* cost,
                          Game::cResources* third) override;
    void GetHintKeys(const char** title, const char** spend, const char** get) override;
    const char* GetHint() override; // null
    const char* GetBlockedHint() override;
    // Clearing: GameEvent::TimedWorkStarted, "RepairDust_small", the fade over the work, sound 0.
    bool OnWorkerArrived(int32_t personId) override;
    // The hint hidden, cleared, GameEvent::ObjectCompleted, removed, the subject's.
    bool OnOperationComplete() override;
    // Refused when the clearing cannot be paid; else work order (2, 10, 2) and work Started.
    StartAnswer TryStartOperation(bool byPlayer) override;

    // ---- Virtual operations added -------------------------------------------------------------
    virtual bool CanBeRepaired(); // as IsOperable

    // ---- Data, in order -----------------------------------------------------------------------
    int32_t blockState = CAVEBLOCK_STANDING;
    Core::cTimer blockFadeTimer;
    int32_t fadeStep = 0;
    int32_t alpha = 255;
    Core::cObjectSounds blockSounds;
};

} // namespace Map
