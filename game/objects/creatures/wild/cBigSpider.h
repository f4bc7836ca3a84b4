// Map::cBigSpider (level type "bigspider"): a giant spider that blocks a path until a crew of
// workers drives it off, one worker at each of its support points, all sent at once. Until then
// it idles (slot 0) and every 15 s plays its action once (slot 1). When the whole crew has
// arrived it posts GameEvent::DrivenAway and 580 ms later takes its death pose (slot 2), held on
// its last frame; the work time still runs for the workers, and the dead spider stays on the map.
// Game-loop thread only.
#pragma once

#include "core/anim/cObjectSounds.h"
#include "core/util/cTimer.h"
#include "game/map/cSubjectObject.h"

#include <cstdint>

namespace Map {

// Animation slots of the big spider.
enum : int {
    SPIDER_SLOT_IDLE = 0,
    SPIDER_SLOT_ACTION = 1, // played once
    SPIDER_SLOT_DEATH = 2,  // held on its last frame
};

constexpr int32_t kBigSpiderCrew = 3;           // workers needed until the level is loaded
constexpr int32_t kBigSpiderIdleMs = 15000;     // between two actions
constexpr int32_t kBigSpiderDeathDelayMs = 580; // from the crew's last arrival to the pose

class cBigSpider : public cSubjectObject {
public:
    cBigSpider(); // a crew of three, all free at once; the pose timer at 1 ms, running

    // ---- Overrides ----------------------------------------------------------------------------
    bool LoadFromIni(const char* file, const char* section) override; // + the "BigSpider" sounds
    // The kind id; as many workers as support points, all free at once.
    void OnLevelLoaded() override;
    // The sounds; the pose cycle, or the death pose when its delay is over; the subject's update.
    bool Update(int dt) override;
    // The repair's cost; until ordered, the Worker entry is the crew's size.
    bool GetOperationCost(Game::cResources* gain, Game::cResources* cost,
                          Game::cResources* third) override;
    void GetHintKeys(const char** title, const char** spend, const char** get) override;
    // The workers controller's answer, and a path from the kind's first worker to every support
    // point; false without a worker of the kind.
    bool IsReachable(bool fromHome, bool freeOnly) override;
    const char* GetHint() override; // null
    // The crew's last arrival: the death delay, the children hidden, the sound,
    // GameEvent::DrivenAway.
    bool OnWorkerArrived(int32_t personId) override;
    // The player's order: the repair (OperationKind::Repair), early arrivals not waiting; Refused
    // when it cannot be paid.
    StartAnswer TryStartOperation(bool byPlayer) override;

    // ---- Data, in order -----------------------------------------------------------------------
    Core::cObjectSounds soundSet;
    int32_t dying = 0; // 1 once the crew is complete
    Core::cTimer poseTimer;
};

} // namespace Map
