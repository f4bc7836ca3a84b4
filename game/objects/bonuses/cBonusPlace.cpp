// The bonus place: its keys, the spawn from the bonus table, the wait and its growth effects.
#include "game/objects/bonuses/cBonusPlace.h"

#include "core/fx/cSimplePyro.h"
#include "core/util/dbgLog.h"
#include "core/util/debugSwitches.h"
#include "core/util/gameScreen.h"
#include "core/util/valueLimits.h"
#include "engine/base/gArray.h"
#include "engine/config/iniApi.h"
#include "engine/graphics/grDraw.h"
#include "game/fx/fxObjectDraw.h"
#include "game/map/cMap.h"
#include "game/map/cObjectFactory.h"
#include "game/map/mapSubjectHelpers.h"
#include "game/objects/bonuses/cBonus.h"
#include "game/objects/buildings/economySources.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/cResources.h"

#include <algorithm>
#include <cmath>

namespace Map {

namespace {

constexpr const char* kPlaceBonusFile = "data/bonus/bonuses.ini";
constexpr const char* kPlaceGrowthEffect = "ResourceRespawn";
constexpr uint32_t kPlaceDebugColour = 0xff00ff00u;
constexpr int kPlaceDebugHalf = 10;

// Takes back objects the factory made that never reached the map.
void placeDiscard(gArray<cObject*>& made)
{
    for (int i = 0; i < made.Count(); ++i) {
        // Unsubscribed before deletion, so the registry keeps no pointer to a deleted object.
        if (gEventRegistry)
            gEventRegistry->Unsubscribe(made[i]);
        mapDeleteObject(made[i]);
    }
}

} // namespace

cBonusPlace::cBonusPlace()
{
    // The wait stays still until OnLevelLoaded starts it, after the period has been read.
    waitTimer.Stop();
}

cBonusPlace::~cBonusPlace()
{
    // Taken by reference so that each slot itself is cleared after its effect is deleted.
    for (FxManager::cSimplePyro*& effect : growth) {
        if (effect)
            effect->Delete();
        effect = nullptr;
    }
}

bool cBonusPlace::LoadFromIni(const char* file, const char* section)
{
    if (!cSubjectObject::LoadFromIni(file, section))
        return false;
    resourceKind = gameResourceKindFromName(iniGetString(file, section, "resource", ""));
    if (resourceKind != ResourceKind::None)
        resourceValue = Core::LimitSignedCount(iniGetInt(file, section, "resourceValue", 0));
    // SpawnBonus uses this as the section name when the place has no resource kind.
    scoreBonus.Set(iniGetString(file, section, "scoreBonus", ""));
    waitTimer.SetPeriod(iniGetInt(file, section, "period", 0));
    isOnce = iniGetInt(file, section, "isOnce", 0) != 0;
    // Slots already filled are kept, so loading the keys again does not leak effects.
    for (FxManager::cSimplePyro*& effect : growth)
        if (!effect)
            effect = new FxManager::cSimplePyro(kPlaceGrowthEffect);
    return true;
}

void cBonusPlace::OnLevelLoaded()
{
    cSubjectObject::OnLevelLoaded();
    for (FxManager::cSimplePyro* effect : growth)
        if (effect)
            effect->SetPosition(static_cast<float>(x + static_cast<float>(GrowthOffsetX())), y);
    // The wait starts even though a bonus is normally spawned right below. If it ends while that
    // bonus is still out, Update spawns nothing, and the take restarts it from the beginning.
    waitTimer.Start(0);
    if (spawnedId == -1)
        spawnedId = SpawnBonus(true);
    // A place with isOnce leaves after this single attempt, whether or not it gave a bonus.
    if (isOnce)
        Remove();
}

void cBonusPlace::RegisterInLists(Game::cEventRegistry* registry)
{
    cSubjectObject::RegisterInLists(registry);
    if (registry)
        registry->Subscribe(GameEvent::BonusRespawn, this);
}

void cBonusPlace::RestartWait()
{
    // The value -1 marks the place as empty; Update and the respawn event spawn only in that
    // state.
    spawnedId = -1;
    waitTimer.Restart();
}

void cBonusPlace::OnEvent(const Game::cEvent& event)
{
    cSubjectObject::OnEvent(event);
    // Other gathered objects are ignored: the id must be that of the bonus this place spawned.
    // Bonuses of kind None do not post this event and are noticed in Update instead.
    if (event.type == GameEvent::ObjectGathered && spawnedId != -1 &&
        event.objectId == spawnedId && !isOnce) {
        if (HasFlag(OBJECT_HOVERED))
            UpdateHover(gPoint{static_cast<int32_t>(x), static_cast<int32_t>(y)});
        RestartWait();
        const int32_t kind = event.resourceKind;
        const int32_t amount = event.amount;
        const int32_t placeName = nameId;
        gamePostEvent(GameEvent::BonusPlaceGave, [&](Game::cEvent& e) {
            e.nameId = placeName;
            e.resourceKind = kind;
            e.amount = amount;
        });
        OnBonusTaken();
    } else if (event.type == GameEvent::BonusRespawn) {
        // The hook, the stopped growth and the stopped wait apply even while a bonus is still out;
        // only the spawn requires an empty place. In that case the wait stays stopped until
        // RestartWait.
        OnRespawnOrdered();
        for (FxManager::cSimplePyro* effect : growth)
            if (effect)
                effect->Stop(false);
        waitTimer.Stop();
        if (spawnedId == -1) {
            spawnedId = SpawnBonus(false);
            if (spawnedId == -1)
                waitTimer.Restart(); // nothing came of the section: try again after a period
        }
        if (isOnce)
            Remove();
    }
}

bool cBonusPlace::Update(int dt)
{
    // A bonus that left without a take (its lifetime, a quest's removal) brings no
    // GameEvent::ObjectGathered.
    if (spawnedId != -1 && gMap && !gMap->FindById(spawnedId)) {
        // Done before the timer is updated, so the new wait already counts this tick.
        RestartWait();
        OnBonusTaken();
    }
    if (waitTimer.Update(dt)) {
        for (FxManager::cSimplePyro* effect : growth)
            if (effect)
                effect->Stop(false);
        // Guards against a second bonus, since the wait begun at level load can end while the
        // first is still on the map.
        if (spawnedId == -1) {
            spawnedId = SpawnBonus(false);
            // A failed spawn leaves the place empty, so it tries again after another full period.
            if (spawnedId == -1)
                waitTimer.Restart();
        }
        if (isOnce)
            Remove();
    } else if (!waitTimer.IsStopped() && spawnedId == -1 &&
               resourceKind != ResourceKind::None && waitTimer.period > 0) {
        // The wait is split into five equal stages. With period 10000, value 3999 gives stage 1
        // and 4000 gives stage 2. The 64-bit product avoids overflow for long waits, and the clamp
        // keeps a value equal to the period at stage 4. The period check above prevents division
        // by zero.
        const int index = std::clamp(static_cast<int>(static_cast<int64_t>(waitTimer.value) *
                                                      kBonusPlaceGrowthEffects / waitTimer.period),
                                     0, kBonusPlaceGrowthEffects - 1);
        // Starting only a stopped effect keeps it from being restarted every tick. Effects of
        // earlier stages are not stopped here.
        if (growth[index] && growth[index]->IsStopped(true))
            growth[index]->Start();
    }
    // All effects are updated, not just the current stage, so that those of earlier stages can
    // play out.
    for (FxManager::cSimplePyro* effect : growth)
        if (effect)
            effect->Update(static_cast<float>(dt));
    cSubjectObject::Update(dt);
    return IsRemoved();
}

void cBonusPlace::Draw(const sDrawContext* context)
{
    // Born at x + GrowthOffsetX (the side offset, 0 for a sea bonus): drawn at the place's
    // screen point whichever it is, with the map's shake.
    if (mapContextUsable(context))
        for (FxManager::cSimplePyro* effect : growth)
            fxRenderAtScreenPoint(effect, *context, gPoint{gameSideOffset() - GrowthOffsetX(), 0});
    // Calls cObject's drawing directly, passing over cSubjectObject's.
    cObject::Draw(context);
}

bool cBonusPlace::OnMouseOver(gPoint)
{
    // The hint describes the coming bonus, so it is shown only while none is out. The place still
    // answers true in both cases.
    if (spawnedId == -1)
        if (cObject* hint = FindHintChild())
            hint->SetHidden(false);
    return true;
}

void cBonusPlace::OnMouseOut(gPoint)
{
    if (cObject* hint = FindHintChild())
        hint->SetHidden(true);
}

void cBonusPlace::DrawDebug(const sDrawContext* context)
{
    if (!mapContextUsable(context) || !gameDebugSwitch(DebugSwitch::Game_Map_Show_Bonus_Place))
        return;
    // The side offset turns the place's map x into a screen x, and the context adds its own shift.
    const int cx = static_cast<int>(std::lrintf(static_cast<float>(gameSideOffset()) + x)) +
                   context->x;
    const int cy = static_cast<int>(std::lrintf(y)) + context->y;
    grFillRect(cx - kPlaceDebugHalf, cy - kPlaceDebugHalf, cx + kPlaceDebugHalf,
               cy + kPlaceDebugHalf, kPlaceDebugColour);
}

char16_t* cBonusPlace::GetProgress(char16_t* text, float* fraction, bool* flag)
{
    return economySourceProgress(waitTimer, true, text, fraction, flag);
}

void cBonusPlace::GetHintKeys(const char** title, const char** spend, const char** get)
{
    mapSetHintKeys(title, spend, get, nullptr, nullptr, "#OBJECT_HINT_WILLGET");
}

bool cBonusPlace::GetOperationCost(Game::cResources* gain, Game::cResources*, Game::cResources*)
{
    // Only the gain is filled in; the cost is left untouched, as waiting for a bonus costs
    // nothing.
    if (gain && resourceKind != ResourceKind::None)
        (*gain)[resourceKind] = resourceValue;
    return true;
}

gPoint cBonusPlace::BonusPoint(bool* mirrored) const
{
    if (mirrored)
        *mirrored = false;
    return gPoint{static_cast<int32_t>(x), static_cast<int32_t>(y)};
}

const char* cBonusPlace::SpawnEffectName() const
{
    return "BonusRespawn";
}

int32_t cBonusPlace::GrowthOffsetX() const
{
    // Added to x at load and subtracted from the side offset in Draw, so the sum stays the same.
    // With a side offset of 100, this gives x + 100 and then 0; an override returning 0 gives x
    // and then 100.
    return gameSideOffset();
}

int32_t cBonusPlace::SpawnBonus(bool atLoad)
{
    // The hint is hidden before anything is created, and so also when the spawn then fails.
    OnMouseOut(gPoint{static_cast<int32_t>(x), static_cast<int32_t>(y)});
    // A missing map or factory returns -1, the same value as for a section without a bonus, so
    // callers treat both as an empty place.
    if (!gMap || !gObjectFactory)
        return -1;
    const gPoint at{static_cast<int32_t>(x), static_cast<int32_t>(y)};
    const char* section =
        resourceKind == ResourceKind::None ? scoreBonus.c_str() : gameResourceName(resourceKind);
    cBonus* bonus = nullptr;
    if (resourceKind == ResourceKind::None) {
        // The shared spawn adds, loads and starts the bonus itself.
        const int32_t madeId = mapSpawnBonus(section, at, this);
        cObject* made = madeId > 0 ? gMap->FindById(madeId) : nullptr;
        // The cast of a null pointer is null, so a failed spawn and an object of another class
        // both end in the error branch below.
        bonus = dynamic_cast<cBonus*>(made);
        if (made && !bonus)
            made->SetFlag(OBJECT_REMOVED, true); // leaves with its children
    } else {
        gArray<cObject*> made;
        gObjectFactory->CreateFromSection(kPlaceBonusFile, section, &made, at);
        // The first object made must be the bonus; the others come along with it. If it is not
        // one, the whole set is discarded before reaching the map.
        bonus = made.Count() > 0 ? dynamic_cast<cBonus*>(made[0]) : nullptr;
        if (!bonus) {
            placeDiscard(made);
        } else {
            // The place's own amount replaces the one loaded from the table, so the cargo and the
            // gathered event carry the place's value.
            bonus->core.resourceValue = resourceValue;
            bool mirrored = false;
            bonus->SetPositionInt(BonusPoint(&mirrored));
            if (mirrored)
                bonus->SetFlipX(true);
            for (int i = 0; i < kObjectSupports; ++i)
                bonus->SetSupportOffset(i, GetSupportOffset(i));
            mapCopyFogArea(this, bonus);
            // All objects are added before the first OnLevelLoaded call, so each can already find
            // the others on the map.
            for (int i = 0; i < made.Count(); ++i)
                gMap->AddObject(made[i]);
            if (!atLoad) {
                for (int i = 0; i < made.Count(); ++i)
                    made[i]->OnLevelLoaded();
                bonus->StartEffect(0);
            }
        }
    }
    if (!bonus) {
        // Logged once per place, because a bad section fails again after every wait and would
        // otherwise fill the log.
        if (!sectionErrorLogged)
            dbgLogPrintf(0, "[BonusPlace] %s: section \"%s\" of %s gives no bonus", name.c_str(),
                         section, kPlaceBonusFile);
        sectionErrorLogged = true;
        return -1;
    }
    bonus->core.spawnerId = id;
    // The effect and the event announce a bonus that appears during play; one spawned with the
    // level comes silently.
    if (!atLoad) {
        gMap->SpawnEffect(SpawnEffectName(), layer + 1, -1, at);
        gamePostEvent(GameEvent::BonusAppeared, [&](Game::cEvent& e) {
            e.x = at.x;
            e.y = at.y;
        });
    }
    // Callers store this in spawnedId, which is later compared with gathered events and looked up
    // on the map.
    return bonus->id;
}

} // namespace Map
