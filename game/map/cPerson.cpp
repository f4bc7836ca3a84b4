// The person: life and the update (walking, then the states).
#include "game/map/cPerson.h"

#include "core/fx/cSimplePyro.h"
#include "game/map/mapLevel.h"

namespace Map {

cPerson::cPerson()
{
    closed = true;
    SetHidden(true);
    speed = gWorkerSpeed;
}

cPerson::~cPerson()
{
    if (smallTrail)
        smallTrail->Delete();
    smallTrail = nullptr;
}

bool cPerson::Update(int dt)
{
    UpdateLinkTimers(dt);
    if (state == PersonState::Walking || state == PersonState::WalkingHome)
        UpdateWalk(dt);
    return UpdateStates(dt);
}

} // namespace Map
