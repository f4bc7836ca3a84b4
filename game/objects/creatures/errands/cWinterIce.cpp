// The winter ice: two cracks, the heart and the girl's return.
#include "game/objects/creatures/errands/cWinterIce.h"

#include "core/fx/cSimplePyro.h"
#include "core/util/Random.h"
#include "engine/base/strText.h"
#include "game/fx/cBezierPyro.h"
#include "game/map/cMap.h"
#include "game/objects/creatures/creatureShared.h"
#include "game/objects/creatures/quests/heartCollection.h"
#include "game/objects/creatures/witches/witchScene.h"
#include "game/objects/obstacleShared.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/gameEvents.h"

#include <cmath>

namespace Map {

namespace {

constexpr const char* kWinterIceChildScript = "data/obstacles/icons.ini";
constexpr int kWinterIceCrackWalk = 2;
constexpr int kWinterIceCrackWork = 9;
constexpr int kWinterIceCrackRelease = 1;
constexpr int kWinterIceHeartWalk = 3;
constexpr int kWinterIceHeartWork = 15;
constexpr int kWinterIceHeartRelease = 1;
constexpr float kWinterIceHeartLift = 50.0f;
constexpr int32_t kWinterIceFogA = 2000;
constexpr int32_t kWinterIceFogB = 50;

// Draws a random fraction and scales it to whole milliseconds: a draw of 0.25 with scale 3000
// gives 750.
int32_t winterIceDraw(float scale)
{
    return static_cast<int32_t>(std::lround(Random::getf(1.0f, false) * scale));
}

void winterIceSetOrder(Game::cOperation& record, int walk, int work, int release)
{
    record.walkAction = walk;
    record.workAction = work;
    record.releaseMode = release;
}

} // namespace

cWinterIce::cWinterIce()
{
    animTimer.Stop();
    stepTimer.Stop();
}

cWinterIce::~cWinterIce()
{
    DeleteEffects();
}

// Shared by the destructor and LoadFromIni, which clears old effects before creating new ones.
// witchDeleteFlight gets the local pointer, so effects[1] is set to null by hand to keep it from
// naming a deleted flight.
void cWinterIce::DeleteEffects()
{
    witchDeleteEffect(effects[0]);
    // The heart's flight goes through its own Delete (its path with it).
    auto* heart = static_cast<FxManager::cBezierPyro*>(effects[1]);
    witchDeleteFlight(heart);
    effects[1] = nullptr;
}

bool cWinterIce::LoadFromIni(const char* file, const char* section)
{
    if (!cSubjectObject::LoadFromIni(file, section))
        return false;
    DeleteEffects();
    effects[0] = new FxManager::cSimplePyro("IceSparkles");
    effects[1] = new FxManager::cBezierPyro("HeartInBag");
    return true;
}

void cWinterIce::GetChildScriptIni(char* out, int size)
{
    strCopyWholeChars(out, kWinterIceChildScript, size);
}

void cWinterIce::OnLevelLoaded()
{
    // Adds a second to the draw, so a draw of 0.5 gives 1500 + 1000 = 2500 ms before the timer
    // first fires.
    obstacleRunTimer(animTimer, winterIceDraw(3000.0f) + 1000);
    StartEffect(0);
    cSubjectObject::OnLevelLoaded();
}

// One place decides the kind, so cost and hint agree: the heart is an order for GetResource, each
// crack one for Repair. TryStartOperation names the same kinds itself, so change both together.
int cWinterIce::OrderKind() const
{
    return stage == WINTERICE_WAITING ? OperationKind::GetResource : OperationKind::Repair;
}

// The subject decides first, and its answer stands unless it is Allowed for the player. The stage
// then picks the crack or the heart order. A price the store cannot pay still answers Allowed; a
// started order stops the replays and answers Started.
StartAnswer cWinterIce::TryStartOperation(bool byPlayer)
{
    const StartAnswer answer = cSubjectObject::TryStartOperation(byPlayer);
    if (answer != StartAnswer::Allowed || !byPlayer)
        return answer;
    if (stage == WINTERICE_FROZEN || stage == WINTERICE_CRACKED) {
        if (!CanAfford(OperationKind::Repair))
            return StartAnswer::Allowed;
        winterIceSetOrder(operation, kWinterIceCrackWalk, kWinterIceCrackWork,
                          kWinterIceCrackRelease);
        StartOperation(OperationKind::Repair);
    } else if (stage == WINTERICE_WAITING && heartState == 0) {
        winterIceSetOrder(operation, kWinterIceHeartWalk, kWinterIceHeartWork,
                          kWinterIceHeartRelease);
        // Nothing started (the store cannot pay) is no order.
        if (!StartOperation(OperationKind::GetResource))
            return StartAnswer::Allowed;
        gamePostEvent(GameEvent::WinterIceUncharmed);
    } else {
        return StartAnswer::Allowed;
    }
    replaying = false;
    animTimer.Stop();
    return StartAnswer::Started;
}

void cWinterIce::RequestWorkers()
{
    cSubjectObject::RequestWorkers();
    if (stage == WINTERICE_WAITING)
        heartNotifyWorkers(*this, HEART_BAG_HEART);
}

bool cWinterIce::WantsWorkerFromHome()
{
    return stage == WINTERICE_WAITING;
}

// Nothing is timed before the whole crew is in. Then stepTimer holds the effect back for a moment,
// and heartState tells Update what its end means: 0 breaks the ice, 1 begins the heart's flight.
bool cWinterIce::OnWorkerArrived(int32_t personId)
{
    if (!cSubjectObject::OnWorkerArrived(personId))
        return false;
    if (!heartAllIn(*this))
        return true;
    if (stage == WINTERICE_WAITING) {
        obstacleRunTimer(stepTimer, kWinterIceHeartDelayMs);
        heartState = 1;
    } else {
        obstacleRunTimer(stepTimer, kWinterIceCrackDelayMs);
    }
    return true;
}

// The heart flies from the support point to x, y, with the control point halfway and 50 higher.
// For an offset of (40, 20) the control lies at x + 20 and y + 10 - 50 = y - 40.
void cWinterIce::LaunchHeart()
{
    auto* heart = static_cast<FxManager::cBezierPyro*>(effects[1]);
    const gPoint s = GetSupportOffset(0);
    const gPointF start{x + static_cast<float>(s.x), y + static_cast<float>(s.y)};
    const gPointF control{x + static_cast<float>(s.x / 2),
                          y + static_cast<float>(s.y / 2) - kWinterIceHeartLift};
    witchSetFlight(heart, start, control, gPointF{x, y}, kWinterIceHeartFlightMs);
    if (heart)
        heart->Start();
}

// stepTimer runs a chain in which each heart step starts the timer for the next: 1 launches the
// heart, 2 shows the girl, 3 wakes her through AdvanceStage. State 4 is the end, where nothing
// more is timed. A crack uses state 0 and leaves it unchanged.
bool cWinterIce::Update(int dt)
{
    if (stepTimer.Update(dt)) {
        switch (heartState) {
        case 0:
            AdvanceStage();
            break;
        case 1:
            LaunchHeart();
            heartState = 2;
            // The same length as the flight, so the girl appears when the heart lands.
            obstacleRunTimer(stepTimer, kWinterIceHeartFlightMs);
            PlaySound("HeartFly");
            break;
        case 2:
            heartState = 3;
            obstacleRunTimer(stepTimer, kWinterIceGirlMs);
            if (gMap)
                gMap->SpawnEffect("IceGirlAppear", kWinterIceSunLayer, -1,
                                  obstacleRoundedPoint(*this));
            break;
        case 3:
            heartState = 4;
            AdvanceStage();
            break;
        default:
            break;
        }
    }
    return cSubjectObject::Update(dt);
}

// Moves into a crack or the waking and times its animation. UpdateAnimation makes the following
// step when animTimer fires, so stage changes in two halves: here as the animation starts, there
// as it ends.
void cWinterIce::AdvanceStage()
{
    const gPoint at = obstacleRoundedPoint(*this);
    if (stage == WINTERICE_FROZEN || stage == WINTERICE_CRACKED) {
        const bool first = stage == WINTERICE_FROZEN;
        if (gMap)
            gMap->SpawnEffect(first ? "IceExplode1" : "IceExplode2", layer + 1, -1, at);
        // The stage number is also the slot number, so the stages must keep their order and match
        // the slots.
        ++stage;
        SetAnimation(stage, false);
        obstacleRunTimer(animTimer, creatureSlotLength(*this, stage));
        PlaySound("IceExplode");
    } else if (stage == WINTERICE_WAITING) {
        StopEffect(0);
        if (gMap)
            gMap->SpawnEffect("SunShine", kWinterIceSunLayer, -1, at);
        OpenFogArea(kWinterIceFogA, kWinterIceFogB);
        stage = WINTERICE_WAKING;
        SetAnimation(stage, false);
        obstacleRunTimer(animTimer, creatureSlotLength(*this, stage));
        gamePostEvent(GameEvent::FrozenGirlStep);
        PlaySound("WinterUncharmed");
    }
}

void cWinterIce::RestartReplayPause()
{
    obstacleRunTimer(animTimer, winterIceDraw(1000.0f) + 2000);
}

// animTimer has two jobs. While an order is possible it alternates between playing the current
// slot once and a random pause. Otherwise it marks the end of a crack or of the waking and moves
// the stage on; once she is free it plays that slot again after each pause.
bool cWinterIce::UpdateAnimation(int dt)
{
    const bool fired = cSubjectObject::UpdateAnimation(dt);
    if (!animTimer.Update(dt))
        return fired;
    if (IsOperable()) {
        if (replaying) {
            replaying = false;
            RestartReplayPause();
        } else {
            replaying = true;
            obstacleRunTimer(animTimer, creatureSlotLength(*this, currentAnim));
            SetAnimation(currentAnim, false);
        }
        return fired;
    }
    if (stage == WINTERICE_CRACK1 || stage == WINTERICE_CRACK2) {
        ++stage;
        closed = false;
    } else if (stage == WINTERICE_WAKING) {
        stage = WINTERICE_FREE;
    }
    SetAnimation(stage, false);
    replaying = false;
    RestartReplayPause();
    return fired;
}

void cWinterIce::Draw(const sDrawContext* context)
{
    // The subject's drawing shows the sign and both effects already: once each.
    if (mapContextUsable(context))
        cSubjectObject::Draw(context);
}

bool cWinterIce::IsOperable()
{
    // Once given, the heart is on its way: a second one would restart her return.
    return stage == WINTERICE_FROZEN || stage == WINTERICE_CRACKED ||
           (stage == WINTERICE_WAITING && heartState == 0);
}

bool cWinterIce::GetOperationCost(Game::cResources*, Game::cResources* cost, Game::cResources*)
{
    return creatureKindCost(*this, OrderKind(), cost);
}

void cWinterIce::GetHintKeys(const char** title, const char** spend, const char** get)
{
    creatureSpendHintKeys(*this, OrderKind(), title, spend, get);
}

} // namespace Map
