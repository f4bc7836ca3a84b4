// Map::cHorseWitch (level type "horsewitch"): a witch on horseback that an exorcist takes away
// as a bonus (removed when taken). She idles (slot 0, now and then slot 1) and casts a light
// (slot 2, "SwordCastLight") whenever GameEvent::ObstacleFell names her. Game-loop thread only.
#pragma once

#include "core/util/cTimer.h"
#include "game/objects/bonuses/cBonus.h"

namespace Map {

// Animation slots of the horse witch.
enum : int {
    HORSEWITCH_SLOT_IDLE = 0,
    HORSEWITCH_SLOT_FIDGET = 1,
    HORSEWITCH_SLOT_CAST = 2,
};

class cHorseWitch : public cBonus {
public:
    cHorseWitch(); // both timers stopped

    void RegisterInLists(Game::cEventRegistry* registry) override; // + GameEvent::ObstacleFell
    void OnEvent(const Game::cEvent& event) override; // the subject's; a cast naming her
    // Only her own link: the worker kind "Exorcist", the idle timer (the bases' is not run).
    void OnLevelLoaded() override;
    // The bonus's answer; "horsewitch" always.
    StartAnswer TryStartOperation(bool byPlayer) override;
    // The bonus's update; the idle cycle while not casting; the cast's end. The removed flag.
    bool Update(int dt) override;

    Core::cTimer idleTimer;
    Core::cTimer castTimer;
};

} // namespace Map
