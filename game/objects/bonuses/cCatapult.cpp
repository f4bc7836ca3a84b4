// The catapult: its throws, the shot's arc, the bomb and the explosion.
#include "game/objects/bonuses/cCatapult.h"

#include "core/fx/cSimplePyro.h"
#include "core/util/gameScreen.h"
#include "core/util/valueLimits.h"
#include "engine/config/iniApi.h"
#include "game/map/cMap.h"
#include "game/objects/obstacleShared.h"
#include "game/rules/cResourceStore.h"

#include <algorithm>
#include <cmath>

namespace Map {

namespace {

// Runs two independent chains on one object. In the first, shotTimer switches SetShotState between
// waiting and throwing, and each throw starts a flight that flightTimer ends at the target. In the
// second, a paid order brings a worker with a bomb, and the finished take starts explosionTimer,
// whose end removes the catapult. Update advances both chains, while Draw derives the shot's place
// from flightTimer and the control point stored at the throw.
constexpr int kCatapultSlotIdle = 0;
constexpr int kCatapultSlotThrow = 1;
constexpr int kCatapultSlotShot = 2;
constexpr int kCatapultWalkAction = 3;
constexpr int kCatapultWorkAction = 28;
constexpr int kCatapultReleaseMode = 2;
constexpr int32_t kCatapultTrailLeadMs = 1000;

gPoint catapultPoint(const cObject& object)
{
    return gPoint{static_cast<int32_t>(object.x), static_cast<int32_t>(object.y)};
}

} // namespace

cCatapult::cCatapult()
{
    shotTimer.Stop();
    flightTimer.Stop();
    explosionTimer.Stop();
}

bool cCatapult::LoadFromIni(const char* file, const char* section)
{
    if (!cBonus::LoadFromIni(file, section))
        return false;
    targetX = Core::LimitCoord(iniGetInt(file, section, "targetX", 0));
    targetY = Core::LimitCoord(iniGetInt(file, section, "targetY", 0));
    return true;
}

void cCatapult::OnLevelLoaded()
{
    cBonus::OnLevelLoaded();
    // Also starts the first wait, so the first throw comes 7000 ms after loading.
    SetShotState(ShotState::Idle);
    if (!effects[0])
        effects[0] = new FxManager::cSimplePyro("ExplosiveFire");
}

void cCatapult::SetShotState(int state)
{
    if (state == ShotState::Idle) {
        SetAnimation(kCatapultSlotIdle, false);
        obstacleRunTimer(shotTimer, kCatapultIdleMs);
    } else if (state == ShotState::Throwing) {
        PlaySound("CatapultShoot");
        const float dx = static_cast<float>(targetX) - x;
        const float dy = static_cast<float>(targetY) - y;
        // The normal on the upper side, whichever side the target lies on.
        float nx = dx > 0.0f ? dy : -dy;
        float ny = dx > 0.0f ? -dx : dx;
        const float length = std::sqrt(nx * nx + ny * ny);
        if (length != 0.0f) {
            nx /= length;
            ny /= length;
        }
        // The curve's control point is the middle of the line to the target, moved 150 along the
        // unit normal. From (100, 300) to (500, 300) the normal is (0, -1) and the point (300,
        // 150). A target at the catapult's own position leaves the normal zero, which the length
        // test keeps from a division by 0.
        control = gPointF{x + dx / 2.0f + kCatapultArcHeight * nx,
                          y + dy / 2.0f + kCatapultArcHeight * ny};
        if (effects[0]) {
            // The trail's lead is born where the shot leaves, not where the last one landed.
            effects[0]->SetPosition(x + static_cast<float>(gameSideOffset()), y);
            effects[0]->Start();
            // One large step ahead, so that the trail already has its length when the shot is
            // first drawn.
            effects[0]->Update(static_cast<float>(kCatapultTrailLeadMs));
        }
        // Kept apart from shotState, because the flight and the throw animation have separate
        // lengths. The 7000 ms wait outlasts the 2000 ms flight, so one control point is enough.
        inFlight = true;
        SetAnimation(kCatapultSlotThrow, false);
        obstacleRunTimer(shotTimer, anims[kCatapultSlotThrow].timer.period);
        obstacleRunTimer(flightTimer, kCatapultFlightMs);
    }
    shotState = state;
}

gPointF cCatapult::ShotPoint(float t) const
{
    // A quadratic Bezier curve, which passes halfway to its control point: for the throw from
    // (100, 300) to (500, 300), t = 0.5 gives (300, 225), 75 above the line.
    const float u = 1.0f - t;
    return gPointF{u * u * x + 2.0f * t * u * control.x + t * t * static_cast<float>(targetX),
                   u * u * y + 2.0f * t * u * control.y + t * t * static_cast<float>(targetY)};
}

float cCatapult::ShotScale(float t)
{
    // Full size at both ends and largest in the middle: t = 0.25 gives 1.05, t = 0.5 gives 1.1.
    return 1.0f + 0.2f * std::min(t, 1.0f - t);
}

bool cCatapult::UpdateAnimation(int dt)
{
    const bool fired = cSubjectObject::UpdateAnimation(dt);
    // The shot's slot is not the one SetAnimation selects, so it is advanced here by hand.
    if (inFlight)
        anims[kCatapultSlotShot].Update(dt);
    return fired;
}

bool cCatapult::Update(int dt)
{
    if (operation.state == Game::OperationState::Finished)
        obstacleRunTimer(explosionTimer, kCatapultFuseMs);
    if (explosionTimer.Update(dt)) {
        Close();
        if (HasFlag(OBJECT_OBSTACLE))
            SetObstacle(false);
        if (gMap)
            gMap->SpawnEffect("Explosion_Boom", layer + 2, -1, catapultPoint(*this));
        PlaySound("BombExplosion");
        // There is no return here: the rest of the step still runs, and the removal is reported by
        // IsRemoved at its end.
        SetFlag(OBJECT_REMOVED, true); // the map deletes it; no GameEvent::ObjectRemoved
    }
    cBonus::Update(dt);
    if (effects[0])
        effects[0]->Update(static_cast<float>(dt));
    if (shotTimer.Update(dt))
        SetShotState(shotState == ShotState::Idle ? ShotState::Throwing : ShotState::Idle);
    if (flightTimer.Update(dt)) {
        inFlight = false;
        if (effects[0])
            effects[0]->Stop(false);
        if (gMap)
            gMap->SpawnEffect("CatapultExplode", layer + 2, -1, gPoint{targetX, targetY});
        PlaySound("CatapultExplosion");
    }
    return IsRemoved();
}

void cCatapult::Draw(const sDrawContext* context)
{
    cBonus::Draw(context);
    if (!inFlight || !mapContextUsable(context))
        return;
    const float t = static_cast<float>(flightTimer.value) / static_cast<float>(kCatapultFlightMs);
    const gPointF shot = ShotPoint(t);
    const gPointF screen{shot.x + static_cast<float>(gameSideOffset()), shot.y};
    anims[kCatapultSlotShot].DrawScaled(screen, ShotScale(t), 255);
    if (effects[0]) {
        // The trail is moved here rather than in Update, so it follows the very point at which the
        // shot is drawn.
        effects[0]->SetPosition(screen.x, screen.y);
        effects[0]->Render();
    }
}

void cCatapult::CancelOperation()
{
    cBonus::CancelOperation();
}

bool cCatapult::OnWorkerArrived(int32_t personId)
{
    if (!cBonus::OnWorkerArrived(personId))
        return false;
    Close();
    PlaySound("SetupBomb");
    if (gMap)
        gMap->SpawnEffect("Explosion_Smoke", layer + 2, kCatapultFuseMs, catapultPoint(*this));
    return true;
}

StartAnswer cCatapult::TryStartOperation(bool byPlayer)
{
    // Asks cSubjectObject directly and so passes over cBonus's handling of the order; the price
    // check and the start follow here.
    const StartAnswer answer = cSubjectObject::TryStartOperation(byPlayer);
    if (answer != StartAnswer::Allowed || !byPlayer)
        return answer;
    if (!gResourceStore || !CanAfford(OperationKind::GetResource))
        return StartAnswer::Refused;
    operationTable.times[OperationKind::GetResource] = kCatapultBombMs;
    operation.deliver = true;
    operation.walkAction = kCatapultWalkAction;
    operation.workAction = kCatapultWorkAction;
    operation.releaseMode = kCatapultReleaseMode;
    StartOperation(OperationKind::GetResource);
    return StartAnswer::Started;
}

bool cCatapult::StartOperation(int kind)
{
    return cBonus::StartOperation(kind);
}

bool cCatapult::IsRemovedWhenTaken()
{
    // The catapult must outlive its take, since its own Update runs the fuse and the explosion.
    return false;
}

} // namespace Map
