// Map::cWitch17 (level type "witch17"): the witch of level 17, taken like a bonus. Each time a
// creature of that level wakes (GameEvent::TreeFolkCast) she casts: slot 1 for its length,
// "Witch17Cast", "AreaSpell". Her idle cycle (slots 0 and 1 or 3) runs only once its timer runs,
// which nothing starts. Game-loop thread only.
#pragma once

#include "core/util/cTimer.h"
#include "game/objects/bonuses/cBonus.h"

namespace Map {

class cWitch17 : public cBonus {
public:
    void RegisterInLists(Game::cEventRegistry* registry) override; // the subject's and 255
    void OnEvent(const Game::cEvent& event) override;
    void OnLevelLoaded() override; // the bonus's, then clickable
    // The bonus's; the cast's end back to idle and slot 0; the idle cycle while idle.
    bool Update(int dt) override;

    // ---- Data, in order -----------------------------------------------------------------------
    Core::cTimer castTimer;
    Core::cTimer idleTimer;
    bool idleActive = true;
};

} // namespace Map
