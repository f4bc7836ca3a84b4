// Map::cEvilSmoke (type fx, sub-type evilsmoke): an effect object that ends when all tasks are
// done and then sends the workers to the exit it names, once.
#pragma once

#include "game/fx/cEffect.h"

namespace Map {

class cEvilSmoke : public cEffect {
public:
    cEvilSmoke() = default;

    // The effect object's, then GameEvent::AllTasksCompleted stops the effect softly.
    void OnEvent(const Game::cEvent& event) override;
    // The effect object's step; once the level is won and the effect has stopped and is not
    // waiting, GameEvent::WorkersLeaveByExit with the object's name id, posted once. Always false: the map
    // never deletes it by itself.
    bool Update(int dt) override;
    // GameEvent::WitchCasts and GameEvent::AllTasksCompleted
    void RegisterInLists(Game::cEventRegistry* registry) override;

    bool won = false;     // GameEvent::AllTasksCompleted was heard
    bool sentOut = false; // GameEvent::WorkersLeaveByExit was posted
};

} // namespace Map
