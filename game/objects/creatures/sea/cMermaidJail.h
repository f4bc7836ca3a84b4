// Map::cMermaidJail (level type "mermaidjail"): a jailed mermaid. Closed, it idles (slot 0,
// slot 5 once every 10..20 s). 580 ms after a worker's arrival the jail opens (slot 1 held,
// GameEvent::ObjectCompleted) while the work runs on; then the mermaid swims up to support point 1
// (slot 2), surfaces (slot 3) and is free (slot 4, GameEvent::JailedMermaidFreed). Game-loop thread
// only.
#pragma once

#include "core/anim/cObjectSounds.h"
#include "core/util/cTimer.h"
#include "game/objects/creatures/sea/cSeaQuestSubject.h"

#include <cstdint>

namespace Map {

// Stages of the mermaid jail.
enum : int32_t {
    JAIL_CLOSED = 0,
    JAIL_OPENING = 1,
    JAIL_SWIMMING_UP = 2,
    JAIL_SURFACING = 3,
    JAIL_FREE = 4,
};

class cMermaidJail : public cSeaQuestSubject {
public:
    bool LoadFromIni(const char* file, const char* section) override; // + the sound set
    // Slot 0, the first idle period, the target point.
    void OnLevelLoaded() override;
    // The sounds, the opening, the idle cycle, the rise and the stages; the subject's update.
    bool Update(int dt) override;
    bool OnWorkerArrived(int32_t personId) override; // sound 0; the opening 580 ms later
    bool OrderAllowed() const override;              // closed

    void Open(); // closed for clicks, slot 1 held, GameEvent::ObjectCompleted

    // ---- Data, in order -----------------------------------------------------------------------
    Core::cTimer openDelay;
    Core::cTimer idleTimer;
    Core::cTimer stageTimer;
    int32_t stage = JAIL_CLOSED;
    int32_t targetX = 0;
    int32_t targetY = 0;
    Core::cObjectSounds soundSet;
};

} // namespace Map
