// Map::cWhale (level type "whale"): the stranded whale. Held by nets, it idles (slots 1 and 0,
// echoed by the nets through GameEvent::WhaleWentAway) and takes no clicks; when three nets are
// removed (GameEvent::WhaleGridRemoved) it is free (GameEvent::WhaleStep, slot 4 then 2) and the
// workers may heal it (GameEvent::WhaleRepaired); 500 ms later it swims away (slot 3 held), fades
// over 0.7 of that slot and stays on the map unseen. It frees itself once: later
// GameEvent::WhaleGridRemoved only count. Game-loop thread only.
#pragma once

#include "core/util/cTimer.h"
#include "game/objects/creatures/sea/cSeaQuestSubject.h"

#include <cstdint>

namespace Map {

enum : int32_t {
    WHALE_STRANDED = 0,
    WHALE_FREE = 1,
    WHALE_HEALED = 2,
};

constexpr int32_t kWhaleNets = 3;
constexpr int32_t kWhaleAwayDelayMs = 500;

class cWhale : public cSeaQuestSubject {
public:
    void OnLevelLoaded() override; // not clickable, the first idle period, slot 1
    void OnEvent(const Game::cEvent& event) override;
    void RegisterInLists(Game::cEventRegistry* registry) override; // the subject's and 244
    bool Update(int dt) override;
    void Draw(const sDrawContext* context) override; // faded, then not at all
    OperationStatus GetOperationStatus() override;   // the subject's
    bool IsOperable() override;                      // free
    // Free: the subject's answer and order; else Allowed at once.
    StartAnswer TryStartOperation(bool byPlayer) override;
    bool OnWorkerArrived(int32_t personId) override; // "WhaleHeal", "WhaleCure"
    // healed, GameEvent::WhaleRepaired, away in 500 ms
    bool OnOperationComplete() override;

    // ---- Data, in order -----------------------------------------------------------------------
    int32_t stage = WHALE_STRANDED;
    Core::cTimer idleTimer;
    Core::cTimer awayTimer;
    Core::cTimer fadeTimer;
    Core::cTimer castTimer;
    int32_t netsLeft = kWhaleNets;
    bool fading = false;
    bool visible = true;
};

} // namespace Map
