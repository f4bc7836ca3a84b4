// The caged heart: two evil stones, then collected.
#include "game/objects/creatures/quests/cCageHeart.h"

#include "core/fx/cSimplePyro.h"
#include "core/util/mathPoint.h"
#include "game/fx/cEffect.h"
#include "game/map/cMap.h"
#include "game/objects/buildings/economySources.h"
#include "game/objects/creatures/creatureShared.h"
#include "game/objects/creatures/errands/errandShared.h"
#include "game/objects/creatures/quests/heartCollection.h"
#include "game/objects/creatures/quests/heartDraw.h"
#include "game/objects/obstacleShared.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/cResourceStore.h"
#include "game/rules/cEvent.h"
#include "game/rules/gameEvents.h"

namespace Map {

namespace {
// Walks a caged heart through its states on a single timer. Events from evil stones raise the
// counters, launch a sparkle and arm stageTimer; when it fires, NextState makes the next step and
// arms it again if that step is timed. The same timer's progress places the sparkle on its curve
// and fades the heart once it is taken. Orders depend on the state: a try while caged, the taking
// once free. The events arrive only after RegisterInLists has subscribed to them.
constexpr int kCageHeartWalkAction = 2;
constexpr int kCageHeartTakeWork = 8;
constexpr int kCageHeartTakeRelease = 3;
constexpr int kCageHeartTryWork = 9;
constexpr int kCageHeartTryRelease = 1;

// The effect object is still on the map and not removed (an effect that ended is deleted).
bool cageHeartOnMap(const cObject* object)
{
    // The pointer is only compared until it is found among the map's objects, because the effect
    // behind it may already have been deleted. Without a map the loop does not run and the answer
    // is false.
    for (int i = 0; gMap && i < gMap->Count(); ++i)
        if (gMap->At(i) == object)
            return !object->IsRemoved();
    return false;
}
} // namespace

cCageHeart::cCageHeart()
{
    stageTimer.Stop();
}

bool cCageHeart::LoadFromIni(const char* file, const char* section)
{
    if (!cSubjectObject::LoadFromIni(file, section))
        return false;
    if (effects[0])
        effects[0]->Delete();
    // Not started here; NextState starts the glow when the cage has broken.
    effects[0] = new FxManager::cSimplePyro("Heart");
    return true;
}

void cCageHeart::SaveToIni(const char* file)
{
    cSubjectObject::SaveToIni(file);
    errandSaveChildScript(*this, file, kSourceChildScript);
}

void cCageHeart::GetChildScriptIni(char* out, int size)
{
    economySourceChildScript(out, size);
}

void cCageHeart::RegisterInLists(Game::cEventRegistry* registry)
{
    cSubjectObject::RegisterInLists(registry);
    if (!registry)
        return;
    // Without this subscription no destroyed stone would be counted and the cage would stay shut.
    registry->Subscribe(GameEvent::ObjectCompleted, this);
    registry->Subscribe(GameEvent::SubjectClicked, this);
}

void cCageHeart::OnEvent(const Game::cEvent& event)
{
    cSubjectObject::OnEvent(event);
    const int32_t evilStone = mapNameId("evilstone");
    if (event.type == GameEvent::ObjectCompleted && event.typeId == evilStone) {
        // The count keeps a stone that comes early. If the second falls 500 ms after the first,
        // the timer starts over and the claws fall 2500 ms after the first stone; when they are
        // down, NextState sees a count of 2 and arms the last step itself.
        ++stonesDestroyed;
        const gPoint at{event.x, event.y};
        // The sparkle's lifetime equals the timer's run, so its flight ends as the cage changes.
        // With no map there is no sparkle, but the timer still runs and the cage still opens.
        sparkle = gMap ? gMap->SpawnEffect("CageMagicSparkle", layer + 1, kCageHeartSparkleMs, at)
                       : nullptr;
        sparkleStart = at;
        // A stone destroyed while the claws fall waits for them (NextState takes it up).
        if (state == CAGE_HEART_CAGED || state == CAGE_HEART_WEAKENED)
            obstacleRunTimer(stageTimer, kCageHeartSparkleMs);
    } else if (event.type == GameEvent::SubjectClicked && event.subTypeId == evilStone) {
        // The test for equality closes the heart once, at the second click; further clicks only
        // raise the count. Two clicks on the same stone count as two.
        if (++stoneClicks == kCageHeartStones)
            Close();
    }
}

bool cCageHeart::IsOperable()
{
    return true;
}

bool cCageHeart::GetOperationCost(Game::cResources*, Game::cResources* cost, Game::cResources*)
{
    return GetMissingResources(OperationKind::GetResource, cost, true);
}

StartAnswer cCageHeart::TryStartOperation(bool byPlayer)
{
    const StartAnswer answer = cSubjectObject::TryStartOperation(byPlayer);
    if (answer != StartAnswer::Allowed || !byPlayer)
        return answer;
    if (state == CAGE_HEART_FREE) {
        // Checked before the record is written, so an order that cannot be paid leaves the
        // operation untouched.
        if (!gResourceStore || !CanAfford(OperationKind::GetResource))
            return StartAnswer::Allowed;
        operation.deliver = true;
        operation.walkAction = kCageHeartWalkAction;
        operation.workAction = kCageHeartTakeWork;
        operation.releaseMode = kCageHeartTakeRelease;
        StartOperation(OperationKind::GetResource);
        return StartAnswer::Started;
    }
    if (state == CAGE_HEART_CAGED || state == CAGE_HEART_WEAKENED) {
        operation.deliver = false;
        operation.walkAction = kCageHeartWalkAction;
        operation.workAction = kCageHeartTryWork;
        operation.releaseMode = kCageHeartTryRelease;
        // Refused when the try cannot be paid (StartOperation checks its cost).
        return StartOperation(OperationKind::Repair) ? StartAnswer::Started : StartAnswer::Refused;
    }
    // Reached in the states that take no order (claws falling, cage breaking, heart taken, cage
    // empty): the answer is Allowed, but no operation starts.
    return answer;
}

bool cCageHeart::OnWorkerArrived(int32_t personId)
{
    const bool taken = cSubjectObject::OnWorkerArrived(personId);
    // A try is of kind Repair and stops at this test, so its workers disturb neither the state nor
    // a timer that is running for a sparkle.
    if (taken && heartAllIn(*this) && operation.kind == OperationKind::GetResource) {
        heartNotifyWorkers(*this, HEART_BAG_HEART);
        state = CAGE_HEART_TAKEN;
        // This run is both the fade and the delay: Draw takes the heart's alpha from it, and its
        // end makes NextState empty the cage.
        obstacleRunTimer(stageTimer, kCageHeartFadeMs);
        SetFlag(OBJECT_CLICKABLE, false);
    }
    return taken;
}

bool cCageHeart::OnOperationComplete()
{
    cSubjectObject::OnOperationComplete();
    // The kind is read after the subject's own completion, which therefore has to leave it in
    // place.
    if (operation.kind == OperationKind::Repair)
        gamePostEvent(GameEvent::CagedHeartFreed, [](Game::cEvent&) {});
    else
        StopEffect(0);
    return true;
}

void cCageHeart::Explode(const char* sound)
{
    if (gMap)
        gMap->SpawnEffect("CageMagicExplosion", layer + 1, -1,
                          gPoint{static_cast<int32_t>(x), static_cast<int32_t>(y)});
    // Forgotten because stageTimer is armed again for the animation; FlySparkle would otherwise
    // send the old sparkle along its curve a second time.
    sparkle = nullptr;
    PlaySound(sound);
}

void cCageHeart::NextState()
{
    // Each case names the state being left. A case that does not arm stageTimer ends the timed
    // chain, and the heart then waits for a stone or for workers.
    switch (state) {
    case CAGE_HEART_CAGED:
        state = CAGE_HEART_CLAWS;
        // Armed with the length of the slot it plays, so the state ends together with its
        // animation.
        obstacleRunTimer(stageTimer, creatureSlotLength(*this, 1));
        SetAnimation(1, false);
        Explode("EvilClawsFall");
        break;
    case CAGE_HEART_CLAWS:
        state = CAGE_HEART_WEAKENED;
        SetAnimation(2, false);
        // The second stone fell while the claws did: the cage breaks now.
        if (stonesDestroyed >= kCageHeartStones)
            obstacleRunTimer(stageTimer, kCageHeartSparkleMs);
        break;
    case CAGE_HEART_WEAKENED:
        state = CAGE_HEART_DESTROYED;
        obstacleRunTimer(stageTimer, creatureSlotLength(*this, 3));
        SetAnimation(3, false);
        Explode("CageDestroy");
        break;
    case CAGE_HEART_DESTROYED:
        state = CAGE_HEART_FREE;
        // Undoes the Close made at the second stone click, now that the heart can be taken.
        closed = false;
        SetAnimation(4, false);
        StartEffect(0);
        break;
    case CAGE_HEART_TAKEN:
        state = CAGE_HEART_EMPTY;
        SetAnimation(6, false);
        Close();
        break;
    default:
        break;
    }
}

void cCageHeart::FlySparkle()
{
    // A stopped timer has no flight to show, and the map lookup must come before the sparkle is
    // used below.
    if (!sparkle || stageTimer.IsStopped() || !cageHeartOnMap(sparkle)) {
        sparkle = nullptr;
        return;
    }
    const gPointF start{static_cast<float>(sparkleStart.x), static_cast<float>(sparkleStart.y)};
    // The control point lies straight above the start, at half the cage's y, so the sparkle climbs
    // first and then sweeps across. From (100, 400) to a cage at (500, 300) it is (100, 150), and
    // halfway the sparkle is at (200, 250).
    const gPointF control{static_cast<float>(sparkleStart.x), y / 2.0f};
    const gPointF end{x, y};
    gPointF point;
    mathQuadBezier(&point, start, control, end, stageTimer.GetProgress());
    gPoint rounded;
    mathRoundPoint(&rounded, point.x, point.y);
    sparkle->SetPositionInt(rounded);
}

bool cCageHeart::Update(int dt)
{
    // The step runs before the sparkle moves: when it leads to Explode, the pointer is already
    // cleared and the newly armed timer does not place the old sparkle.
    if (stageTimer.Update(dt))
        NextState();
    FlySparkle();
    return cSubjectObject::Update(dt);
}

void cCageHeart::Draw(const sDrawContext* context)
{
    if (state != CAGE_HEART_TAKEN || !mapContextUsable(context)) {
        cSubjectObject::Draw(context);
        return;
    }
    // The empty cage goes down first and the fading heart over it. The state that follows sets
    // slot 6 as the animation, so the cage looks the same when the fade ends.
    heartDrawSlot(*this, *context, 6);
    heartDrawSubject(*this, *context, heartFadeOutAlpha(stageTimer, true));
}

} // namespace Map
