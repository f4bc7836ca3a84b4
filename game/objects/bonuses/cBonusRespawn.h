// Map::cBonusRespawn: a bonus sphere. A worker uses it, which fills the player's bonus charge
// to the maximum; the sphere then regrows over growingPeriod and reappears. Game-loop thread
// only.
#pragma once

#include "core/anim/cObjectSounds.h"
#include "core/util/cTimer.h"
#include "game/map/cSubjectObject.h"

#include <cstdint>

namespace Map {

// Sphere states.
namespace SphereState {
enum : int { Ready = 0, Used = 1, Regrowing = 2, Reappearing = 3 };
}

constexpr int32_t kSphereGrowingMs = 10000;
constexpr int32_t kSphereReappearMs = 1000;

class cBonusRespawn : public cSubjectObject {
public:
    cBonusRespawn();

    bool LoadFromIni(const char* file, const char* section) override; // and growingPeriod
    OperationStatus GetOperationStatus() override; // Busy unless ready
    // The subject's; the end of a use (the charge filled, GameEvent::RespawnBonusUsed); the
    // regrowing and reappearing ends.
    bool Update(int dt) override;
    void Draw(const sDrawContext* context) override; // regrowing: the frame by the fraction
    void OnLevelLoaded() override;                   // the sound set; slot 0
    bool IsOperable() override;                      // ready
    // Shown while regrowing: elapsed / growingPeriod.
    char16_t* GetProgress(char16_t* text, float* fraction, bool* flag) override;
    const char* GetHint() override; // "#BONUS_RESPAWN_HINT"
    void GetHintKeys(const char** title, const char** spend, const char** get) override;
    // Whether the costs of OperationKind::GetResource can be paid (the shortfall into cost).
    bool GetOperationCost(Game::cResources* gain, Game::cResources* cost,
                          Game::cResources* third) override;
    bool OnWorkerArrived(int32_t personId) override; // ready: slot 2 reversed, used
    // A player's order of a ready sphere it can pay: work order (2, 8, 2),
    // OperationKind::GetResource Started.
    StartAnswer TryStartOperation(bool byPlayer) override;

    int32_t sphereState = SphereState::Ready;
    Core::cTimer stateTimer;
    int32_t growingPeriod = kSphereGrowingMs;
    int32_t resourceKind = 4;
    int32_t resourceValue = 0;
    Core::cObjectSounds soundSet;
};

} // namespace Map
