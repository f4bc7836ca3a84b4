// Map::cBubbles (type bubbles): on the underwater levels, bubbles rise now and then where things
// happen (GameEvent::DrivenAway, GameEvent::ObjectGathered, GameEvent::ObjectCompleted,
// GameEvent::PersonLeavesHome, GameEvent::SubjectClicked and GameEvent::PersonCameOut).
#pragma once

#include "game/map/cObject.h"

namespace Map {

class cBubbles : public cObject {
public:
    cBubbles(); // not clickable

    // The base's; on each of the six events one draw from the game stream: about one time in
    // four a second draw picks "Bubbles" or "Bubbles2", spawned at the event's point two layers
    // above this object with no lifetime, and the object plays the sound of that name.
    void OnEvent(const Game::cEvent& event) override;
    void RegisterInLists(Game::cEventRegistry* registry) override;
    // The base's, then the key childScript = "data/bonus/icons.ini" in the object's section
    // (the file is written by whoever saves it).
    void SaveToIni(const char* file) override;
};

} // namespace Map
