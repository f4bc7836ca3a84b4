// Map::cWinterIce (level type "WinterIce"): a girl frozen in ice that workers free in three
// orders. Two repairs (OperationKind::Repair) crack the ice (stages 0 -> 1 -> 2 -> 3 -> 4); in the
// third order workers from their home bring her a heart (OperationKind::GetResource,
// GameEvent::WinterIceUncharmed), which flies into the ice; she comes forth, back to life
// (GameEvent::FrozenGirlStep, the fog opened) and stays free (stage 6). Between orders the current
// animation is replayed every 2 to 3 seconds. Game-loop thread only.
#pragma once

#include "core/util/cTimer.h"
#include "game/map/cSubjectObject.h"

#include <cstdint>

namespace Map {

// Stages of the winter ice (each has the animation slot of its number).
enum : int {
    WINTERICE_FROZEN = 0,
    WINTERICE_CRACK1 = 1,
    WINTERICE_CRACKED = 2,
    WINTERICE_CRACK2 = 3,
    WINTERICE_WAITING = 4,
    WINTERICE_WAKING = 5,
    WINTERICE_FREE = 6,
};

constexpr int32_t kWinterIceCrackDelayMs = 580;
constexpr int32_t kWinterIceHeartDelayMs = 1400;
constexpr int32_t kWinterIceHeartFlightMs = 2000;
constexpr int32_t kWinterIceGirlMs = 1900;
constexpr int32_t kWinterIceSunLayer = 52;

class cWinterIce : public cSubjectObject {
public:
    cWinterIce();
    ~cWinterIce() override; // the heart's flight

    // ---- Overrides ----------------------------------------------------------------------------
    bool LoadFromIni(const char* file, const char* section) override; // + its two effects
    void GetChildScriptIni(char* out, int size) override; // "data/obstacles/icons.ini"
    void OnLevelLoaded() override; // the first replay pause, the sparkles, the subject's
    // Stage 0 or 2: the repair; stage 4: the heart (GameEvent::WinterIceUncharmed); else Allowed.
    StartAnswer TryStartOperation(bool byPlayer) override;
    // The subject's; in stage 4 the workers carry the heart bag.
    void RequestWorkers() override;
    bool WantsWorkerFromHome() override; // stage 4: the heart's workers come from home
    // The subject's; all in: the heart sequence (stage 4) or the crack after 580 ms.
    bool OnWorkerArrived(int32_t personId) override;
    bool Update(int dt) override;          // the heart sequence, then the subject's
    bool UpdateAnimation(int dt) override; // the subject's, then the stage animations
    void Draw(const sDrawContext* context) override; // the subject's (sign and effects once)
    bool IsOperable() override; // stage 0, 2, or 4 until the heart is given
    // The heart's cost (OperationKind::GetResource) in stage 4, else the repair's
    // (OperationKind::Repair); whether he can pay.
    bool GetOperationCost(Game::cResources* gain, Game::cResources* cost,
                          Game::cResources* third) override;
    void GetHintKeys(const char** title, const char** spend, const char** get) override;

    // The operation kind ordered in the current stage.
    int OrderKind() const;

    // ---- Data, in order -----------------------------------------------------------------------
    int32_t heartState = 0; // 0 none, 1 brought, 2 flying, 3 the girl comes forth, 4 done
    int32_t stage = WINTERICE_FROZEN;
    Core::cTimer animTimer;
    bool replaying = false;
    Core::cTimer stepTimer;

private:
    void AdvanceStage();
    void LaunchHeart();
    void RestartReplayPause();
    void DeleteEffects();
};

} // namespace Map
