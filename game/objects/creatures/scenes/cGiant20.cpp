// The giant of level 20: the pounding loop, the take and its leaving.
#include "game/objects/creatures/scenes/cGiant20.h"

#include "game/map/cMap.h"
#include "game/map/mapSubjectHelpers.h"
#include "game/model/cProfile.h"
#include "game/objects/creatures/creatureShared.h"
#include "game/objects/obstacleShared.h"
#include "game/rules/gameEvents.h"

#include <algorithm>

namespace Map {

// Pounds in a repeating animation until a worker is accepted, then plays a departure and announces
// its end. StartLoop arms three timers together for each pound; OnWorkerArrived starts leaveTimer,
// whose expiry starts goneTimer. Update advances all five, and the current animation slot serves
// as the state that decides whether the loop goes on.
cGiant20::cGiant20()
{
    for (Core::cTimer* timer : {&loopTimer, &hitSoundTimer, &smokeTimer, &leaveTimer, &goneTimer})
        timer->Stop();
}

const char* cGiant20::SmokeName(int level)
{
    return level == 24 ? "Giant24Smoke" : "Giant20Smoke";
}

void cGiant20::StartLoop()
{
    SetAnimation(GIANT20_SLOT_POUND, false);
    const int32_t length = creatureSlotLength(*this, GIANT20_SLOT_POUND);
    obstacleRunTimer(loopTimer, length);
    // A 1500 ms loop sounds the hit at 1300 ms; a loop shorter than the lead is clamped to 0
    // instead of going negative.
    obstacleRunTimer(hitSoundTimer, std::max(0, length - kGiant20HitLeadMs));
    obstacleRunTimer(smokeTimer, kGiant20SmokeDelayMs);
}

void cGiant20::OnLevelLoaded()
{
    StartLoop();
    cBonus::OnLevelLoaded();
    mapPostObjectEvent(GameEvent::Giant20Step, *this);
}

bool cGiant20::OnWorkerArrived(int32_t personId)
{
    if (!cBonus::OnWorkerArrived(personId))
        return false;
    SetAnimation(GIANT20_SLOT_HIT, false);
    // With a slot 1 of 2000 ms the leaving starts after 3000 ms.
    obstacleRunTimer(leaveTimer,
                     creatureSlotLength(*this, GIANT20_SLOT_HIT) + kGiant20LeaveExtraMs);
    return true;
}

bool cGiant20::Update(int dt)
{
    cBonus::Update(dt);
    // An accepted worker changes the slot, so the loop timer's last expiry starts no new pound.
    if (loopTimer.Update(dt) && currentAnim == GIANT20_SLOT_POUND)
        StartLoop();
    // There is no slot test here or for the smoke: what the last pound armed still fires after the
    // take.
    if (hitSoundTimer.Update(dt))
        PlaySound("GiantHit20");
    if (smokeTimer.Update(dt) && gMap) {
        const int level = cProfile::Instance()->GetCurrentLevel();
        gMap->SpawnEffect(SmokeName(level), layer + 2, kGiant20SmokeMs,
                          obstacleRoundedPoint(*this));
    }
    if (leaveTimer.Update(dt)) {
        SetAnimation(GIANT20_SLOT_LEAVING, false);
        obstacleRunTimer(goneTimer, creatureSlotLength(*this, GIANT20_SLOT_LEAVING));
    }
    if (goneTimer.Update(dt)) {
        SetAnimation(GIANT20_SLOT_GONE, false);
        mapPostObjectEvent(GameEvent::Giant20Dead, *this);
    }
    return IsRemoved();
}

bool cGiant20::IsRemovedWhenTaken()
{
    return false;
}

bool cGiant20::RemoveIfTaken()
{
    return true;
}

} // namespace Map
