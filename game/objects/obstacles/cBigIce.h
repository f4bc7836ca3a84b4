// Map::cBigIce (level type "bigice"): a block of ice that needs one worker at each of its
// support points at once. When the last has arrived (GameEvent::DrivenAway) it melts 580 ms later,
// fades out for 1000 ms and is removed (GameEvent::ObjectRemoved and GameEvent::ObjectCompleted).
// Game-loop thread only.
#pragma once

#include "core/anim/cObjectSounds.h"
#include "core/util/cTimer.h"
#include "game/map/cSubjectObject.h"

#include <cstdint>

namespace Map {

constexpr int32_t kBigIceMeltDelayMs = 580;
constexpr int32_t kBigIceMeltMs = 1000;

class cBigIce : public cSubjectObject {
public:
    cBigIce(); // three workers, all free at once

    // ---- Overrides ----------------------------------------------------------------------------
    bool LoadFromIni(const char* file, const char* section) override; // + the "BigIce" sounds
    // The melt delay, then the melt; removed at its end (GameEvent::ObjectCompleted). Then the
    // subject's update.
    bool Update(int dt) override;
    void Draw(const sDrawContext* context) override; // faded while melting
    // The kind id; as many workers as support points, all free at once; slot 0.
    void OnLevelLoaded() override;
    bool IsOperable() override; // true
    // The repair's cost; unless clicked, the Worker entry is the number of workers needed.
    bool GetOperationCost(Game::cResources* gain, Game::cResources* cost,
                          Game::cResources* third) override;
    void GetHintKeys(const char** title, const char** spend, const char** get) override;
    // The workers controller's answer, and a path from the home of the kind's first worker to
    // every support point.
    bool IsReachable(bool fromHome, bool freeOnly) override;
    const char* GetHint() override; // null
    // The last arrival starts the melt delay and posts GameEvent::DrivenAway.
    bool OnWorkerArrived(int32_t personId) override;
    // The player's order: the repair (OperationKind::Repair), workers not waiting; Refused when
    // unpaid.
    StartAnswer TryStartOperation(bool byPlayer) override;

    // ---- Data, in order -----------------------------------------------------------------------
    Core::cObjectSounds soundSet;
    bool melting = false;
    Core::cTimer meltTimer;
};

} // namespace Map
