// The appearing obstacle: the handler's events, the wait for crossing workers, the take and the
// fade.
#include "game/objects/obstacles/cAppearObstacle.h"

#include "core/fx/cSimplePyro.h"
#include "engine/config/iniApi.h"
#include "game/map/cMap.h"
#include "game/map/cPerson.h"
#include "game/objects/obstacleShared.h"
#include "game/rules/cEvent.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/cResourceStore.h"
#include "game/rules/gameEvents.h"

#include <initializer_list>

namespace Map {

namespace {

// Runs an obstacle that is absent until an event names its handler. The event starts a delay; when
// it ends, Update starts the effect and shows the obstacle, but it blocks the way and takes clicks
// only once the watch lists hold no crossing workers. A finished GetResource operation then starts
// the fade, at whose end Update returns true. appearState links the steps: Update moves it
// forward, while Draw and IsOperable read it. Whoever sends workers across must report them
// through the AddPersonOnWay methods, or the obstacle will not wait for them.
constexpr const char* kAppearSoundsFile = "data/obstacles/sounds.ini";
constexpr int kAppearWalkAction = 2;
constexpr int kAppearReleaseMode = 2;

} // namespace

cAppearObstacle::cAppearObstacle()
{
    // Kept unclickable until Update reaches the standing state, since nothing is drawn before the
    // obstacle appears.
    SetFlag(OBJECT_CLICKABLE, false);
}

bool cAppearObstacle::LoadFromIni(const char* file, const char* section)
{
    if (!cSubjectObject::LoadFromIni(file, section))
        return false;
    handlerName.Set(iniGetString(file, section, "handlerName", ""));
    effectName.Set(iniGetString(file, section, "effectName", ""));
    // Needed only to choose the sound set, so the key is not kept in the object.
    gFixedString<100> soundKey;
    soundKey.Set(iniGetString(file, section, "soundKey", ""));
    soundSet.Load(kAppearSoundsFile, soundKey.c_str());
    if (effectName.c_str()[0]) {
        // An effect from an earlier load is deleted first; otherwise its pointer would be
        // overwritten and the effect lost.
        if (effects[0])
            effects[0]->Delete();
        effects[0] = new FxManager::cSimplePyro(effectName.c_str());
    }
    return true;
}

void cAppearObstacle::OnLevelLoaded()
{
    cSubjectObject::OnLevelLoaded();
    SetAnimation(0, false);
    // Comes after the base call, so that workers can cross the place until the obstacle stands.
    SetObstacle(false);
}

void cAppearObstacle::RegisterInLists(Game::cEventRegistry* registry)
{
    cSubjectObject::RegisterInLists(registry);
    if (!registry)
        return;
    // Keep this list in step with the types OnEvent accepts: a type added there alone is not
    // subscribed to here.
    for (int type : {GameEvent::DrivenAway, GameEvent::ObjectCompleted, GameEvent::ObjectGathered})
        registry->Subscribe(type, this);
}

void cAppearObstacle::OnEvent(const Game::cEvent& event)
{
    cSubjectObject::OnEvent(event);
    if (event.type != GameEvent::ObjectCompleted && event.type != GameEvent::ObjectGathered &&
        event.type != GameEvent::DrivenAway)
        return;
    // A nameless handler (id 0) is named by no event.
    const int32_t handlerId = mapNameId(handlerName.c_str());
    if (handlerId != 0 && event.nameId == handlerId)
        obstacleRunTimer(appearTimer, kAppearDelayMs);
}

bool cAppearObstacle::Update(int dt)
{
    cSubjectObject::Update(dt);
    soundSet.Update(dt);
    // Both watches run before WaysEmpty is asked below, so the answer rests on this update's
    // lists.
    WatchPersonsOnWayHome();
    WatchPersonsOnWayOut();
    if (appearTimer.Update(dt)) {
        appearState = APPEAR_APPEARING;
        StartEffect(0);
    }
    // Not an else branch: with nobody crossing, the obstacle goes from absent to standing in the
    // update that ends the delay. Otherwise this is tried again each update until the lists are
    // empty.
    if (appearState == APPEAR_APPEARING && watch.WaysEmpty()) {
        appearState = APPEAR_STANDING;
        SetAnimation(0, false);
        SetFlag(OBJECT_CLICKABLE, true);
        // Blocking waits for the empty lists, so the way is not closed on a worker who is still
        // crossing.
        SetObstacle(true);
    }
    // The state test lets this run once. Without it, a finished operation would restart the fade
    // timer at each update and the fade would never end.
    if (operation.state == Game::OperationState::Finished && appearState != APPEAR_FADING) {
        StopEffect(0);
        appearState = APPEAR_FADING;
        obstacleRunTimer(fadeTimer, kAppearFadeMs);
    }
    if (fadeTimer.Update(dt))
        return true;
    return IsRemoved();
}

void cAppearObstacle::Draw(const sDrawContext* context)
{
    if (appearState == APPEAR_ABSENT)
        return;
    // Appearing is drawn like standing, so the obstacle can be seen while it still waits for
    // workers to pass.
    if (appearState != APPEAR_FADING) {
        cSubjectObject::Draw(context);
        return;
    }
    if (!mapContextUsable(context))
        return;
    sDrawContext faded = *context;
    // At progress 0.25 the product 63.75 is cut to 63, which leaves alpha 192. It is set in a
    // copy, so the caller's context does not change.
    faded.alpha = 255 - static_cast<int32_t>(fadeTimer.GetProgress() * 255.0f);
    DrawFrame(&faded, &CurrentPlayer(), 0, 0);
}

bool cAppearObstacle::IsOperable()
{
    // Refuses orders both while workers are still crossing and once the fade has begun.
    return appearState == APPEAR_STANDING;
}

bool cAppearObstacle::GetOperationCost(Game::cResources*, Game::cResources* cost,
                                       Game::cResources*)
{
    // Only the middle argument is filled; the two unnamed ones are left as the caller passed them.
    return GetMissingResources(OperationKind::GetResource, cost, true);
}

void cAppearObstacle::GetHintKeys(const char** title, const char** spend, const char** get)
{
    if (title)
        *title = "#OBJECT_HINT_GET";
    if (get)
        *get = nullptr;
    // Each output may be null and is then skipped; the cost is looked at only when the spend key
    // is wanted.
    if (spend) {
        const Game::cResources& cost = operationTable.costs[OperationKind::GetResource];
        bool costs = false;
        for (int kind = 0; kind < 4; ++kind)
            costs = costs || cost[kind] > 0;
        *spend = costs ? "#OBJECT_HINT_SPEND" : nullptr;
    }
}

bool cAppearObstacle::OnWorkerArrived(int32_t personId)
{
    // The base handles the arrival first; its answer is kept and returned unchanged after the
    // sound and Close.
    const bool answer = cSubjectObject::OnWorkerArrived(personId);
    soundSet.Play(0, static_cast<int32_t>(x), operationTable.ScaledTime(OperationKind::GetResource),
                  1.0f);
    Close();
    return answer;
}

StartAnswer cAppearObstacle::TryStartOperation(bool byPlayer)
{
    const StartAnswer answer = cSubjectObject::TryStartOperation(byPlayer);
    // The base's answer stands unless it is Allowed and the player gave the order; only then are
    // the store and the price checked.
    if (answer != StartAnswer::Allowed || !byPlayer)
        return answer;
    if (!gResourceStore || !CanAfford(OperationKind::GetResource))
        return StartAnswer::Refused;
    // The walk action and release mode are the same for all these obstacles, while workAction is
    // read from the object.
    StartDelivery(kAppearWalkAction, workAction, kAppearReleaseMode);
    return StartAnswer::Started;
}

void cAppearObstacle::AddPersonOnWayOut(cPerson* person)
{
    // The id is stored, not the pointer, so the lists do not depend on the person object staying
    // alive.
    if (person)
        watch.Add(person->id, CROSSING_WAY_OUT);
}

void cAppearObstacle::AddPersonOnWayHome(cPerson* person)
{
    if (person)
        watch.Add(person->id, CROSSING_WAY_HOME);
}

const char* cAppearObstacle::GetHandlerName()
{
    return handlerName.c_str();
}

void cAppearObstacle::SetHandlerName(const char* text)
{
    // Null becomes an empty name. OnEvent looks the name up at each event, so a new handler counts
    // from the next one.
    handlerName.Set(text ? text : "");
}

bool cAppearObstacle::RemoveNow()
{
    Remove();
    return true;
}

void cAppearObstacle::WatchPersonsOnWayHome()
{
    watch.WatchWayHome(*this);
}

void cAppearObstacle::WatchPersonsOnWayOut()
{
    watch.WatchWayOut(*this);
}

bool cAppearObstacle::ContainsPerson(int32_t personId, int list)
{
    // The list argument takes the same CROSSING_ values that the two Add methods pass.
    return watch.Contains(personId, list);
}

void cAppearObstacle::RemovePerson(int32_t personId, int list)
{
    watch.Remove(personId, list);
}

} // namespace Map
