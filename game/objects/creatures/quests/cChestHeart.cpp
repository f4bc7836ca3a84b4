// The chest heart: locked, opened with the key, collected by itself.
#include "game/objects/creatures/quests/cChestHeart.h"

#include "engine/config/iniApi.h"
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
#include "game/rules/cResourceStore.h"
#include "game/rules/gameEvents.h"

namespace Map {

namespace {
constexpr const char* kChestHeartSoundsFile = "data/obstacles/sounds.ini";
// The keyless try and the opening with the key share these three values. The collection does not
// use them; it takes the defaults of sHeartSecondOrder.
constexpr int kChestHeartWalkAction = 2;
constexpr int kChestHeartWorkAction = 8;
constexpr int kChestHeartReleaseMode = 1;
} // namespace

cChestHeart::cChestHeart()
{
    openTimer.Stop();
    fadeTimer.Stop();
}

bool cChestHeart::LoadFromIni(const char* file, const char* section)
{
    if (!cSubjectObject::LoadFromIni(file, section))
        return false;
    soundKey.Set(iniGetString(file, section, "soundKey", ""));
    // Without a soundKey no section is loaded, and the chest does without sounds of its own.
    if (soundKey.Length() > 0)
        sounds.Load(kChestHeartSoundsFile, soundKey.c_str());
    return true;
}

void cChestHeart::SaveToIni(const char* file)
{
    cSubjectObject::SaveToIni(file);
    if (!file || !*file || name.Length() == 0)
        return;
    iniSetString(file, name.c_str(), "soundKey", soundKey.c_str(), false);
    errandSaveChildScript(*this, file, kSourceChildScript);
}

void cChestHeart::GetChildScriptIni(char* out, int size)
{
    economySourceChildScript(out, size);
}

void cChestHeart::RegisterInLists(Game::cEventRegistry* registry)
{
    cSubjectObject::RegisterInLists(registry);
    // The subscription is what brings the key's event to OnEvent. Each chest heart subscribes for
    // itself, so one key brought home unlocks them all.
    if (registry)
        registry->Subscribe(GameEvent::KeyBroughtHome, this);
}

void cChestHeart::OnEvent(const Game::cEvent& event)
{
    cSubjectObject::OnEvent(event);
    // The flag is set here and not cleared again, so the key is not used up by an opening. It is
    // not among the saved keys either.
    if (event.type == GameEvent::KeyBroughtHome)
        hasKey = true;
}

bool cChestHeart::IsOperable()
{
    return shut;
}

void cChestHeart::GetHintKeys(const char** title, const char** spend, const char** get)
{
    economyOneShotHintKeys(*this, title, spend, get);
}

bool cChestHeart::GetOperationCost(Game::cResources*, Game::cResources* cost, Game::cResources*)
{
    return GetMissingResources(OperationKind::GetResource, cost, true);
}

// Gives the first obstacle that applies, in a fixed order: too few workers, no path, then no free
// worker. An opened chest can report only a missing path. When resources are lacking, the
// free-worker hint is held back, so a chest with a path and enough workers, none of them free,
// gives no hint here.
const char* cChestHeart::GetBlockedHint()
{
    if (!clicked)
        return nullptr;
    if (!IsOperable())
        return IsReachable(true, false) ? nullptr : "#OBJECT_HINT_NOPATH";
    if (!HasEnoughWorkers(true))
        return "#OBJECT_HINT_NOTENOUGHWORKERS";
    if (!IsReachable(true, false))
        return "#OBJECT_HINT_NOPATH";
    if (!HasEnoughWorkers(false) && !LacksResources())
        return "#OBJECT_HINT_NOFREEWORKER";
    return nullptr;
}

StartAnswer cChestHeart::TryStartOperation(bool byPlayer)
{
    const StartAnswer answer = cSubjectObject::TryStartOperation(byPlayer);
    // Only a player's order that the subject allows goes further; any other answer is handed back
    // unchanged.
    if (answer != StartAnswer::Allowed || !byPlayer)
        return answer;
    const int kind = hasKey ? OperationKind::GetResource : OperationKind::Repair;
    // The store is tested first, so that without one the order is refused before the price is
    // looked at.
    if (!gResourceStore || !CanAfford(kind))
        return StartAnswer::Refused;
    operation.walkAction = kChestHeartWalkAction;
    operation.workAction = kChestHeartWorkAction;
    operation.releaseMode = kChestHeartReleaseMode;
    // The opening holds its crew for the collection that follows, while a try without the key lets
    // the crew go at its end.
    operation.workersStay = hasKey;
    return StartOperation(kind) ? StartAnswer::Started : StartAnswer::Refused;
}

bool cChestHeart::StartOperation(int kind)
{
    sounds.Play(1, static_cast<int32_t>(x), operationTable.ScaledTime(kind), 1.0f);
    return cSubjectObject::StartOperation(kind);
}

// Three works arrive here. The kind singles out the keyless try, and shut then separates the
// opening from the collection. Incomplete crews return early with true.
bool cChestHeart::OnWorkerArrived(int32_t personId)
{
    if (!cSubjectObject::OnWorkerArrived(personId))
        return false;
    if (!heartAllIn(*this))
        return true;
    if (operation.kind != OperationKind::GetResource) {
        // The try changes nothing on the chest: shut stays true, so it can be ordered again, with
        // or without the key.
        gamePostEvent(GameEvent::HeartChestOpened, [](Game::cEvent&) {});
    } else if (shut) {
        SetAnimation(1, false);
        if (gMap)
            gMap->SpawnEffect("Heart", layer + 1, kChestHeartHeartMs,
                              gPoint{static_cast<int32_t>(x), static_cast<int32_t>(y)});
        // The opening lasts as long as the animation in slot 1, so a longer animation also delays
        // Open.
        obstacleRunTimer(openTimer, creatureSlotLength(*this, 1));
        PlaySound("ChestOpening");
    } else {
        heartCollectWithEffect(*this, HEART_BAG_HEART);
    }
    return true;
}

// The first end of openTimer leads here, and the same timer is then run again for the wait. Shut
// must be false by then, because Update reads it to tell the second end from the first.
void cChestHeart::Open()
{
    shut = false;
    SetAnimation(2, false);
    SetObstacle(false);
    sounds.Play(0, static_cast<int32_t>(x), operationTable.ScaledTime(OperationKind::GetResource),
                1.0f);
    obstacleRunTimer(openTimer, kChestHeartOpenWaitMs);
}

// Clearing collectDue keeps the next update from starting a second collection. The collecting flag
// marks the coming Finished state as the collection's, since the opening work can pass through
// that state too.
void cChestHeart::StartCollecting()
{
    collectDue = false;
    collecting = true;
    sHeartSecondOrder order;
    order.timeMs = kChestHeartCollectMs;
    heartStartSecondOrder(*this, order);
}

bool cChestHeart::Update(int dt)
{
    cSubjectObject::Update(dt);
    sounds.Update(dt);
    if (collecting && operation.state == Game::OperationState::Finished) {
        collecting = false;
        mapPostItemEvent(GameEvent::HeartPicked, *this);
        SetFlag(OBJECT_CLICKABLE, false);
        fading = true;
        heartRunFade(fadeTimer, kChestHeartFadeMs);
    }
    // With a slot 1 of 1500 ms, the first end opens the chest at 1500 and the second makes the
    // collection due at 2700. If the opening work takes 4000 ms, collectDue stays set until that
    // work is over.
    if (openTimer.Update(dt)) {
        if (shut)
            Open();
        else
            collectDue = true;
    }
    // The collection waits for the opening work to end with its workers kept, however long it
    // runs past the opening.
    if (collectDue && operation.state == Game::OperationState::FinishedKept)
        StartCollecting();
    if (fadeTimer.Update(dt))
        SetAnimation(3, false);
    return IsRemoved();
}

void cChestHeart::Draw(const sDrawContext* context)
{
    if (!fading || !mapContextUsable(context)) {
        cSubjectObject::Draw(context);
        return;
    }
    // The emptied chest in slot 3 is drawn first so that it lies underneath and shows through as
    // the current picture fades out. When the fade ends, Update makes slot 3 the current
    // animation.
    heartDrawSlot(*this, *context, 3);
    heartDrawSubject(*this, *context, heartFadeOutAlpha(fadeTimer));
}

} // namespace Map
