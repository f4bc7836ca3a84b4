// The drums: the idle gestures, the beating, the darkening and the rain.
#include "game/objects/creatures/builders/cDrums.h"

#include "core/util/Random.h"
#include "core/util/gameScreen.h"
#include "engine/base/strText.h"
#include "engine/graphics/grDraw.h"
#include "game/map/cMap.h"
#include "game/map/cObjectQuery.h"
#include "game/objects/creatures/creatureShared.h"
#include "game/objects/obstacleShared.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/gameEvents.h"

namespace Map {

namespace {

// Runs two independent timer chains over one object. The animation chain alternates idle and
// gesture until a worker arrives, then plays beat, head hit and after-hit and falls back to idle.
// The rain chain starts at the same arrival and steps through its phases, posting the level's
// events and setting the darkness that Draw lays under the drums. Each handler sets the next phase
// and starts the timer for it, so a phase added without a timer would stall its chain.
constexpr const char* kDrumsSoundsFile = "data/obstacles/sounds.ini";
constexpr const char* kDrumsChildScript = "data/obstacles/icons.ini";
constexpr const char* kDrumsHeadHitEffect = "HeadHit";
constexpr const char* kDrumsRainEffect = "Rain";
constexpr const char* kDrumsBerryType = "berry";
constexpr int kDrumsSlotIdle = 0;
constexpr int kDrumsSlotGesture = 1;
constexpr int kDrumsSlotBeat = 2;
constexpr int kDrumsSlotHeadHit = 3;
constexpr int kDrumsSlotAfterHit = 4;
constexpr int32_t kDrumsRainDelayMs = 6000;
constexpr int32_t kDrumsRainMs = 6000;
constexpr int32_t kDrumsFallingMs = 4000;
constexpr int32_t kDrumsHeightMs = 1000;
constexpr int32_t kDrumsEndingMs = 3000;
constexpr int32_t kDrumsEventMs = 500;
constexpr int kDrumsWalkAction = 3;
constexpr int kDrumsWorkAction = 4;
constexpr int kDrumsReleaseMode = 1;

// (6 + round(4 r / 32767)) lengths of the current slot: the idle's time.
int32_t drumsIdleTime(const cObject& drums)
{
    // With a slot length of 500 the idle lasts between 3000 and 5000.
    return Random::getPeriod(6, 10, false) * creatureSlotLength(drums, drums.currentAnim);
}

} // namespace

bool cDrums::LoadFromIni(const char* file, const char* section)
{
    if (!cSubjectObject::LoadFromIni(file, section))
        return false;
    drumSounds.Load(kDrumsSoundsFile, subType.c_str());
    return true;
}

void cDrums::OnLevelLoaded()
{
    cObject::OnLevelLoaded();
    // Only cObject's load ran above, so the worker kind is looked up here.
    workerKindId = mapNameId(workerType.c_str());
    obstacleRunTimer(animTimer, drumsIdleTime(*this));
    StartEffect(0);
}

void cDrums::SetLayers(int32_t value)
{
    layer = value;
    // Reaches the berries the query finds at the moment of the call. Former layers are not
    // remembered: the end of the rain sets 0 on the drums and on each of these berries, whatever
    // they had before.
    cObjectQuery berries(kDrumsBerryType, nullptr);
    while (cObject* berry = berries.Next())
        berry->layer = value;
}

bool cDrums::OnWorkerArrived(int32_t personId)
{
    if (!cSubjectObject::OnWorkerArrived(personId))
        return false;
    Close();
    drumPhase = DRUMS_BEATING;
    SetAnimation(kDrumsSlotBeat, false);
    // Replaces the idle or gesture time still running, so the beat starts at once from either
    // phase.
    obstacleRunTimer(animTimer, creatureSlotLength(*this, kDrumsSlotBeat));
    obstacleRunTimer(rainTimer, kDrumsRainDelayMs);
    // Together with the rain timer started above, this phase makes DarkAlpha ramp up from the
    // first update on.
    rainPhase = RainPhase::Drumming;
    SetLayers(kDrumsLayer);
    drumSounds.Play(0, static_cast<int32_t>(x), 0, 1.0f);
    // Ends the effect that OnLevelLoaded started; nothing in this class starts it again.
    StopEffect(0);
    gamePostEvent(GameEvent::DrumsStarted);
    return true;
}

void cDrums::OnAnimTimer()
{
    switch (drumPhase) {
    case DRUMS_IDLE:
        SetAnimation(kDrumsSlotGesture, false);
        drumPhase = DRUMS_GESTURE;
        obstacleRunTimer(animTimer, creatureSlotLength(*this, kDrumsSlotGesture));
        break;
    case DRUMS_GESTURE:
    case DRUMS_AFTER_HIT:
        SetAnimation(kDrumsSlotIdle, false);
        drumPhase = DRUMS_IDLE;
        obstacleRunTimer(animTimer, drumsIdleTime(*this));
        break;
    case DRUMS_BEATING:
        SetAnimation(kDrumsSlotHeadHit, false);
        drumPhase = DRUMS_HEAD_HIT;
        // The head hit lasts four lengths of its slot before the after-hit pose follows.
        obstacleRunTimer(animTimer, 4 * creatureSlotLength(*this, kDrumsSlotHeadHit));
        break;
    case DRUMS_HEAD_HIT:
        SetAnimation(kDrumsSlotAfterHit, false);
        drumPhase = DRUMS_AFTER_HIT;
        obstacleRunTimer(animTimer, creatureSlotLength(*this, kDrumsSlotAfterHit));
        // One layer above the drums: 102 while they stand on 101.
        if (gMap)
            gMap->SpawnEffect(kDrumsHeadHitEffect, layer + 1, 0, obstacleRoundedPoint(*this));
        break;
    default:
        break;
    }
}

void cDrums::OnRainTimer()
{
    switch (rainPhase) {
    case RainPhase::Drumming:
        rainPhase = RainPhase::Falling;
        drumSounds.Play(1, rainPoint.x, 0, 1.0f);
        obstacleRunTimer(rainTimer, kDrumsFallingMs);
        // The effect gets 6000 ms and starts 6000 ms after the arrival, so its time runs out at
        // 12000 ms, 1000 ms into the Ending phase. It is placed at the middle of the screen's top
        // edge; the rain point only positions the sound.
        if (gMap)
            gMap->SpawnEffect(kDrumsRainEffect, kDrumsRainLayer, kDrumsRainMs,
                              gPoint{gameScreenWidth() / 2, 0});
        break;
    case RainPhase::Falling:
        rainPhase = RainPhase::Height;
        // This phase begins at 6000 + 4000 = 10000 ms, and the extra 500 ms put the beat halfway
        // through its 1000 ms.
        obstacleRunTimer(eventTimer, kDrumsEventMs);
        obstacleRunTimer(rainTimer, kDrumsHeightMs);
        break;
    case RainPhase::Height:
        rainPhase = RainPhase::Ending;
        obstacleRunTimer(rainTimer, kDrumsEndingMs);
        gamePostEvent(GameEvent::DrumsLastStage);
        break;
    case RainPhase::Ending:
        // The last phase starts no timer. The darkness has faded out by now, so the layers can go
        // back without a visible jump in brightness.
        rainPhase = RainPhase::Over;
        SetLayers(0);
        break;
    default:
        break;
    }
}

bool cDrums::Update(int dt)
{
    cSubjectObject::Update(dt);
    drumSounds.Update(dt);
    if (animTimer.Update(dt))
        OnAnimTimer();
    // The beat counts from the update after the one that starts it: 98 at 10500 ms.
    if (eventTimer.Update(dt))
        gamePostEvent(GameEvent::DrumsBeat);
    // Comes after the event timer because OnRainTimer may start that one; in the other order the
    // same dt would already be taken from its 500 ms.
    if (rainTimer.Update(dt))
        OnRainTimer();
    return IsRemoved();
}

int32_t cDrums::DarkAlpha() const
{
    switch (rainPhase) {
    case RainPhase::Drumming:
        // Rises with the timer's progress: halfway through the 6000 ms it is 100 * 0.5 = 50.
        return static_cast<int32_t>(kDrumsDarkAlpha * rainTimer.GetProgress());
    case RainPhase::Falling:
    case RainPhase::Height:
        return kDrumsDarkAlpha;
    case RainPhase::Ending:
        // Mirrors the rise, so 1500 ms into the 3000 ms ending the alpha is again 50.
        return static_cast<int32_t>(kDrumsDarkAlpha * (1.0f - rainTimer.GetProgress()));
    default:
        return 0;
    }
}

void cDrums::Draw(const sDrawContext* context)
{
    const int32_t dark = DarkAlpha();
    // Black with the alpha in the top byte, for example 50 gives 0x32000000. It is filled before
    // the drums are drawn, so what is already on the screen darkens while the drums stay bright;
    // this is why they are raised to a high layer.
    if (dark > 0)
        grFillRect(0, 0, gameScreenWidth(), gameScreenHeight(),
                   static_cast<uint32_t>(dark) << 24);
    cSubjectObject::Draw(context);
}

void cDrums::EditSupportPoint(int key, gPoint mapPoint)
{
    cSubjectObject::EditSupportPoint();
    if (key == '1')
        rainPoint = mapPoint;
}

void cDrums::DrawDebug(const sDrawContext* context)
{
    cSubjectObject::DrawDebug(context);
    if (!mapContextUsable(context) || !(debugDraw & 1))
        return;
    // The rain point is kept in map coordinates, so the side offset and the context's shift are
    // added to reach the screen.
    const int px = rainPoint.x + gameSideOffset() + context->x;
    const int py = rainPoint.y + context->y;
    grFillRect(px - 4, py - 4, px + 4, py + 4, kDrumsRainPointColour);
}

void cDrums::GetChildScriptIni(char* out, int size)
{
    strCopyWholeChars(out, kDrumsChildScript, size);
}

bool cDrums::WantsWorkerFromHome()
{
    return true;
}

bool cDrums::IsOperable()
{
    return true;
}

bool cDrums::GetOperationCost(Game::cResources*, Game::cResources* cost, Game::cResources*)
{
    // The same operation kind as in TryStartOperation, so the price shown is for the order that is
    // placed.
    return GetMissingResources(OperationKind::Repair, cost, true);
}

void cDrums::GetHintKeys(const char** title, const char** spend, const char** get)
{
    obstacleCrewHintKeys(*this, title, spend, get);
}

StartAnswer cDrums::TryStartOperation(bool byPlayer)
{
    const StartAnswer answer =
        creatureTryStartOrder(*this, byPlayer, OperationKind::Repair, kDrumsWalkAction,
                              kDrumsWorkAction, kDrumsReleaseMode);
    // The delivery flag belongs to the order just placed, so it is cleared only when one was
    // really started.
    if (answer == StartAnswer::Started)
        operation.deliver = false;
    return answer;
}

} // namespace Map
