// The stone wall: it crumbles when a level character casts at it.
#include "game/objects/obstacles/cStoneWall.h"

#include "game/map/cMap.h"
#include "game/map/mapSubjectHelpers.h"
#include "game/objects/obstacles/barrierShared.h"
#include "game/objects/obstacleShared.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/gameEvents.h"

namespace Map {

// Fades a wall out and reports it finished once a cast event has come in. RegisterInLists must run
// first, since it subscribes the wall to the event that OnEvent waits for. OnEvent then starts
// crumbleTimer and sets crumbling, Update advances the timer, and Draw turns the timer's progress
// into transparency. The event's ids are not compared with this wall, so one cast starts every
// subscribed wall.
void cStoneWall::OnEvent(const Game::cEvent& event)
{
    cSubjectObject::OnEvent(event);
    if (event.type != GameEvent::StoneManBrotherCast)
        return;
    obstacleRunTimer(crumbleTimer, kStoneWallCrumbleMs);
    if (gMap)
        gMap->SpawnEffect("RepairDust_big", layer + 1, kStoneWallDustMs,
                          gPoint{static_cast<int32_t>(x), static_cast<int32_t>(y)});
    crumbling = true;
}

bool cStoneWall::LoadFromIni(const char* file, const char* section)
{
    return cSubjectObject::LoadFromIni(file, section);
}

bool cStoneWall::UpdateAnimation(int dt)
{
    return cSubjectObject::UpdateAnimation(dt);
}

bool cStoneWall::Update(int dt)
{
    // The tick that ends the crumble returns before the subject's update, which therefore does not
    // run on it.
    if (crumbleTimer.Update(dt))
        return true;
    return cSubjectObject::Update(dt);
}

void cStoneWall::Draw(const sDrawContext* context)
{
    if (!mapContextUsable(context))
        return;
    if (!crumbling) {
        cSubjectObject::Draw(context);
        return;
    }
    // Opacity falls linearly with the timer: at 500 of 2000 ms done is 0.25 and the alpha 255 -
    // 63.75, truncated to 191. A period of 0 counts as done, which avoids the division and draws
    // at alpha 0.
    const float done = crumbleTimer.period > 0 ? static_cast<float>(crumbleTimer.value) /
                                                     static_cast<float>(crumbleTimer.period)
                                               : 1.0f;
    CurrentPlayer().DrawScaledAlpha(barrierDrawPoint(*this, *context),
                                    static_cast<int32_t>(255.0f - done * 255.0f), objectScale,
                                    objectScale);
}

void cStoneWall::OnLevelLoaded()
{
    cSubjectObject::OnLevelLoaded();
}

void cStoneWall::RegisterInLists(Game::cEventRegistry* registry)
{
    cSubjectObject::RegisterInLists(registry);
    if (registry)
        registry->Subscribe(GameEvent::StoneManBrotherCast, this);
}

bool cStoneWall::IsOperable()
{
    return false;
}

bool cStoneWall::GetOperationCost(Game::cResources*, Game::cResources*, Game::cResources*)
{
    return true;
}

void cStoneWall::GetHintKeys(const char** title, const char** spend, const char** get)
{
    mapSetHintKeys(title, spend, get, "#OBJECT_HINT_GET", nullptr, nullptr);
}

const char* cStoneWall::GetHint()
{
    return "";
}

} // namespace Map
