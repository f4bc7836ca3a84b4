// Map::cSeaBonus: a bonus place living in the sea. The bonus is put next to it; its own
// animations show it surfacing before the next bonus and diving after a take. Game-loop thread
// only.
#pragma once

#include "game/objects/bonuses/cBonusPlace.h"

namespace Map {

// Sea states.
namespace SeaState {
enum : int { Waiting = 0, Surfacing = 1, Shown = 2, Diving = 3 };
}

constexpr int32_t kSeaSurfaceLeadMs = 300; // the surfacing ends this long after the wait

class cSeaBonus : public cBonusPlace {
public:
    cSeaBonus(); // shown

    // The state timer (diving -> waiting, surfacing -> shown; a wait near its end surfaces),
    // then the place's update.
    bool Update(int dt) override;
    // Slot 0 (the sea) at its screen point, the growth effects, the current animation.
    void Draw(const sDrawContext* context) override;
    void OnLevelLoaded() override;                                 // the place's, then shown
    void RegisterInLists(Game::cEventRegistry* registry) override; // 83 and 146

    // 0 slot 3; 1 slot 2 and the timer for its length; 2 slot 1; 3 slot 4 and the timer for
    // its length; then the state stored.
    virtual void SetSeaState(int state);

    int32_t seaState = SeaState::Shown;
    Core::cTimer stateTimer;

protected:
    // Food: (x + 5, y + 5), mirrored: (x - 5, y + 5) and the bonus mirrored; other kinds:
    // (x + 5, y + 5), mirrored: (x, y + 4).
    gPoint BonusPoint(bool* mirrored) const override;
    const char* SpawnEffectName() const override; // "Bubbles"
    int32_t GrowthOffsetX() const override;       // 0
    void OnBonusTaken() override;                 // diving
    void OnRespawnOrdered() override;             // shown (before the place's steps)
};

} // namespace Map
