// Map::cBonusIceStatue: a statue workers break. The level counts the statues broken; the second
// may hold the prize (13 in 100) and the third holds it when the second did not. Game-loop
// thread only.
#pragma once

#include "core/anim/cObjectSounds.h"
#include "core/util/cTimer.h"
#include "game/map/cSubjectObject.h"

#include <cstdint>

namespace Map {

namespace StatueState {
enum : int { Whole = 0, Broken = 1 };
}

// The prize draw of the second statue: (r × 100) / 32768 above 86.
bool statueDrawWins(int32_t r);

class cBonusIceStatue : public cSubjectObject {
public:
    cBonusIceStatue(); // "IceSparkles" as effect 0

    // The subject's; a finished break: GameEvent::IceStatueBroken (prize) or 137, its sound and
    // animation, the statue closed; the prize animation's end.
    bool Update(int dt) override;
    void Draw(const sDrawContext* context) override; // only with a valid context
    // The level's counter and prize flag reset; the sparkles; the sound set of the sub-type.
    void OnLevelLoaded() override;
    void RequestWorkers() override;
    void CancelOperation() override;
    bool IsOperable() override; // true
    // Costs of OperationKind::Repair while whole, of OperationKind::GetResource once broken.
    bool GetOperationCost(Game::cResources* gain, Game::cResources* cost,
                          Game::cResources* third) override;
    void GetHintKeys(const char** title, const char** spend, const char** get) override;
    // Counted once when whole (the prize draw at the second, the prize at the third without
    // one given); the deliver flag cleared; GameEvent::TimedWorkStarted for the break time.
    bool OnWorkerArrived(int32_t personId) override;
    // A player's order it can pay: work order (2, 10, 1), OperationKind::Repair Started; else
    // Refused.
    StartAnswer TryStartOperation(bool byPlayer) override;

    // The level-wide statue counter and prize-given flag.
    static int32_t sBrokenCount;
    static bool sPrizeGiven;

    Core::cObjectSounds soundSet;
    int32_t statueState = StatueState::Whole;
    bool hasPrize = false;
    Core::cTimer animTimer;
};

} // namespace Map
