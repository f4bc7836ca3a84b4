// The ice heart: frozen, broken, collected by itself.
#include "game/objects/creatures/quests/cIceHeart.h"

#include "core/fx/cSimplePyro.h"
#include "game/map/cMap.h"
#include "game/map/mapSubjectHelpers.h"
#include "game/objects/buildings/economyOneShot.h"
#include "game/objects/buildings/economySources.h"
#include "game/objects/creatures/creatureShared.h"
#include "game/objects/creatures/errands/errandShared.h"
#include "game/objects/creatures/quests/heartCollection.h"
#include "game/objects/creatures/quests/heartDraw.h"
#include "game/objects/obstacleShared.h"
#include "game/rules/cEvent.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/gameEvents.h"

namespace Map {

namespace {
constexpr const char* kIceHeartSoundsFile = "data/obstacles/sounds.ini";
constexpr int kIceHeartWalkAction = 2;
constexpr int kIceHeartWorkAction = 10;
constexpr int kIceHeartReleaseMode = 1;
} // namespace

// The timers start stopped, so none of the steps in Update is pending before an arrival, a
// finished work or a cast starts it.
cIceHeart::cIceHeart()
{
    fadeTimer.Stop();
    requeueTimer.Stop();
    breakTimer.Stop();
    freezeTimer.Stop();
}

bool cIceHeart::LoadFromIni(const char* file, const char* section)
{
    if (!cSubjectObject::LoadFromIni(file, section))
        return false;
    sounds.Load(kIceHeartSoundsFile, subType.c_str());
    // Loading again would otherwise leave the earlier effects behind when the two pointers below
    // are replaced.
    for (FxManager::cSimplePyro*& effect : effects)
        if (effect)
            effect->Delete();
    effects[0] = new FxManager::cSimplePyro("IceHeart");
    effects[1] = new FxManager::cSimplePyro("Heart");
    // The ice effect runs from loading until the break. The heart effect in slot 1 waits for the
    // crew and is stopped when the collection ends.
    StartEffect(0);
    return true;
}

void cIceHeart::SaveToIni(const char* file)
{
    cSubjectObject::SaveToIni(file);
    errandSaveChildScript(*this, file, kSourceChildScript);
}

void cIceHeart::GetChildScriptIni(char* out, int size)
{
    economySourceChildScript(out, size);
}

void cIceHeart::RegisterInLists(Game::cEventRegistry* registry)
{
    cSubjectObject::RegisterInLists(registry);
    if (registry)
        registry->Subscribe(GameEvent::WitchCasts, this);
}

void cIceHeart::OnEvent(const Game::cEvent& event)
{
    cSubjectObject::OnEvent(event);
    // The cast is sent to all subscribers, so a heart reacts only when the event carries its own
    // name.
    if (event.type != GameEvent::WitchCasts || event.nameId != nameId)
        return;
    obstacleRunTimer(freezeTimer, kIceHeartFreezeMs);
    if (gMap)
        gMap->SpawnEffect("HeartFreezing", layer + 1, -1,
                          gPoint{static_cast<int32_t>(x), static_cast<int32_t>(y)});
    sounds.Play(2, static_cast<int32_t>(x), 0, 1.0f);
    // The frozen picture becomes current at once, and Draw fades it in over slot 1 while
    // freezeTimer runs. The frozen flag is not touched here.
    SetAnimation(0, false);
}

bool cIceHeart::IsOperable()
{
    // After the ice work the heart takes no more orders; the collection is started from Update.
    return frozen;
}

void cIceHeart::GetHintKeys(const char** title, const char** spend, const char** get)
{
    economyOneShotHintKeys(*this, title, spend, get);
}

bool cIceHeart::GetOperationCost(Game::cResources*, Game::cResources* cost, Game::cResources*)
{
    return GetMissingResources(OperationKind::GetResource, cost, true);
}

StartAnswer cIceHeart::TryStartOperation(bool byPlayer)
{
    const StartAnswer answer =
        creatureTryStartOrder(*this, byPlayer, OperationKind::GetResource, kIceHeartWalkAction,
                              kIceHeartWorkAction, kIceHeartReleaseMode);
    // Update queues the collection from the FinishedKept state, so the crew of a player's order
    // must be held once the order has started.
    if (answer == StartAnswer::Started && byPlayer)
        operation.workersStay = true;
    return answer;
}

bool cIceHeart::OnWorkerArrived(int32_t personId)
{
    if (!cSubjectObject::OnWorkerArrived(personId))
        return false;
    if (!heartAllIn(*this))
        return true;
    // The same method serves both works: frozen means the crew has come to break the ice,
    // otherwise it has come for the heart.
    if (frozen) {
        obstacleRunTimer(breakTimer, kIceHeartBreakMs);
        StartEffect(1);
        sounds.Play(0, static_cast<int32_t>(x),
                    operationTable.ScaledTime(OperationKind::GetResource), 1.0f);
    } else {
        heartCollectWithEffect(*this, HEART_BAG_HEART);
    }
    return true;
}

// Runs at the end of both works and uses frozen to tell them apart. The first pass clears the flag
// and starts the wait for the collection; the second reports the heart as picked and starts the
// fade that ends in its removal.
void cIceHeart::OnWorkFinished()
{
    if (frozen) {
        frozen = false;
        obstacleRunTimer(requeueTimer, kIceHeartRequeueMs);
        return;
    }
    mapPostItemEvent(GameEvent::HeartPicked, *this);
    fading = true;
    heartFinish(*this);
    heartRunFade(fadeTimer, kIceHeartFadeMs);
    StopEffect(1);
}

bool cIceHeart::Update(int dt)
{
    cSubjectObject::Update(dt);
    sounds.Update(dt);
    // The break changes the picture and frees the cells partway through the work, but frozen stays
    // true until the work ends. The check stands before OnWorkFinished, so a break due in the same
    // update as the end of the work still finds the flag set.
    if (breakTimer.Update(dt) && frozen) {
        SetAnimation(1, false);
        SetObstacle(false);
        StopEffect(0);
        sounds.Play(1, static_cast<int32_t>(x), 0, 1.0f);
        if (gMap)
            gMap->SpawnEffect("IceHeart_blow", layer + 1, -1,
                              gPoint{static_cast<int32_t>(x), static_cast<int32_t>(y)});
    }
    if (operation.state == Game::OperationState::Finished)
        OnWorkFinished();
    // The second order needs both the end of the wait and a crew that is still held. The timer was
    // started just above in the update that saw the work finish, so that update's dt already
    // counts towards it.
    if (requeueTimer.Update(dt) && operation.state == Game::OperationState::FinishedKept) {
        sHeartSecondOrder order;
        order.timeMs = kIceHeartCollectMs;
        order.direct = false;
        order.queue = HEART_QUEUE_FRONT_IF_CREW;
        heartStartSecondOrder(*this, order);
    }
    // The picked heart leaves the map when its fade ends, and the return value below reports it in
    // the same update.
    if (fadeTimer.Update(dt))
        Remove();
    // Clearing preFreeze ends the fade-in for good, as no method here sets it again; from then on
    // Draw shows the current slot plainly.
    if (freezeTimer.Update(dt))
        preFreeze = false;
    return IsRemoved();
}

void cIceHeart::Draw(const sDrawContext* context)
{
    // The context is tested before anything else because both faded drawings dereference it.
    if (!mapContextUsable(context)) {
        cSubjectObject::Draw(context);
        return;
    }
    // The fade after picking takes precedence over a freeze that may still be running. In the
    // freeze case slot 1 is drawn first, so the unfrozen heart shows through until the ice picture
    // is opaque.
    if (fading) {
        heartDrawSubject(*this, *context, heartFadeOutAlpha(fadeTimer));
    } else if (preFreeze && !freezeTimer.IsStopped()) {
        heartDrawSlot(*this, *context, 1);
        heartDrawSubject(*this, *context, heartFadeInAlpha(freezeTimer));
    } else {
        cSubjectObject::Draw(context);
    }
}

} // namespace Map
