// Map::cStoneMan (level type "stoneman"): a man of stone that stands frozen until a worker
// strikes it (one operation of OperationKind::Repair): 580 ms after the worker's arrival it wakes,
// plays its wake animation (slot 0) and then stays in slot 1. Its animations stand still until it
// wakes. Game-loop thread only.
#pragma once

#include "core/anim/cObjectSounds.h"
#include "core/util/cTimer.h"
#include "game/map/cSubjectObject.h"

#include <cstdint>

namespace Map {

constexpr int32_t kStoneManStrikeMs = 580;

class cStoneMan : public cSubjectObject {
public:
    // ---- Overrides ----------------------------------------------------------------------------
    bool LoadFromIni(const char* file, const char* section) override; // the subject's, flipX
    // The kind id, the sound set "StoneMan", animation slot 0.
    void OnLevelLoaded() override;
    bool UpdateAnimation(int dt) override; // nothing before it wakes
    // The strike and wake timers, the sound set, the subject's update.
    bool Update(int dt) override;
    void Draw(const sDrawContext* context) override; // valid contexts only
    bool IsOperable() override;                      // true
    bool GetOperationCost(Game::cResources* gain, Game::cResources* cost,
                          Game::cResources* third) override;
    void GetHintKeys(const char** title, const char** spend, const char** get) override;
    // The subject's; sound 0 for the work; the strike 580 ms later.
    bool OnWorkerArrived(int32_t personId) override;
    // Not yet awake and ordered by the player: Refused when it cannot be paid, else Started.
    StartAnswer TryStartOperation(bool byPlayer) override;

    // Closed, awake, the wake animation, GameEvent::ObjectCompleted, sound 1.
    void Wake();

    // ---- Data, in order -----------------------------------------------------------------------
    Core::cTimer wakeTimer;
    Core::cTimer strikeTimer;
    bool awake = false;
    Core::cObjectSounds soundSet;
};

} // namespace Map
