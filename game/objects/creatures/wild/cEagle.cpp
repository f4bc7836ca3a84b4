// The eagle: the flight in, the carrying leg, the flight out.
#include "game/objects/creatures/wild/cEagle.h"

#include "game/map/cMap.h"
#include "game/map/cPerson.h"
#include "game/map/mapSubjectHelpers.h"
#include "game/objects/creatures/creatureShared.h"
#include "game/rules/gameEvents.h"

#include <cmath>

namespace Map {

namespace {

// Carries one person across the map as a small state machine: Init stores the route and the
// person's id, then each Update moves the bird one step and changes state on arrival. PickUp leads
// from Fetching to Carrying and SetDown from Carrying to Leaving, while a missing person leads to
// Leaving from either. The route points are stored 30 px above the ones given, so SetDown has to
// add that height back.
gPointF eagleRaised(gPointF point)
{
    return gPointF{point.x, point.y - kEagleRise};
}

} // namespace

void cEagle::Init(gPointF from, gPointF to, gPointF a, gPointF b, cPerson* carried)
{
    objectScale = kEagleScale;
    start = eagleRaised(from);
    end = eagleRaised(to);
    pickup = eagleRaised(a);
    drop = eagleRaised(b);
    personId = carried ? carried->id : -1;
    SetFlipX(a.x < b.x);
    SetPosition(start);
    SetAnimation(EAGLE_SLOT_FLY, false);
    state = EagleState::Fetching;
    departed = false;
}

gPointF cEagle::MoveTowards(gPointF target, int dt)
{
    const float dx = target.x - x;
    const float dy = target.y - y;
    const float distance = std::sqrt(dx * dx + dy * dy);
    // Avoids a division by zero at the target. The step is not cut to the distance left; the 10 px
    // radius of Reached takes up the overshoot: 16 ms give 11.2 px, so from 15 px away the bird
    // ends 3.8 px past the point and has arrived.
    if (distance > 0.0f) {
        const float step = static_cast<float>(dt) * kEagleSpeed;
        SetPosition(gPointF{x + dx / distance * step, y + dy / distance * step});
    }
    return gPointF{x, y};
}

bool cEagle::Update(int dt)
{
    switch (state) {
    case EagleState::Fetching:
        if (!Person()) {
            Leave();
            break;
        }
        MoveTowards(pickup, dt);
        if (Reached(pickup))
            PickUp();
        break;
    case EagleState::Carrying:
        if (!Person()) {
            Leave();
            break;
        }
        // Cut to whole milliseconds after the division: 16 / 1.3 = 12.3 becomes 12, a step of 8.4
        // px.
        MoveTowards(drop, static_cast<int>(static_cast<float>(dt) / kEagleCarrySlowdown));
        if (Reached(drop))
            SetDown();
        break;
    case EagleState::Leaving:
        // Posted by the first Update after the state has changed, not by the one that changed it.
        if (!departed) {
            departed = true; // once, as the flight out begins
            mapPostObjectEvent(GameEvent::EagleStep, *this);
        }
        MoveTowards(end, dt);
        return Reached(end);
    default:
        break;
    }
    return false;
}

bool cEagle::UpdateAnimation(int dt)
{
    return cObject::UpdateAnimation(dt);
}

bool cEagle::UpdateAfterLevelEnd(int dt)
{
    UpdateAnimation(dt);
    const bool done = Update(dt);
    UpdateAnimation(dt);
    return done;
}

void cEagle::Draw(const sDrawContext* context)
{
    creatureDrawCurrent(*this, context);
}

cPerson* cEagle::Person() const
{
    // The cast gives null also when the id belongs to something other than a person; Update treats
    // that as a person gone.
    return gMap && personId != -1 ? dynamic_cast<cPerson*>(gMap->FindById(personId)) : nullptr;
}

bool cEagle::Reached(gPointF target) const
{
    const float dx = target.x - x;
    const float dy = target.y - y;
    return std::sqrt(dx * dx + dy * dy) < kEagleArrival;
}

void cEagle::PickUp()
{
    SetAnimation(EAGLE_SLOT_CARRY, false);
    state = EagleState::Carrying;
    // Not null here, as Update has found the person earlier in the same step; the same holds in
    // SetDown.
    cPerson* person = Person();
    person->idleVariation = false;
    person->actionTimer.Stop();
    person->action = 0;
    person->carried = true;
}

void cEagle::SetDown()
{
    state = EagleState::Leaving;
    cPerson* person = Person();
    // Undoes eagleRaised: for a drop point given at y 400, drop.y is 370 and the person stands at
    // 400.
    person->SetPosition(gPointF{drop.x, drop.y + kEagleRise});
    person->carried = false;
    SetAnimation(EAGLE_SLOT_FLY, false);
}

void cEagle::Leave()
{
    state = EagleState::Leaving;
    SetAnimation(EAGLE_SLOT_FLY, false);
}

} // namespace Map
