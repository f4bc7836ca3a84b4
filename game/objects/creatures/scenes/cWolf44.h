// Map::cWolf44 (type "wolf44"): the wolf of level 44 in its blue fire. First a team of
// Exorcists, one per support point and all free at once, is ordered (OperationKind::Repair); when
// the work ends they stay and cast one after another every 1600 ms, each leaving a fire (slots 5,
// 6, 7 drawn at the fire points); then they are released (person state 8) and the wolf waits for
// Ragnar at its Ragnar point (GameEvent::WolfDefeated). Ragnar's order (OperationKind::GetResource)
// starts a scene (GameEvent::ScriptedSceneStarts); its end shows dialog 44 and posts
// GameEvent::ScriptedSceneEnds and GameEvent::Wolf44Step. Slot 4 and effect 0 "BlueFire" are drawn
// under it. Game-loop thread only.
#pragma once

#include "core/util/cTimer.h"
#include "engine/base/gPoint.h"
#include "engine/base/gSmallArray.h"
#include "game/map/cSubjectObject.h"

#include <cstdint>

namespace Map {

// Stages of the wolf of level 44.
enum : int32_t {
    WOLF44_WAITING = 0,      // the Exorcists ordered or not yet
    WOLF44_CASTING = 1,      // the Exorcists cast in turn
    WOLF44_CAST_DONE = 2,    // the last cast ended
    WOLF44_WAITS_RAGNAR = 3, // the Exorcists released; Ragnar's order
};

// Animation slots of the wolf of level 44.
enum : int {
    WOLF44_SLOT_IDLE = 0,
    WOLF44_SLOT_LIGHT = 2, // an idle action with "Wolf44Light"
    WOLF44_SLOT_CAST = 3,
    WOLF44_SLOT_UNDER = 4, // drawn under it, the blue fire's place
    WOLF44_SLOT_FIRE = 5,  // 5 + i: the fire at fire point i
};

constexpr int32_t kWolf44Crew = 3;
constexpr int32_t kWolf44FirstCastMs = 100;
constexpr int32_t kWolf44CastMs = 1600;
constexpr int kWolf44Dialog = 44;
constexpr int kWolf44FireSlots = 3;
constexpr int kWolf44EditKey = 49; // '1'

class cWolf44 : public cSubjectObject {
public:
    cWolf44(); // three workers, all free at once; the timers stopped

    // ---- Overrides ----------------------------------------------------------------------------
    bool LoadFromIni(const char* file, const char* section) override; // the subject's; ragnarX/Y
    void SaveToIni(const char* file) override;                        // ragnarX/Y and childScript
    void GetChildScriptIni(char* out, int size) override;             // "data/obstacles/icons.ini"
    // The subject's link; the fire slots restarted; as many workers as support points, all at
    // once; the idle timer 7000..12000 ms; "BlueFire" made and started.
    void OnLevelLoaded() override;
    bool Update(int dt) override;          // the idle cycle, the casts, the release, Ragnar's end
    bool UpdateAnimation(int dt) override; // the fire slots, then the subject's
    void Draw(const sDrawContext* context) override; // slot 4 and the fire under, the fires over
    bool IsOperable() override;                      // true
    // The controller's answer and a path from the home of the first worker of its kind to every
    // support point.
    bool IsReachable(bool fromHome, bool freeOnly) override;
    // Stage 0: the Exorcists' order (2, 1, 2), OperationKind::Repair, workers kept; stage 3:
    // Ragnar's (30, 1, 30), OperationKind::GetResource, sent on, closed,
    // GameEvent::ScriptedSceneStarts. Refused when it cannot be paid.
    StartAnswer TryStartOperation(bool byPlayer) override;
    // Stage 0: the crew's cost (OperationKind::Repair); after: OperationKind::GetResource's missing
    // resources.
    bool GetOperationCost(Game::cResources* gain, Game::cResources* cost,
                          Game::cResources* third) override;
    void GetHintKeys(const char** title, const char** spend, const char** get) override;
    const char* GetHint() override; // none
    // The subject's; the last of the team in: closed, "Wolf44CastLight", "Wolf44Laugh".
    bool OnWorkerArrived(int32_t personId) override;
    bool OnOperationComplete() override; // the subject's; true
    void EditSupportPoint() override;    // the editor's slot: nothing without a key and a point

    // ---- Virtual operation added ----------------------------------------------------------------
    // The wolf's position (truncated) plus the Ragnar point.
    virtual gPoint GetRagnarPoint();

    // The editor's key '1' puts the Ragnar point at the map point (other keys: nothing).
    void EditSupportPoint(int key, gPoint mapPoint);

    // ---- Data, in order -----------------------------------------------------------------------
    int32_t stage = WOLF44_WAITING;
    Core::cTimer idleTimer;
    Core::cTimer castTimer;
    int32_t castCount = 0;
    gSmallArray<gPoint, 3> firePoints;
    int32_t ragnarX = 0;
    int32_t ragnarY = 0;

private:
    void IdleStep();
    void Cast();
    void EndCast(int worker); // its action reset, its point a fire
    void ReleaseExorcists();
};

} // namespace Map
