// Map::cChestGorn (type "chestgorn"): a chest on the way. The player's order
// (OperationKind::GetResource) keeps its Workers: 500 ms after the first arrives the chest opens
// ("ChestOpening", slot 1) and frees its cells; when the opening work ends it shows slot 2, and
// 2000 ms later the kept Workers are let go and a 200 ms OperationKind::GetResource work at the
// front of the queue empties it (they carry the chest's bag home). Emptied: GameEvent::HeartPicked,
// slot 3, no longer clickable. A lazy worker sent to the chest (OnCharacterArrived) removes it.
// Game-loop thread only.
#pragma once

#include "core/util/cTimer.h"
#include "game/map/cSubjectObject.h"

#include <cstdint>

namespace Map {

enum : int {
    CHEST_CLOSED = 0,
    CHEST_OPEN = 1,
    CHEST_WAITING = 2, // the emptying follows
    CHEST_EMPTIED = 3,
};

constexpr int32_t kChestOpenDelayMs = 500;
constexpr int32_t kChestEmptyDelayMs = 2000;
constexpr int32_t kChestEmptyWorkMs = 200;

class cChestGorn : public cSubjectObject {
public:
    cChestGorn(); // both timers stopped

    // ---- Overrides ----------------------------------------------------------------------------
    void SaveToIni(const char* file) override;            // the subject's and the child list
    void GetChildScriptIni(char* out, int size) override; // "data/bonus/icons.ini"
    void OnLevelLoaded() override;                        // the subject's; slot stage
    bool IsOperable() override;                           // closed only
    // The creature order of OperationKind::GetResource with the work order (2, 10, 1), its Workers
    // kept.
    StartAnswer TryStartOperation(bool byPlayer) override;
    // OperationKind::GetResource's missing resources.
    bool GetOperationCost(Game::cResources* gain, Game::cResources* cost,
                          Game::cResources* third) override;
    void GetHintKeys(const char** title, const char** spend, const char** get) override;
    // The subject's arrival; closed: the opening timer; later: "ResourceCollecting" for the
    // work's time and the chest's bag on every Worker.
    bool OnWorkerArrived(int32_t personId) override;
    // The subject's update, the opening, the finished works and the emptying's start.
    bool Update(int dt) override;
    bool OnCharacterArrived() override; // removed; true

    // ---- Data, in order -----------------------------------------------------------------------
    int32_t stage = CHEST_CLOSED;
    Core::cTimer openTimer;
    Core::cTimer emptyTimer;

private:
    void OnWorkFinished(); // a finished work in the current stage
    void StartEmptying();  // the kept Workers let go, the short work at the front of the queue
};

} // namespace Map
