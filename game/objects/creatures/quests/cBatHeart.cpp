// The bat heart: flights to its targets, then carried home.
#include "game/objects/creatures/quests/cBatHeart.h"

#include "core/fx/cSimplePyro.h"
#include "core/util/gameScreen.h"
#include "core/util/mathPoint.h"
#include "core/util/valueLimits.h"
#include "engine/config/iniApi.h"
#include "game/map/mapSubjectHelpers.h"
#include "game/objects/buildings/economySources.h"
#include "game/objects/creatures/errands/errandShared.h"
#include "game/objects/creatures/quests/heartCollection.h"
#include "game/objects/creatures/quests/heartDraw.h"
#include "game/objects/obstacleShared.h"

#include <algorithm>
#include <string>

namespace Map {

namespace {
// Drives a heart that flies from target to target and can be taken home after the last flight.
// TryStartOperation writes the work order for the current stage, and OnWorkerArrived, once all
// workers are in, either calls the bats or hands out the heart. From there Update moves the state
// on, with flightTimer timing first the wait and then the flight. stage is shared by all of these:
// it selects the work order, decides between flight and taking, and indexes targets.
constexpr int kBatHeartArcLift = 100;
constexpr int kBatHeartLayerRise = 2;
constexpr int kBatHeartWalkAction = 2;
constexpr int kBatHeartWorkAction = 8;
constexpr int kBatHeartFlightRelease = 1;
constexpr int kBatHeartTakenRelease = 3;

// The bats have gone: their effect stopped, or missing (none, or no particle file behind it).
bool batHeartBatsGone(FxManager::cSimplePyro* bats)
{
    // Counting a missing effect as gone matters to Update, which would otherwise leave the heart
    // closed in BAT_HEART_BATS_LEAVE for good.
    return !bats || bats->GetInstanceCount() == 0 || bats->IsStopped(true);
}

std::string batHeartTargetKey(int target, char axis)
{
    // The keys count from one and the array from zero: target 0 with axis 'X' gives "target1X".
    return "target" + std::to_string(target + 1) + axis;
}
} // namespace

cBatHeart::cBatHeart()
{
    flightTimer.Stop();
}

bool cBatHeart::LoadFromIni(const char* file, const char* section)
{
    if (!cSubjectObject::LoadFromIni(file, section))
        return false;
    // The cap protects the array index: targets[stage] is read only for a flight, which starts
    // while stage is below stagesMax, so the highest index is 3. A value of 6 in the file becomes
    // 4.
    stagesMax = std::min(iniGetInt(file, section, "stagesMax", 0), kBatHeartTargets);
    for (int i = 0; i < kBatHeartTargets; ++i)
        targets[i] = gPoint{
            Core::LimitCoord(iniGetInt(file, section, batHeartTargetKey(i, 'X').c_str(), 0)),
            Core::LimitCoord(iniGetInt(file, section, batHeartTargetKey(i, 'Y').c_str(), 0))};
    for (FxManager::cSimplePyro*& effect : effects)
        if (effect)
            effect->Delete();
    effects[0] = new FxManager::cSimplePyro("Heart");
    effects[1] = new FxManager::cSimplePyro("HeartBats");
    StartEffect(0);
    return true;
}

void cBatHeart::SaveToIni(const char* file)
{
    cSubjectObject::SaveToIni(file);
    if (!file || !*file || name.Length() == 0)
        return;
    iniSetInt(file, name.c_str(), "stagesMax", std::min(stagesMax, kBatHeartTargets), false);
    for (int i = 0; i < kBatHeartTargets; ++i) {
        iniSetInt(file, name.c_str(), batHeartTargetKey(i, 'X').c_str(), targets[i].x, false);
        iniSetInt(file, name.c_str(), batHeartTargetKey(i, 'Y').c_str(), targets[i].y, false);
    }
    errandSaveChildScript(*this, file, kSourceChildScript);
}

void cBatHeart::GetChildScriptIni(char* out, int size)
{
    economySourceChildScript(out, size);
}

bool cBatHeart::IsOperable()
{
    return true;
}

void cBatHeart::GetHintKeys(const char** title, const char** spend, const char** get)
{
    mapSetHintKeys(title, spend, get, nullptr, nullptr, nullptr);
}

bool cBatHeart::GetOperationCost(Game::cResources*, Game::cResources* cost, Game::cResources*)
{
    return GetMissingResources(OperationKind::GetResource, cost, true);
}

StartAnswer cBatHeart::TryStartOperation(bool byPlayer)
{
    const StartAnswer answer = cSubjectObject::TryStartOperation(byPlayer);
    if (answer != StartAnswer::Allowed || !byPlayer)
        return answer;
    operation.walkAction = kBatHeartWalkAction;
    operation.workAction = kBatHeartWorkAction;
    // With stagesMax 2, the orders at stage 0 and 1 get release mode 1 and end in a flight; the
    // order at stage 2 gets mode 3 and, below, the deliver flag.
    operation.releaseMode = stage >= stagesMax ? kBatHeartTakenRelease : kBatHeartFlightRelease;
    StartOperation(OperationKind::GetResource);
    operation.deliver = stage == stagesMax;
    return StartAnswer::Started;
}

bool cBatHeart::OnWorkerArrived(int32_t personId)
{
    const bool taken = cSubjectObject::OnWorkerArrived(personId);
    if (!taken || !heartAllIn(*this))
        return taken;
    // The glow goes off in both cases; after a flight Update starts it again on landing.
    StopEffect(0);
    if (stage < stagesMax) {
        state = BAT_HEART_BATS_COME;
        obstacleRunTimer(flightTimer, kBatHeartWaitMs);
        // Update takes the same amount off again when the bats have gone. The two must stay
        // paired, or the heart's layer would shift with each flight.
        layer += kBatHeartLayerRise;
        StartEffect(1);
        PlaySound("BatsFly");
        PlaySound("WitchLaugh");
        // Stays closed through the wait, the flight and the bats' leaving, until Update clears the
        // flag on the way to BAT_HEART_RESTING.
        Close();
    } else {
        heartNotifyWorkers(*this, HEART_BAG_HEART);
        obstacleRunTimer(disappearTimer, kBatHeartRemoveMs);
    }
    return taken;
}

void cBatHeart::StartFlight()
{
    flightStart = gPoint{static_cast<int32_t>(x), static_cast<int32_t>(y)};
    // SetObstacle works at the current position, hence the detour: unblock the start, move to the
    // target, block there, then move back so that the flight begins where the heart was. Changing
    // this order would block or free the wrong place.
    SetObstacle(false);
    SetPositionInt(targets[stage]);
    SetObstacle(true);
    SetPositionInt(flightStart);
    obstacleRunTimer(flightTimer, kBatHeartFlightMs);
    state = BAT_HEART_FLYING;
}

void cBatHeart::FlyAlongArc()
{
    const gPoint target = targets[stage];
    const gPointF from{static_cast<float>(flightStart.x), static_cast<float>(flightStart.y)};
    // The control point is the midpoint lifted by 100. From (200, 300) to (400, 340) it is (300,
    // 220), and halfway through the curve passes (300, 270), 50 above the straight line.
    const gPointF control{static_cast<float>((target.x + flightStart.x) / 2),
                          static_cast<float>((target.y + flightStart.y) / 2 - kBatHeartArcLift)};
    const gPointF to{static_cast<float>(target.x), static_cast<float>(target.y)};
    gPointF point;
    mathQuadBezier(&point, from, control, to, flightTimer.GetProgress());
    mapMoveSubjectGroup(this, point);
    // The bats' effect needs the side offset added to x, while the heart itself is moved to the
    // plain map point.
    if (effects[1])
        effects[1]->SetPosition(point.x + static_cast<float>(gameSideOffset()), point.y);
}

bool cBatHeart::Update(int dt)
{
    if (state == BAT_HEART_FLYING)
        FlyAlongArc();
    // Polled on each update because the bats need time to fade after StopEffect. It stands before
    // the timer block, so the update that lands the heart does not also finish the leaving.
    if (state == BAT_HEART_BATS_LEAVE && batHeartBatsGone(effects[1])) {
        layer -= kBatHeartLayerRise;
        state = BAT_HEART_RESTING;
        closed = false;
    }
    // One timer serves two phases and state tells which has ended. The 500 ms wait leads to
    // StartFlight, which arms it again for 3000 ms, so the heart lands about 3500 ms after the
    // last worker came in.
    if (flightTimer.Update(dt)) {
        if (state == BAT_HEART_BATS_COME) {
            StartFlight();
        } else if (state == BAT_HEART_FLYING) {
            SetFlag(OBJECT_CLICKABLE, true);
            // Raised only on landing, since FlyAlongArc reads targets[stage] throughout the
            // flight. Raised earlier, the heart would head for the next target, and on a fourth
            // flight the index would be 4, past the end of the array.
            ++stage;
            state = BAT_HEART_BATS_LEAVE;
            StopEffect(1);
            StartEffect(0);
        }
    }
    return cSubjectObject::Update(dt);
}

void cBatHeart::Remove()
{
    if (operation.state == Game::OperationState::Arrived ||
        operation.state == Game::OperationState::Working)
        operation.Finish(0, 0);
    cSubjectObject::Remove();
}

void cBatHeart::Draw(const sDrawContext* context)
{
    if (!mapContextUsable(context))
        return;
    cSubjectObject::Draw(context);
}

void cBatHeart::EditSupportPoint(int key, gPoint mapPoint)
{
    cSubjectObject::EditSupportPoint();
    // Key '3' sets index 2; '5' is the first key past the range and changes nothing.
    if (key >= '1' && key < '1' + kBatHeartTargets)
        targets[key - '1'] = mapPoint;
}

void cBatHeart::DrawDebug(const sDrawContext* context)
{
    cSubjectObject::DrawDebug(context);
    if (context)
        heartDrawTargets(*this, *context, targets, kBatHeartTargets, true);
}

} // namespace Map
