// Game::IPersonPassage: a map object that workers cross on their paths and that must not close
// or appear while one of them still has to pass (the arm door, the appearing obstacles). The
// workers controller tells it of every worker whose path leads through its obstacle rectangle.
#pragma once

namespace Map {
class cPerson;
}

namespace Game {

class IPersonPassage {
public:
    virtual void AddPersonOnWayOut(Map::cPerson* person) = 0;  // sent to work
    virtual void AddPersonOnWayHome(Map::cPerson* person) = 0; // sent home

protected:
    ~IPersonPassage() = default;
};

} // namespace Game
