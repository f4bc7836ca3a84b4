// The falling stalactite: the wait for its bonus, the fall with its shakes, the block.
#include "game/objects/obstacles/cFallingStalactite.h"

#include "engine/config/iniApi.h"
#include "game/map/cMap.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/gameEvents.h"

namespace Map {

namespace {

// Takes a path patch through a timed fall: an event starts the wait, the end of the wait starts
// the fall, and the end of the fall settles how the patch lies. The wait and the fall share
// fallTimer, and fallState tells Update which of them has ended. The map shakes at both ends of
// the fall through this helper, which does nothing while there is no map.
void stalactiteShake()
{
    if (gMap)
        gMap->StartShake(true);
}

} // namespace

bool cFallingStalactite::LoadFromIni(const char* file, const char* section)
{
    if (!cBrokenPathPatch::LoadFromIni(file, section))
        return false;
    SetDeletingBonus(iniGetString(file, section, "DeletingBonus", ""));
    return true;
}

void cFallingStalactite::SetDeletingBonus(const char* text)
{
    deletingBonus.Set(text ? text : "");
    deletingBonusId = mapNameId(deletingBonus.c_str());
}

void cFallingStalactite::RegisterInLists(Game::cEventRegistry* registry)
{
    mapSubscribeFallEvents(registry, this);
}

void cFallingStalactite::OnEvent(const Game::cEvent& event)
{
    cBrokenPathPatch::OnEvent(event);
    // A nameless event (name id 0) never names the bonus.
    if ((event.type == GameEvent::ObjectRemoved || event.type == GameEvent::ObjectGathered) &&
        deletingBonusId != 0 && event.nameId == deletingBonusId) {
        // Only the timer changes here, not fallState. A second bonus event 600 ms into the wait
        // therefore moves the fall to 1600 ms after the first one.
        fallTimer.SetPeriod(kFallDelayMs);
        fallTimer.Start(0);
        return;
    }
    if (event.type == GameEvent::DrumsStarted && nameId != 0 && event.nameId == nameId) {
        StartFall();
        PlaySound("StalactiteLava");
    }
}

void cFallingStalactite::StartFall()
{
    SetHidden(false);
    SetAnimation(0, false);
    fallState = FALL_FALLING;
    // Overwrites what is left of a running wait, so a drum event in the middle of it leaves no
    // second expiry behind to start the fall again.
    fallTimer.SetPeriod(CurrentPlayer().timer.period);
    fallTimer.Start(0);
    stalactiteShake();
}

void cFallingStalactite::OnLevelLoaded()
{
    cBrokenPathPatch::OnLevelLoaded();
    SetHidden(true);
    SetFlag(OBJECT_CLICKABLE, false);
}

bool cFallingStalactite::Update(int dt)
{
    if (fallTimer.Update(dt)) {
        if (fallState == FALL_FALLING) {
            // Only the branch without a bonus name touches the block; the other leaves it as the
            // patch has it and makes the stalactite clickable for the repair.
            if (deletingBonusId != 0) {
                SetFlag(OBJECT_CLICKABLE, true);
                fallState = FALL_LYING;
            } else {
                SetObstacle(false);
                fallState = FALL_HARMLESS;
            }
            stalactiteShake();
        } else if (fallState == FALL_WAITING) {
            StartFall();
            PlaySound("StalactiteRoad");
        }
    }
    return cBrokenPathPatch::Update(dt);
}

bool cFallingStalactite::OnWorkerArrived(int32_t personId)
{
    const bool taken = cBrokenPathPatch::OnWorkerArrived(personId);
    // From here on an expiry of fallTimer changes nothing, as Update acts only on the falling and
    // waiting states.
    fallState = FALL_WORKED;
    return taken;
}

} // namespace Map
