// Map::cObstacleCreature: a hostile animal or monster standing on a path (a slug, a wolf, a
// ghost...). It blocks the way until a worker (or the hero kind it names) drives it off, which
// works as taking a bonus, reward included; it then fades out. It is present from the start,
// shows up after a delay, or waits hidden until a named bonus is picked up or a game event names
// it. Its looks are an embedded ambient creature. Game-loop thread only.
#pragma once

#include "core/util/cTimer.h"
#include "engine/base/gFixedString.h"
#include "game/objects/creatures/wild/cSimpleCreature.h"
#include "game/objects/bonuses/cBonus.h"

#include <cstdint>

namespace Map {

constexpr int32_t kCreatureCalledDelayMs = 2000; // hidden after the named bonus's pick-up
constexpr int32_t kCreatureFadeInMs = 1000;      // the fade-in when an event names it

class cObstacleCreature : public cBonus {
public:
    cObstacleCreature();

    // The subject's handling; while waiting: the pick-up of DeletingBonus
    // (GameEvent::ObjectGathered) or GameEvent::WitchCasts naming it calls it.
    void OnEvent(const Game::cEvent& event) override;
    // The bonus's keys, the embedded creature's from the same section, then periodBeforeAppear,
    // startOnEffect and DeletingBonus.
    bool LoadFromIni(const char* file, const char* section) override;
    // The subject's effects and fade, the object's step, the creature's phases.
    bool UpdateAnimation(int dt) override;
    // The creature; the end of the appearance delay; the bonus's update.
    bool Update(int dt) override;
    // Nothing while waiting or delayed; else the creature at the object's place with the fade's
    // or the appearance's alpha, the signs at its screen point, the effects.
    void Draw(const sDrawContext* context) override;
    // The bonus's step, the creature's; the delay; hidden while waiting; the sub-type's effect.
    void OnLevelLoaded() override;
    void SetHighlight(bool on) override;                           // and the creature's
    void RegisterInLists(Game::cEventRegistry* registry) override; // and 195, 83
    // The creature back to idle, effect 0 stopped, then the bonus's arrival.
    bool OnWorkerArrived(int32_t personId) override;
    // Sound 0 on every call, then the bonus's answer.
    StartAnswer TryStartOperation(bool byPlayer) override;

    // Waiting hidden (the called state of startOnEffect).
    bool IsWaiting() const { return startOnEffect; }

    cSimpleCreature creature;
    Core::cTimer appearDelay;
    int32_t periodBeforeAppear = 0;
    bool startOnEffect = false;
    int32_t deletingBonusId = 0;
    gFixedString<100> deletingBonus;

private:
    void Appear(); // no longer waiting: an obstacle, shown
};

} // namespace Map
