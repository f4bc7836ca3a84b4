// Map::cTroll (level type "troll"): a troll standing in the way, idling with "TrollSmoke" about
// it. A worker scares it off with one paid order (OperationKind::Repair): at the arrival it stops
// being an obstacle and plays its fright, then stays gone; when the work ends it posts
// GameEvent::TrollFed once, to which the level's troll cloud answers. Game-loop thread only.
#pragma once

#include "core/anim/cObjectSounds.h"
#include "core/util/cTimer.h"
#include "game/map/cSubjectObject.h"

#include <cstdint>

namespace Map {

// Phases of the troll.
enum : int32_t {
    TROLL_IDLE = 0,
    TROLL_GESTURE = 1,
    TROLL_FRIGHTENED = 2,
    TROLL_GONE = 3,
};

class cTroll : public cSubjectObject {
public:
    // ---- Overrides ----------------------------------------------------------------------------
    // The subject's keys, the sub-type's sounds and "TrollSmoke" as effect 0.
    bool LoadFromIni(const char* file, const char* section) override;
    // The object's load, the worker kind, the idle timer, effect 0 started.
    void OnLevelLoaded() override;
    bool Update(int dt) override; // the subject's, the sounds, GameEvent::TrollFed, the phase timer
    void GetChildScriptIni(char* out, int size) override; // "data/obstacles/icons.ini"
    bool WantsWorkerFromHome() override;                  // true
    bool IsOperable() override;                           // true
    bool GetOperationCost(Game::cResources* gain, Game::cResources* cost,
                          Game::cResources* third) override; // OperationKind::Repair
    void GetHintKeys(const char** title, const char** spend, const char** get) override;
    // Closed, the obstacle cleared, the fright (slot 2) for its length, sound 0, the smoke
    // stopped.
    bool OnWorkerArrived(int32_t personId) override;
    // The subject's answer; a player's order that can be paid: (3, 16, 1), OperationKind::Repair,
    // no delivery.
    StartAnswer TryStartOperation(bool byPlayer) override;

    // ---- Data, in order -----------------------------------------------------------------------
    int32_t phase = TROLL_IDLE;
    Core::cTimer phaseTimer;
    Core::cObjectSounds trollSounds;

private:
    void OnPhaseTimer();
};

} // namespace Map
