// Map::cEagle (type "eagle"): the bird of the eagle portals. A level-placed eagle rests (state 0)
// and only animates. A sent eagle (cEaglePortal::SendEagle) flies from beyond the screen to the
// pick-up point (1), carries the person, hidden, to the drop point at 1/1.3 of its speed (4),
// sets it down there and flies out (7) beyond the opposite edge, where it leaves the map. The
// person is held by id and looked up each update: a person gone mid-flight ends the carrying
// and the eagle flies out. Game-loop thread only.
#pragma once

#include "engine/base/gPoint.h"
#include "game/map/cObject.h"

#include <cstdint>

namespace Map {

class cPerson;

namespace EagleState {
enum : int32_t {
    Resting = 0,
    Fetching = 1, // flying to the pick-up point
    Carrying = 4, // to the drop point
    Leaving = 7,  // flying out
};
}

enum : int {
    EAGLE_SLOT_FLY = 0,
    EAGLE_SLOT_CARRY = 3,
};

constexpr float kEagleSpeed = 0.7f;         // px per ms
constexpr float kEagleCarrySlowdown = 1.3f; // the carrying leg's dt is divided by it
constexpr float kEagleArrival = 10.0f;      // px
constexpr float kEagleRise = 30.0f;         // every point of the flight lies this much higher
constexpr float kEagleScale = 0.8f;

class cEagle : public cObject {
public:
    cEagle() = default;

    // ---- Overrides ----------------------------------------------------------------------------
    // The flight's step by state; true (the map removes the eagle) once it reaches its end.
    bool Update(int dt) override;
    bool UpdateAnimation(int dt) override; // the object's
    void Draw(const sDrawContext* context) override; // mirrored, scaled (creatureDrawCurrent)
    // UpdateAnimation, Update, UpdateAnimation: a flight goes on after the level's end.
    bool UpdateAfterLevelEnd(int dt) override;

    // ---- Virtual operation added --------------------------------------------------------------
    // One step towards the target at 0.7 px/ms (nothing at the target itself); the position.
    virtual gPointF MoveTowards(gPointF target, int dt);

    // Scale 0.8; start, end, pickup (a) and drop (b), each 30 px higher; mirrored when a lies
    // left of b; at start with slot 0 from its beginning; state 1.
    void Init(gPointF from, gPointF to, gPointF a, gPointF b, cPerson* carried);

    // ---- Data, in order -----------------------------------------------------------------------
    int32_t state = EagleState::Resting;
    gPointF start;
    gPointF end;
    gPointF pickup;
    gPointF drop;
    int32_t personId = -1;
    bool departed = false; // GameEvent::EagleStep posted

private:
    cPerson* Person() const; // the carried person on the map; null when gone
    bool Reached(gPointF target) const;
    void PickUp();
    void SetDown();
    void Leave(); // state 7
};

} // namespace Map
