// Map::cMermaidSea (level type "mermaidsea"): the captive mermaid of level 8. 580 ms after a
// worker's arrival she is freed (slot 1 held; GameEvent::ObjectCompleted and
// GameEvent::SeaMermaidFreed, "Mermaid8Free"); when slot 1 has run, slot 2 and the quest dialog 8
// (GameEvent::ShowQuestDialog). Game-loop thread only.
#pragma once

#include "core/util/cTimer.h"
#include "game/objects/creatures/sea/cSeaQuestSubject.h"

#include <cstdint>

namespace Map {

enum : int32_t {
    SEA_MERMAID_CAPTIVE = 0,
    SEA_MERMAID_FREED = 2,
};

constexpr int32_t kSeaMermaidDialog = 8;

class cMermaidSea : public cSeaQuestSubject {
public:
    void OnLevelLoaded() override;                   // slot 0
    bool Update(int dt) override;                    // the freeing, the dialog; the subject's
    bool OnWorkerArrived(int32_t personId) override; // the freeing 580 ms later
    bool OrderAllowed() const override;              // captive

    // closed, slot 1 held, GameEvent::ObjectCompleted and GameEvent::SeaMermaidFreed, the sound
    void Free();

    // ---- Data, in order -----------------------------------------------------------------------
    Core::cTimer openDelay;
    Core::cTimer stageTimer;
    int32_t stage = SEA_MERMAID_CAPTIVE;
};

} // namespace Map
