// What a bonus and a triple bonus share.
#include "game/objects/bonuses/cBonusCore.h"

#include "core/util/valueLimits.h"
#include "engine/config/iniApi.h"
#include "game/map/cMap.h"
#include "game/map/mapDirection.h"
#include "game/map/cPerson.h"
#include "game/map/cSubjectObject.h"
#include "game/model/cWorkersController.h"
#include "game/objects/economyShared.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/cResourceStore.h"

#include <cmath>
#include <cstring>

namespace Map {

namespace {

constexpr const char* kBonusSoundsFile = "data/obstacles/sounds.ini";
constexpr int kBonusDustyAction = 10;
constexpr int kBonusGatherAction = 8;
constexpr int32_t kBonusQuickTakeMs = 500;
constexpr int32_t kBonusBreathMs = 1200;

bool bonusKindIs(const cSubjectObject& subject, const char* kind)
{
    return std::strcmp(subject.workerType.c_str(), kind) == 0;
}

} // namespace

cBonusCore::cBonusCore()
{
    // No lifetime runs until OnLevelLoaded starts it, and that needs a period above 0 from
    // ReadKeys.
    lifeTimer.Stop();
}

void cBonusCore::ReadKeys(const char* file, const char* section)
{
    resourceKind = gameResourceKindFromName(iniGetString(file, section, "resource", ""));
    // MayBeTaken and the worker's cargo use the kind as an index or key, so whatever falls outside
    // Worker to Gold becomes None here. None means a bonus without a resource, not a failed load.
    if (resourceKind < ResourceKind::Worker || resourceKind > ResourceKind::Gold)
        resourceKind = ResourceKind::None;
    // With kind None the amount is not read and keeps its earlier value. That does no harm, as
    // OnWorkerArrived and PostTaken look at the amount after checking the kind.
    if (resourceKind != ResourceKind::None)
        resourceValue = Core::LimitSignedCount(iniGetInt(file, section, "resourceValue", 0));
    // A missing lifeTime gives period 0, which means no expiry: OnLevelLoaded does not start such
    // a timer and ResumeLifetime leaves it alone.
    lifeTimer.SetPeriod(iniGetInt(file, section, "lifeTime", 0));
    isSmoothAppear = iniGetInt(file, section, "isSmoothAppear", 0) != 0;
    soundSet.Load(kBonusSoundsFile, iniGetString(file, section, "soundKey", ""));
}

bool cBonusCore::MayBeTaken() const
{
    if (resourceKind == ResourceKind::None)
        return true;
    // Without a resource store a resource bonus cannot be taken, while one of kind None needs no
    // store at all.
    return gResourceStore && gResourceStore->gathering[resourceKind] > 0;
}

void cBonusCore::OnLevelLoaded()
{
    if (lifeTimer.period > 0)
        lifeTimer.Start(0);
    if (isSmoothAppear) {
        appearTimer.SetPeriod(kBonusAppearMs);
        appearTimer.Start(0);
        appearAlpha = 0.0f;
        // 255 / 2000 is 0.1275 alpha per millisecond, so a 16 ms tick in UpdateTimers adds about
        // 2.
        appearRate = 255.0f / kBonusAppearMs;
    }
}

void cBonusCore::OnWorkerArrived(cSubjectObject& subject, int32_t personId, bool full)
{
    if (resourceKind != ResourceKind::None)
        subject.operation.SetWorkersCargo(resourceKind, resourceValue);
    const char* effect = nullptr;
    int32_t effectLayer = subject.layer + 1;
    // The -1 stays for effects that get no explicit length; the dust branches replace it with a
    // scaled work time.
    int32_t lifetime = -1;
    gPoint point{static_cast<int32_t>(subject.x), static_cast<int32_t>(subject.y)};
    // An empty worker type counts as a plain worker.
    if (subject.workerType.Length() == 0 || bonusKindIs(subject, "Worker")) {
        const int action = subject.operation.workAction;
        const int32_t takeMs = subject.operationTable.ScaledTime(OperationKind::GetResource);
        // Action 10 raises dust whatever the time. Action 8 does so only above 500 scaled
        // milliseconds: 501 gives dust and a timed-work event, while 500 falls through to the
        // short collecting effect.
        if (action == kBonusDustyAction || (action == kBonusGatherAction && takeMs > kBonusQuickTakeMs)) {
            effect = "ObstacleDust";
            lifetime = takeMs;
            effectLayer = economyEffectLayer(subject);
            economyPostWorkStarted(subject, takeMs);
            if (full)
                soundSet.Play(0, static_cast<int32_t>(subject.x), takeMs,
                              subject.operationTable.speedFactor);
        } else if (action == kBonusGatherAction) {
            effect = "ResourceCollecting";
        }
    } else if (bonusKindIs(subject, "Warrior")) {
        effect = "WarriorAttack";
        effectLayer = subject.layer;
        point.y += 1;
        economyPostPointEvent(GameEvent::WarriorAttacksBonus, subject);
    } else if (bonusKindIs(subject, "Exorcist")) {
        effect = "ExorcistSpell";
        economyPostPointEvent(GameEvent::ExorcistCastsOnBonus, subject);
    } else if (full && bonusKindIs(subject, "Dragon")) {
        // The way the dragon walked: the last segment of its walk, which its follower keeps.
        cPerson* dragon = gWorkersController ? gWorkersController->GetPerson(personId) : nullptr;
        // If the dragon cannot be found, the breath starts at the bonus itself and the direction
        // is worked out from a zero vector.
        const gPointF from = dragon ? gPointF{dragon->x, dragon->y} : gPointF{subject.x, subject.y};
        const gPoint walked = dragon ? dragon->follower.GetDirection() : gPoint{};
        // The name, place and length are stored in members because the breath appears later, from
        // UpdateTimers. The local effect stays null, so the spawn at the end of this method is
        // skipped for a dragon.
        breathName.Set(economyDragonEffect(
            mapDirectionFromVector(static_cast<float>(walked.x), static_cast<float>(walked.y))));
        breathLifetime = kBonusBreathMs;
        breathPoint = from;
        breathTimer.SetPeriod(kBonusBreathDelayMs);
        breathTimer.Start(0);
        economyPostPointEvent(GameEvent::DragonBreathesFire, subject);
        subject.operation.deliver = true;
    } else if (full && bonusKindIs(subject, "Cracksman")) {
        effect = "ObstacleDust";
        lifetime = subject.operationTable.ScaledTime(OperationKind::Repair);
    }
    // The effect is null for an unknown worker type, for a dragon, and for a cracksman when full
    // is false. The cargo set at the top applies in these cases too.
    if (effect && gMap)
        gMap->SpawnEffect(effect, effectLayer, lifetime, point);
}

bool cBonusCore::UpdateTimers(cSubjectObject& subject, int dt)
{
    soundSet.Update(dt);
    // The breath is independent of the worker's operation by now: it uses the stored name and
    // point, and takes just the layer from the subject.
    if (breathTimer.Update(dt) && gMap)
        gMap->SpawnEffect(breathName.c_str(), subject.layer + 1, breathLifetime,
                          gPoint{static_cast<int32_t>(std::lround(breathPoint.x)),
                                 static_cast<int32_t>(std::lround(breathPoint.y))});
    bool expired = false;
    if (lifeTimer.Update(dt)) {
        // An order already paid for is refunded before the bonus leaves.
        if (subject.operation.state != Game::OperationState::Idle)
            subject.CancelOperation();
        expired = true;
    }
    if (!appearTimer.IsStopped()) {
        // The tick that ends the period sets the target exactly, so rounding errors from the added
        // steps do not leave the bonus slightly transparent.
        if (appearTimer.Update(dt))
            appearAlpha = appearTarget;
        else
            appearAlpha += static_cast<float>(dt) * appearRate;
    }
    // The caller removes the bonus on true. The result is returned last so that the appearance
    // still advances in the same tick.
    return expired;
}

void cBonusCore::EndTake(cSubjectObject& subject, bool workAction8, bool fade)
{
    // Stopped before the fade begins; otherwise the lifetime could run out during the fade and
    // report the bonus as expired after it was taken.
    lifeTimer.Stop();
    if (workAction8) {
        if (fade) {
            // Besides marking the fade, this flag makes ResumeLifetime do nothing and AppearAlpha
            // return -1, so the appearance no longer sets the alpha.
            fading = true;
            subject.disappearTimer.SetPeriod(kBonusFadeMs);
            subject.disappearTimer.Start(0);
        }
        // The children are hidden on the first closing only; a subject that is already closed
        // skips this.
        if (!subject.closed)
            subject.HideChildren();
        subject.closed = true;
        subject.SetFlag(OBJECT_CLICKABLE, false);
    }
    // Outside the block above on purpose of order: the cells are freed for every work action, not
    // just 8.
    if (subject.HasFlag(OBJECT_OBSTACLE))
        subject.SetObstacle(false);
}

void cBonusCore::PostTaken(const cSubjectObject& subject) const
{
    const int32_t px = static_cast<int32_t>(subject.x);
    const int32_t py = static_cast<int32_t>(subject.y);
    if (resourceKind != ResourceKind::None) {
        gamePostEvent(GameEvent::ObjectGathered, [&](Game::cEvent& e) {
            // The id lets cBonusPlace recognise its own bonus by comparing it with spawnedId.
            e.objectId = subject.id;
            e.nameId = subject.nameId;
            e.typeId = subject.typeId;
            e.subTypeId = subject.subTypeId;
            e.x = px;
            e.y = py;
            e.resourceKind = resourceKind;
            e.amount = resourceValue;
        });
        return;
    }
    // No objectId is set here, and cBonusPlace does not handle this event. A place learns that a
    // bonus of kind None is gone when its Update no longer finds the id on the map.
    gamePostEvent(GameEvent::DrivenAway, [&](Game::cEvent& e) {
        e.nameId = subject.nameId;
        e.typeId = subject.typeId;
        e.subTypeId = subject.subTypeId;
        e.x = px;
        e.y = py;
        e.param0 = reportFlag ? 1 : 0;
    });
}

void cBonusCore::PauseLifetime()
{
    // Only the paused bit changes; the elapsed value and period stay, so ResumeLifetime continues
    // the count instead of restarting it.
    lifeTimer.flags |= Core::TIMER_PAUSED;
}

void cBonusCore::ResumeLifetime()
{
    if (fading || lifeTimer.period <= 0)
        return;
    // The complement is computed as an int, so the cast brings the mask back to the width of the
    // flags.
    lifeTimer.flags &= static_cast<uint8_t>(~Core::TIMER_PAUSED);
}

void cBonusCore::ClearLifetime()
{
    lifeTimer.Stop();
    // Stopping alone would not be enough: with period 0, neither ResumeLifetime nor a later
    // OnLevelLoaded sets the lifetime going again.
    lifeTimer.SetPeriod(0);
}

int32_t cBonusCore::AppearAlpha() const
{
    if (appearTimer.IsStopped() || fading)
        return -1;
    // Rounded to the nearest whole alpha; the -1 above tells the caller that the appearance has no
    // say in the alpha.
    return static_cast<int32_t>(std::lround(appearAlpha));
}

} // namespace Map
