// Map::cDaughtersTent (building, sub-type DaughtersTent): the daughters' hut, which also draws
// four girl animations beside the tent: idle (0), three random actions (1 to 3; 3 also when
// the daughters' spell walks out).
#pragma once

#include "core/anim/cAnimationPlayer.h"
#include "core/util/cTimer.h"
#include "game/objects/buildings/cHunterBuilding.h"

#include <cstdint>

namespace Map {

namespace GirlMode {
enum : int { Off, Idle, Action, Called };
}

constexpr int kTentGirlAnims = 4;

class cDaughtersTent : public cHunterBuilding {
public:
    // The hut's keys, then the girl offset (girlanimDelta0x, girlanimDelta0y) and the animations
    // girlanim0_0..girlanim0_3 (empty or "null": none).
    bool LoadFromIni(const char* file, const char* section) override;
    // The hut's events, then 62.
    void RegisterInLists(Game::cEventRegistry* registry) override;
    // The hut's; GameEvent::PersonStartsWalk of a walking DaughtersSpell calls the girls (mode 3).
    void OnEvent(const Game::cEvent& event) override;
    // The building's step and the hero; without the flag (built during play) the girls idle.
    void OnBuilt(bool flag) override;
    void OnRepaired() override; // the building's step, the hero, the girls idle
    // The hut's hero, moved to the tent with its first support point at (-20, 0).
    void CreateHero() override;
    // The girls' timer: idle turns to an action, an action or a call back to idle; then the
    // building's update.
    bool Update(int dt) override;
    void Draw(const sDrawContext* context) override;
    bool UpdateAnimation(int dt) override;
    // Broken or unbuilt: no girls; else idle; then the building's step.
    void OnLevelLoaded() override;

    // Mode 1: animation 0 for 5000 + a random part of 5000 ms (game stream); mode 2: one of 1..3
    // at random for its period; mode 3: animation 3 for its period. The chosen one restarts.
    void SelectGirlMode(int mode);

    int32_t girlX = 0;
    int32_t girlY = 0;
    Core::cAnimationPlayer girls[kTentGirlAnims];
    int32_t girlIndex = 0;
    Core::cTimer girlTimer;
    int32_t girlMode = GirlMode::Off;
    int32_t girlSpare = 0;
};

} // namespace Map
