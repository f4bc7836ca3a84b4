// Map::cBatHeart (type "heart", sub-type "BatHeart"): a heart that bats snatch away each time
// workers reach it. Each order is OperationKind::GetResource with the work order (2, 8, m); while
// stage is below stagesMax the arrival brings the bats (state 1, 500 ms), the heart flies 3000 ms
// on an arc to the next target (state 2; the target is blocked in the path grid before it flies)
// and rests there once the bats have gone (state 3, then 0). The order after the last flight takes
// it: the workers carry it home (GameEvent::HeartBroughtHome) and it is removed 300 ms later.
// Game-loop thread only.
#pragma once

#include "core/util/cTimer.h"
#include "engine/base/gPoint.h"
#include "game/map/cSubjectObject.h"

#include <cstdint>

namespace Map {

enum : int {
    BAT_HEART_RESTING = 0,
    BAT_HEART_BATS_COME = 1,
    BAT_HEART_FLYING = 2,
    BAT_HEART_BATS_LEAVE = 3,
};

constexpr int kBatHeartTargets = 4;
constexpr int32_t kBatHeartWaitMs = 500;
constexpr int32_t kBatHeartFlightMs = 3000;
constexpr int32_t kBatHeartRemoveMs = 300;

class cBatHeart : public cSubjectObject {
public:
    cBatHeart(); // flight timer stopped

    // ---- Overrides ----------------------------------------------------------------------------
    // The subject's keys, stagesMax (above 4 taken as 4) and target1X .. target4Y; effect 0
    // "Heart" (started) and effect 1 "HeartBats".
    bool LoadFromIni(const char* file, const char* section) override;
    void SaveToIni(const char* file) override;            // the same keys, stagesMax capped
    void GetChildScriptIni(char* out, int size) override; // "data/bonus/icons.ini"
    bool IsOperable() override;                           // true
    void GetHintKeys(const char** title, const char** spend, const char** get) override; // none
    bool GetOperationCost(Game::cResources* gain, Game::cResources* cost,
                          Game::cResources* third) override; // OperationKind::GetResource's
    // The subject's answer; a player's allowed click: (2, 8, 3) after the last flight (carried
    // home), else (2, 8, 1); StartOperation(1); Started.
    StartAnswer TryStartOperation(bool byPlayer) override;
    // The subject's arrival; all in: the bats come, or the heart is taken (its bag on every
    // worker, removed 300 ms later).
    bool OnWorkerArrived(int32_t personId) override;
    // The flight on its arc, the bats' leaving, the flight timer; then the subject's update.
    bool Update(int dt) override;
    // A taken heart whose work still runs lets its workers go home with it first (else they
    // would work on at a heart that is gone and never bring it home).
    void Remove() override;
    void Draw(const sDrawContext* context) override; // the subject's; nothing unusable
    // Level editing: keys '1' to '4' put target 1 to 4 at the mouse's map point.
    void EditSupportPoint(int key, gPoint mapPoint);
    using cSubjectObject::EditSupportPoint;
    void DrawDebug(const sDrawContext* context) override; // + the targets, joined

    // ---- Data, in order -----------------------------------------------------------------------
    int32_t state = BAT_HEART_RESTING;
    int32_t stage = 0;     // flights made; the index of the next target
    int32_t stagesMax = 1; // until read
    gPoint targets[kBatHeartTargets];
    gPoint flightStart;
    Core::cTimer flightTimer;

private:
    void StartFlight();
    void FlyAlongArc();
};

} // namespace Map
