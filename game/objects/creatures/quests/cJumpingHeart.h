// Map::cJumpingHeart (type "heart", sub-type "JumpingHeart"): a heart hidden under the fog. Once
// the fog cell under it clears it waits 2000 ms, leaps 1000 ms on an arc to targetPos (growing
// from nothing) and lands there collectable. Workers take it with an order of
// OperationKind::GetResource and the work order (2, 8, 3) and carry it home
// (GameEvent::HeartBroughtHome); when the work ends it posts GameEvent::HeartPicked, fades 1000 ms
// and is removed. Without fog it never jumps. Game-loop thread only.
#pragma once

#include "core/util/cTimer.h"
#include "engine/base/gPoint.h"
#include "game/map/cSubjectObject.h"

#include <cstdint>

namespace Map {

enum : int {
    JUMPING_HEART_HIDDEN = 0,
    JUMPING_HEART_WAITING = 1,
    JUMPING_HEART_JUMPING = 2,
    JUMPING_HEART_LANDED = 3,
};

constexpr int32_t kJumpingHeartWaitMs = 2000;
constexpr int32_t kJumpingHeartJumpMs = 1000;
constexpr int32_t kJumpingHeartFadeMs = 1000;

class cJumpingHeart : public cSubjectObject {
public:
    cJumpingHeart(); // not clickable; timers stopped

    // ---- Overrides ----------------------------------------------------------------------------
    // The subject's keys and targetPosX/Y; effect 0 "Heart" (not started).
    bool LoadFromIni(const char* file, const char* section) override;
    void SaveToIni(const char* file) override;            // the same keys
    void GetChildScriptIni(char* out, int size) override; // "data/bonus/icons.ini"
    bool IsOperable() override;                           // landed only
    // "#OBJECT_HINT_GET"; "#OBJECT_HINT_SPEND" only when OperationKind::GetResource costs anything.
    void GetHintKeys(const char** title, const char** spend, const char** get) override;
    bool GetOperationCost(Game::cResources* gain, Game::cResources* cost,
                          Game::cResources* third) override; // OperationKind::GetResource's
    // The creature order of OperationKind::GetResource with (2, 8, 3), carried home; Refused when
    // it cannot be paid.
    StartAnswer TryStartOperation(bool byPlayer) override;
    // The subject's arrival; all in: "ResourceCollecting" and the heart bag on every worker.
    bool OnWorkerArrived(int32_t personId) override;
    // The fog watch, the wait, the jump, the end of the work and the fade; the subject's update.
    bool Update(int dt) override;
    // Nothing before the jump; scaled while jumping, faded once collected.
    void Draw(const sDrawContext* context) override;
    // Level editing: key '1' puts targetPos at the mouse's map point.
    void EditSupportPoint(int key, gPoint mapPoint);
    using cSubjectObject::EditSupportPoint;
    void DrawDebug(const sDrawContext* context) override; // + targetPos

    // ---- Data, in order -----------------------------------------------------------------------
    int32_t state = JUMPING_HEART_HIDDEN;
    Core::cTimer jumpTimer;
    gPoint targetPos;
    gPoint jumpStart;
    Core::cTimer fadeTimer; // the collected heart's fade (cObject::fadeTimer is the removal fade)
    bool fading = false;

private:
    void Jump();
    void OnCollected();
};

} // namespace Map
