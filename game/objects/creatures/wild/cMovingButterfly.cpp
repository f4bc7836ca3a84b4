// The butterfly: flights from random point to random point of its area.
#include "game/objects/creatures/wild/cMovingButterfly.h"

#include <cmath>

namespace Map {

namespace {

constexpr int32_t kButterflyFirstFlightMs = 1; // the first flight starts at the next update

} // namespace

void cMovingButterfly::OnLevelLoaded()
{
    cMovingCreature::OnLevelLoaded();
    SetHome();
    RestartDecision(kButterflyFirstFlightMs);
}

bool cMovingButterfly::UpdateAnimation(int dt)
{
    if (decisionTimer.Update(dt)) {
        const gPointF target = PickRandomPoint();
        StartWalk(target, GetDirectionTo(target));
    } else {
        StepInArea(dt);
    }
    return cObject::UpdateAnimation(dt);
}

int cMovingButterfly::GetDirectionTo(gPointF target)
{
    const float dx = target.x - x;
    const float dy = y - target.y; // positive: the target is higher on screen
    const float zone = static_cast<float>(kMovingDeadZone);
    const bool up = dy > 0.0f;
    if (std::fabs(dx) < zone) {
        SetFlipX(false);
        return up ? BUTTERFLY_SLOT_UP : BUTTERFLY_SLOT_DOWN;
    }
    SetFlipX(dx <= -zone);
    return up || std::fabs(dy) < zone ? BUTTERFLY_SLOT_UP : BUTTERFLY_SLOT_DOWN;
}

} // namespace Map
