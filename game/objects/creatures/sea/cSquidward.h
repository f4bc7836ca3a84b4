// Map::cSquidward (level type "squidward"): a squid the workers take like a bonus. It idles
// (slot 0, slot 1 once every 5..10 s) and casts (slot 2, "SquidCastLight") when a falling
// obstacle names it (GameEvent::ObstacleFell); the idle waits while it casts. Game-loop thread
// only.
#pragma once

#include "core/util/cTimer.h"
#include "game/objects/bonuses/cBonus.h"

namespace Map {

class cSquidward : public cBonus {
public:
    cSquidward(); // clickable

    void RegisterInLists(Game::cEventRegistry* registry) override; // the subject's and 231
    void OnEvent(const Game::cEvent& event) override;
    StartAnswer TryStartOperation(bool byPlayer) override; // the bonus's, with "squidward" always
    // The bonus's; the idle cycle unless casting; the cast's end back to slot 0.
    bool Update(int dt) override;
    void OnLevelLoaded() override; // the bonus's; the first idle period

    void Cast(); // "SquidCastLight", slot 2 for its length

    // ---- Data, in order -----------------------------------------------------------------------
    Core::cTimer idleTimer;
    Core::cTimer castTimer;
};

} // namespace Map
