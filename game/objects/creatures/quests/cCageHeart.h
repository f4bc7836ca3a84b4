// Map::cCageHeart (type "heart", sub-type "CageHeart"): a heart in a magic cage that two evil
// stones hold shut. Each destroyed stone (GameEvent::ObjectCompleted) sends a sparkle flying 2000
// ms to the cage; the first lets the claws fall (state 1, then 2), the second destroys the cage
// (state 3, then 4: the heart free, its glow on). Two clicks on evil stones
// (GameEvent::SubjectClicked) close its hints until then. While caged (states 0 and 2) an order is
// a kind-2 try that posts GameEvent::CagedHeartFreed and frees nothing; once free an order of kind
// 1 takes the heart home (GameEvent::HeartBroughtHome) and the cage stays empty (slot 6) after a
// 300 ms fade of the heart. Game-loop thread only.
#pragma once

#include "core/util/cTimer.h"
#include "engine/base/gPoint.h"
#include "game/map/cSubjectObject.h"

#include <cstdint>

namespace Map {

class cEffect;

enum : int {
    CAGE_HEART_CAGED = 0,
    CAGE_HEART_CLAWS = 1,
    CAGE_HEART_WEAKENED = 2,
    CAGE_HEART_DESTROYED = 3,
    CAGE_HEART_FREE = 4,
    CAGE_HEART_TAKEN = 5,
    CAGE_HEART_EMPTY = 6,
};

constexpr int32_t kCageHeartSparkleMs = 2000;
constexpr int32_t kCageHeartFadeMs = 300;
constexpr int kCageHeartStones = 2;

class cCageHeart : public cSubjectObject {
public:
    cCageHeart(); // stage timer stopped

    // ---- Overrides ----------------------------------------------------------------------------
    bool LoadFromIni(const char* file, const char* section) override; // + effect 0 "Heart"
    void SaveToIni(const char* file) override;                        // + childScript
    void GetChildScriptIni(char* out, int size) override;             // "data/bonus/icons.ini"
    void RegisterInLists(Game::cEventRegistry* registry) override;    // + 27 and 111
    // 27 from an evil stone: the sparkle and the stage timer; 111 on an evil stone: counted.
    void OnEvent(const Game::cEvent& event) override;
    bool IsOperable() override; // true
    bool GetOperationCost(Game::cResources* gain, Game::cResources* cost,
                          Game::cResources* third) override; // OperationKind::GetResource's
    // Free: OperationKind::GetResource with (2, 8, 3), carried home (Allowed when it cannot be
    // paid); caged (0, 2): the kind-2 try with (2, 9, 1) (Refused when it cannot be paid); else the
    // subject's answer.
    StartAnswer TryStartOperation(bool byPlayer) override;
    // The subject's arrival; all in for OperationKind::GetResource: the heart bag, state 5, 300 ms,
    // not clickable.
    bool OnWorkerArrived(int32_t personId) override;
    // OperationKind::Repair: GameEvent::CagedHeartFreed; else the glow stops; true
    bool OnOperationComplete() override;
    bool Update(int dt) override;                    // the stage steps and the sparkle's flight
    void Draw(const sDrawContext* context) override; // state 5: slot 6 under the fading heart

    // ---- Data, in order -----------------------------------------------------------------------
    int32_t state = CAGE_HEART_CAGED;
    Core::cTimer stageTimer;
    cEffect* sparkle = nullptr; // the flying "CageMagicSparkle" (looked up on the map before use)
    gPoint sparkleStart;
    int32_t stoneClicks = 0;
    int32_t stonesDestroyed = 0; // evil stones' GameEvent::ObjectCompleted taken

private:
    void NextState();
    void FlySparkle();
    void Explode(const char* sound);
};

} // namespace Map
