// Map::cDaughtersSpell: the worker kind "DaughtersSpell" of the daughters' tent, a person shown
// only as its particle effect (effect 0, key "effect"). Ordered to a job it waits, warps with a
// sound and then travels its path; sent home it arrives at once. It ignores game events, has no
// animations and keeps a reduced ladder rule of its own. Game-loop thread only.
#pragma once

#include "core/util/cTimer.h"
#include "game/map/cPerson.h"

#include <cstdint>

namespace Map {

// Warp phases.
namespace SpellWarp {
enum : int {
    None,      // 0
    Waiting,   // 1
    Warping,   // 2
    Travelling // 3
};
}

class cDaughtersSpell : public cPerson {
public:
    static constexpr int32_t kWarpPhaseMs = 1500;
    static constexpr float kLadderSpeedScale = 0.195f;

    cDaughtersSpell();

    // ---- Overrides ----------------------------------------------------------------------------
    void OnEvent(const Game::cEvent& event) override; // nothing
    // "effect" (effect 0 becomes that particle effect), "GatherSoundKey", then the subject keys.
    bool LoadFromIni(const char* file, const char* section) override;
    bool LoadAnimationsFromIni(const char* file, const char* section) override; // nothing; true
    bool UpdateAnimation(int dt) override; // effect 0 only
    // The first-appearance and arrival timers, the warp, the walk in phases 0 and 3 (ladders,
    // arrival), the come-out timer and the gather sounds; the removed bit.
    bool Update(int dt) override;
    // Effect 0 only, at the spell's place (the ladder's anchor x on a ladder).
    void Draw(const sDrawContext* context) override;
    // The subject's; the speed from the level's current speed (no running trail).
    void OnLevelLoaded() override;
    void SetKind(int32_t kindId) override; // the kind, no voice
    // Going home: placed on the target (or the path's last point) and arrived at once. Otherwise
    // the warp starts (1500 ms, phase 1, layer 1) and the walk with it, the spell on its first
    // point.
    void WalkTo(const cPath& points, int32_t targetId, bool goingHome, float walkSpeed) override;
    void StartWork(int operationKind, int32_t durationMs, int direction) override; // state 4, effect 0 off

    // ---- Data, in order -----------------------------------------------------------------------
    int32_t warpPhase = SpellWarp::None;
    Core::cTimer warpTimer;

private:
    void CheckSpellLadders();
};

} // namespace Map
