// Map::cBrokenPathPatch: a piece of walkway (broken road, gap in a bridge, crack, fallen stone)
// that blocks the paths while broken and is repaired by workers (OperationKind::Repair). Its
// walking line may arch or sag (GetHeightOffsetAt lifts walkers over a bridge), its look may be
// turned by an angle and mirrored vertically, and its broken look fades out during the work.
//
// Files: cBrokenPathPatch.cpp (keys, repair, update), cBrokenPathPatch_draw.cpp (the walking
// line, drawing). Game-loop thread only.
#pragma once

#include "core/anim/cObjectSounds.h"
#include "core/util/cTimer.h"
#include "game/map/cSubjectObject.h"

#include <cstdint>

namespace Map {

constexpr int kPatchFadeSteps = 7;
constexpr int kPatchFadeStep = 36;

class cBrokenPathPatch : public cSubjectObject {
public:
    cBrokenPathPatch(); // clickable, arching

    // ---- Overrides, in slot order -------------------------------------------------------------
    // The subject's keys, then isBroken .. isFlipY, then the sound set named by the sub-type.
    bool LoadFromIni(const char* file, const char* section) override;
    // The arch (or sag) of the walking line at the point; 0 for a flat line or a zero length.
    float GetHeightOffsetAt(gPoint point) override;
    // The fade of the broken look, then the subject's.
    bool UpdateAnimation(int dt) override;
    // The subject's; a finished repair while broken makes the patch whole; the sound set.
    bool Update(int dt) override;
    void Draw(const sDrawContext* context) override;
    // The kind id; a Dragon repairs in 2000 ms; broken: slot 1 and the cells blocked.
    void OnLevelLoaded() override;
    // The walking line and its height in colour 0xff0000ff (debug bit 1, heightMax above 0).
    void DrawDebug(const sDrawContext* context) override;
    bool OnMouseOver(gPoint point) override; // false unless broken
    bool IsOperable() override;              // isBroken
    bool GetOperationCost(Game::cResources* gain, Game::cResources* cost,
                          Game::cResources* third) override;
    void GetHintKeys(const char** title, const char** spend, const char** get) override;
    const char* GetHint() override;        // null
    const char* GetBlockedHint() override; // "#OBJECT_HINT_REPAIR" while working
    // GameEvent::TimedWorkStarted, the dust (or the dragon's breath), the fade and the work sound.
    bool OnWorkerArrived(int32_t personId) override;
    bool OnOperationComplete() override;
    // Refused when the repair cannot be paid; else the work order and the repair Started.
    StartAnswer TryStartOperation(bool byPlayer) override;

    // ---- Virtual operations added -------------------------------------------------------------
    virtual bool IsActive(); // isBroken

    // ---- Non-virtual operations ---------------------------------------------------------------
    // Broken: slot 1 and the cells blocked. Whole and repaired by work: the statue's sunshine,
    // the cells freed, GameEvent::ObjectCompleted, the fog area opened, the fade reset, removed
    // unless drawn after the repair, no longer clickable. The children hidden when it closes.
    void SetBroken(bool broken, bool byWork);
    void SetFlipY(bool flip); // every slot mirrored vertically
    // The end points of the walking line (A, B) around the bound box's centre.
    void GetWalkingLine(gPointF* a, gPointF* b) const;

    // ---- Data, in order -----------------------------------------------------------------------
    bool isBroken = false;
    bool isHidden = false;
    bool isDrawAfterRepair = false;
    float angle = 0.0f;
    float imageAngle = 0.0f;
    int32_t heightMax = 0;
    bool isConvex = true;
    Core::cTimer patchFadeTimer;
    int32_t fadeStep = 0;
    int32_t alpha = 255;
    bool isFlipY = false;
    Core::cObjectSounds soundSet;
    Core::cTimer appearTimer; // while it runs the patch fades in (started by others)

    // The alpha a scaled by the share of the appearance run so far (a while it does not run).
    int32_t AppearAlpha(int32_t a) const;

protected:
    void DrawTurned(const sDrawContext* context); // angle not 0
    void DrawFlat(const sDrawContext* context);   // angle 0
    // The fade over the work: period (time ÷ 7), step 36.
    void StartFade(int32_t workMs);
    int32_t ScaledRepairTime() const;
};

} // namespace Map
