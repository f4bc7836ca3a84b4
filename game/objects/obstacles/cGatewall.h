// Map::cGatewall (level type "gatewall"): a broken wall that workers repair and that then opens
// as a gate. The broken wall fades out in seven steps over the work; the step that takes it
// below 1 posts GameEvent::ObjectCompleted (the blockers named after the wall go) and 3000 ms later
// the gate opens once. The path grid is never touched. Game-loop thread only.
#pragma once

#include "core/anim/cObjectSounds.h"
#include "core/util/cTimer.h"
#include "game/map/cSubjectObject.h"

#include <cstdint>

namespace Map {

constexpr int32_t kGateOpenDelayMs = 3000;
enum : int32_t { GATEWALL_BROKEN = 0, GATEWALL_REPAIRING = 1, GATEWALL_REPAIRED = 2 };

class cGatewall : public cSubjectObject {
public:
    // ---- Overrides ----------------------------------------------------------------------------
    // The subject's keys; the sound set named by the sub-type.
    bool LoadFromIni(const char* file, const char* section) override;
    bool UpdateAnimation(int dt) override; // the subject's
    // The subject's; the fade steps, GameEvent::ObjectCompleted, the gate opening; the sounds.
    bool Update(int dt) override;
    // Broken: the wall (and the highlight); repairing: the fading wall over the repaired wall
    // and the gate; repaired: the wall and the gate. Then effect 0 and the sign.
    void Draw(const sDrawContext* context) override;
    void OnLevelLoaded() override;           // the kind id
    bool OnMouseOver(gPoint point) override; // false once no longer broken
    bool IsOperable() override;              // broken
    bool GetOperationCost(Game::cResources* gain, Game::cResources* cost,
                          Game::cResources* third) override;
    void GetHintKeys(const char** title, const char** spend, const char** get) override;
    const char* GetHint() override; // null
    const char* GetBlockedHint() override;
    // Repairing: GameEvent::TimedWorkStarted, "RepairDust_big", the fade over the work, sound 0.
    bool OnWorkerArrived(int32_t personId) override;
    bool OnOperationComplete() override; // the hint hidden, the subject's
    // Refused when the repair cannot be paid; else work order (2, 7, 2) and the repair Started.
    StartAnswer TryStartOperation(bool byPlayer) override;

    // ---- Virtual operations added -------------------------------------------------------------
    virtual bool CanBeRepaired(); // as IsOperable

    // ---- Data, in order -----------------------------------------------------------------------
    int32_t wallState = GATEWALL_BROKEN;
    Core::cTimer wallFadeTimer;
    int32_t fadeStep = 0;
    int32_t alpha = 255;
    Core::cObjectSounds wallSounds;
};

} // namespace Map
