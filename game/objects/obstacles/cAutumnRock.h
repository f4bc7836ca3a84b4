// Map::cAutumnRock (level type "AutumnRock"): a rock that workers break. 580 ms after the
// worker's arrival it starts to break (slot 1, GameEvent::AutumnRockBroken); when slot 1 has played
// it lies as rubble (slot 2) and stays on the map. Rock states: 0 standing, 1 breaking, 2 rubble.
// Game-loop thread only.
#pragma once

#include "core/util/cTimer.h"
#include "game/map/cSubjectObject.h"

#include <cstdint>

namespace Map {

constexpr int32_t kAutumnRockBreakDelayMs = 580;

enum AutumnRockState : int32_t {
    ROCK_STANDING = 0,
    ROCK_BREAKING = 1,
    ROCK_RUBBLE = 2,
};

class cAutumnRock : public cSubjectObject {
public:
    bool Update(int dt) override; // the break's steps, then the subject's
    bool IsOperable() override;   // true
    bool GetOperationCost(Game::cResources* gain, Game::cResources* cost,
                          Game::cResources* third) override;
    bool OnWorkerArrived(int32_t personId) override; // the break delay; "RockDestroy"
    // The player's order: the repair (OperationKind::Repair); the subject's answer (Allowed, no
    // refusal) when it cannot be paid.
    StartAnswer TryStartOperation(bool byPlayer) override;

    int32_t rockState = ROCK_STANDING;
    Core::cTimer timer;
};

} // namespace Map
