// Map::cMermanUnderwater (level type "mermanunderwater"): a super bonus that waits for the four
// jailed mermaids. It idles (slot 0, slot 1 or 3 once every 10..20 s), casts when a trap catches
// a worker (GameEvent::TrapCaught: slot 2, "MermanCast", "MermanHorn") and, at the fourth freed
// mermaid (GameEvent::JailedMermaidFreed), plays slot 2 once and leaves ("MermanDisappear").
// Clickable on level 36 only, where the tavern's drinker may also clear it. Game-loop thread only.
#pragma once

#include "core/util/cTimer.h"
#include "game/objects/creatures/sea/cSuperBonus.h"

#include <cstdint>

namespace Map {

constexpr int32_t kMermanMermaids = 4;

class cMermanUnderwater : public cSuperBonus {
public:
    // The super bonus's; GameEvent::JailedMermaidFreed counts the mermaids down (the last one sends
    // it away), GameEvent::TrapCaught casts.
    void OnEvent(const Game::cEvent& event) override;
    // The super bonus's; the cast's end, the departure, its own idle cycle.
    bool Update(int dt) override;
    // The super bonus's, its idle cycle off; clickable on level 36 only; the first idle period.
    void OnLevelLoaded() override;
    void RegisterInLists(Game::cEventRegistry* registry) override; // the subject's, 50, 240, 239
    bool OnWorkerArrived(int32_t personId) override; // "WarriorAttack", then the super bonus's

    // ---- Data, in order -----------------------------------------------------------------------
    int32_t mermaidsLeft = kMermanMermaids;
    Core::cTimer leaveTimer;
    Core::cTimer castTimer;
    Core::cTimer mermanIdleTimer;
    bool mermanIdle = true;
    bool clickableHere = false;
};

} // namespace Map
