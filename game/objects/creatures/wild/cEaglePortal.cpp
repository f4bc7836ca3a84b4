// The eagle portal: its sound set and the eagles it sends.
#include "game/objects/creatures/wild/cEaglePortal.h"

#include "core/util/gameScreen.h"
#include "game/map/cMap.h"
#include "game/map/cObjectFactory.h"
#include "game/map/cPerson.h"
#include "game/objects/creatures/wild/cEagle.h"
#include "game/objects/creatures/creatureShared.h"

#include <cmath>

namespace Map {

namespace {

// Launches eagles along the straight line through two points and keeps the sound set that
// accompanies them. SendEagle has FlightEnds compute where the line leaves the widened screen,
// makes and loads an eagle, adds it to the map and then starts it with Init. From there the eagle
// runs on its own updates; the portal keeps no pointer to it.
constexpr float kPortalLineMin = 0.001f; // stands for a zero dx or dy

float portalNonZero(float value)
{
    // FlightEnds divides by the larger of dx and dy, so this keeps the divisor from being zero
    // even when both points are the same.
    return value == 0.0f ? kPortalLineMin : value;
}

// A new eagle made as the factory makes its objects (next id, type texts and ids, subscribed);
// a plain one without a factory.
cEagle* portalMakeEagle()
{
    // A null or an object of another class from the factory leads to the plain eagle below, so the
    // caller always gets one.
    if (gObjectFactory) {
        cObject* made = gObjectFactory->Create("eagle", nullptr);
        if (auto* eagle = dynamic_cast<cEagle*>(made)) {
            gObjectFactory->RegisterObject(eagle);
            return eagle;
        }
        mapDeleteObject(made);
    }
    auto* eagle = new cEagle();
    eagle->type.Set("eagle");
    eagle->typeId = mapNameId("eagle");
    return eagle;
}

} // namespace

bool cEaglePortal::Load(Core::cBinaryStream& stream)
{
    const bool loaded = cObject::Load(stream);
    // Read even when the object's load has failed, whereas LoadFromIni stops before the sounds in
    // that case.
    sounds.Load(kSoundsFile, kSoundsSection);
    return loaded;
}

bool cEaglePortal::LoadFromIni(const char* file, const char* section)
{
    if (!cObject::LoadFromIni(file, section))
        return false;
    sounds.Load(kSoundsFile, kSoundsSection);
    return true;
}

bool cEaglePortal::Update(int dt)
{
    sounds.Update(dt);
    return cObject::Update(dt);
}

void cEaglePortal::Draw(const sDrawContext* context)
{
    creatureDrawCurrent(*this, context);
}

void cEaglePortal::Save(Core::cBinaryStream& stream)
{
    // The sound set needs no saving, since both loads read it again from its fixed file.
    cObject::Save(stream);
}

void cEaglePortal::SaveToIni(const char* file)
{
    cObject::SaveToIni(file);
}

void cEaglePortal::FlightEnds(gPoint from, gPoint to, gPointF* start, gPointF* end)
{
    const float ax = static_cast<float>(from.x);
    const float ay = static_cast<float>(from.y);
    const float bx = static_cast<float>(to.x);
    const float by = static_cast<float>(to.y);
    const float dx = portalNonZero(bx - ax);
    const float dy = portalNonZero(ay - by);
    // From (100, 200) to (300, 200), dx is 200, dy becomes 0.001 and c is -40000; the left end is
    // then X = -250, Y = 200.00125, practically level with both points.
    const float c = ax * by - bx * ay; // the line: dy X + dx Y + c = 0
    const float width = static_cast<float>(gameScreenWidth()) + kOffScreenMargin;
    const float height = static_cast<float>(gameScreenHeight()) + kOffScreenMargin;
    gPointF near;
    gPointF far;
    // Solving for the coordinate that changes less keeps the divisor large. A line at exactly 45
    // degrees takes the second branch.
    if (std::fabs(dy) > std::fabs(dx)) {
        const gPointF top{-(dx * -kOffScreenMargin + c) / dy, -kOffScreenMargin};
        const gPointF bottom{-(dx * height + c) / dy, height};
        near = ay <= by ? top : bottom;
        far = ay <= by ? bottom : top;
    } else {
        const gPointF left{-kOffScreenMargin, -(dy * -kOffScreenMargin + c) / dx};
        const gPointF right{width, -(dy * width + c) / dx};
        near = ax <= bx ? left : right;
        far = ax <= bx ? right : left;
    }
    if (start)
        *start = near;
    if (end)
        *end = far;
}

cEagle* cEaglePortal::SendEagle(gPoint from, gPoint to, cPerson* person)
{
    // Tested before the eagle is made, so that none is left without a map to hold it.
    if (!gMap)
        return nullptr;
    gPointF start;
    gPointF end;
    FlightEnds(from, to, &start, &end);
    cEagle* eagle = portalMakeEagle();
    eagle->LoadFromIni(kEagleFile, kEagleSection);
    gMap->AddObject(eagle);
    // Has to come after LoadFromIni, so that the scale, position and animation set by Init are the
    // ones that stand.
    eagle->Init(start, end, gPointF{static_cast<float>(from.x), static_cast<float>(from.y)},
                gPointF{static_cast<float>(to.x), static_cast<float>(to.y)}, person);
    sounds.Play(0, static_cast<int32_t>(x), 0, 1.0f);
    return eagle;
}

} // namespace Map
