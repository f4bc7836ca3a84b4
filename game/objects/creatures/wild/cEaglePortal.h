// Map::cEaglePortal (type "portal", sub-type "eagleportal"): a path link where an eagle carries
// a walking person to the portal's other point. The person's link code holds the person at the
// portal and calls SendEagle; the eagle (cEagle.h) flies in from beyond the screen along the
// line through both points, carries the person over and flies out beyond the opposite edge.
// Game-loop thread only.
#pragma once

#include "core/anim/cObjectSounds.h"
#include "engine/base/gPoint.h"
#include "game/map/cObject.h"

namespace Map {

class cEagle;
class cPerson;

class cEaglePortal : public cObject {
public:
    static constexpr const char* kSoundsFile = "data/obstacles/sounds.ini";
    static constexpr const char* kSoundsSection = "eagle";
    static constexpr const char* kEagleFile = "data/creatures/eagle/eagle.ini";
    static constexpr const char* kEagleSection = "eagle";
    static constexpr float kOffScreenMargin = 250.0f; // the flight's ends lie this far out

    // ---- Overrides ----------------------------------------------------------------------------
    bool Load(Core::cBinaryStream& stream) override; // the object's, then the sound set
    bool LoadFromIni(const char* file, const char* section) override; // the same
    bool Update(int dt) override; // the sound set, then the object's update
    void Draw(const sDrawContext* context) override; // mirrored, scaled (creatureDrawCurrent)
    void Save(Core::cBinaryStream& stream) override; // the object's only
    void SaveToIni(const char* file) override;       // the object's only

    // A new eagle (the factory's "eagle" with its next id, the keys of [eagle] of kEagleFile)
    // joins the map and fetches the person at from and sets it down at to; sound 0 of the set
    // plays at the portal's x. The eagle; null without a map.
    cEagle* SendEagle(gPoint from, gPoint to, cPerson* person);

    // Where a flight along the line through from and to begins and ends: the line's points at
    // Y = -250 and Y = screen height + 250 when it is steeper than 45 degrees, else at X = -250
    // and X = screen width + 250; it begins on the side of from (a zero dx or dy counts as
    // 0.001).
    static void FlightEnds(gPoint from, gPoint to, gPointF* start, gPointF* end);

    Core::cObjectSounds sounds;
};

} // namespace Map
