// The dragon of level 23: its stages, orders and fires.
#include "game/objects/creatures/dragons/cDragon23.h"

#include "game/map/cMap.h"
#include "game/map/mapSubjectHelpers.h"
#include "game/map/sDrawContext.h"
#include "game/objects/creatures/creatureShared.h"
#include "game/objects/obstacleShared.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/gameEvents.h"

namespace Map {

namespace {

// Takes the dragon through a fixed line of stages in which even stages up to 4 wait for a worker
// order and the others run on timers. A finished order moves the stage on in Update, and
// animTimer, set to the current slot's length, ends the stages that just play. fireTimer runs
// beside it to place the fire inside stages 1 and 5. The stage number is also the animation slot
// number, so the two must change together. Clicks, costs and order kinds are all looked up from
// the stage in one table.
constexpr int32_t kDragonFireLayer = 81;
constexpr int32_t kDragonFireMs = 1000;
constexpr int32_t kDragonForgeFireMs = 1200;

struct sDragonOrder {
    int stage, kind, walkAction, workAction, releaseMode;
};
// One row per stage that takes an order. A stage without a row gives null in dragonOrderOf, which
// refuses clicks and makes StageKind 0.
constexpr sDragonOrder kDragonOrders[] = {
    {0, OperationKind::Repair, 3, 16, 2},
    {2, OperationKind::Upgrade, 2, 16, 2},
    {4, OperationKind::Upgrade2, 2, 16, 2},
};
// The egg carrier's version of the first order: same kind and walk as the row for stage 0, but
// work action 8 instead of 16.
constexpr sDragonOrder kDragonEggOrder = {0, OperationKind::Repair, 3, 8, 2};

const sDragonOrder* dragonOrderOf(int stage)
{
    for (const sDragonOrder& order : kDragonOrders)
        if (order.stage == stage)
            return &order;
    return nullptr;
}

// The closing event names the dragon; the stage events carry nothing.
void dragonPostNamed(int type, int32_t nameId)
{
    gamePostEvent(type, [nameId](Game::cEvent& e) { e.nameId = nameId; });
}

} // namespace

void cDragon23::OnLevelLoaded()
{
    SetAnimation(stage, false);
    cObject::OnLevelLoaded();
    workerKindId = mapNameId(workerType.c_str());
}

int cDragon23::StageKind() const
{
    const sDragonOrder* order = dragonOrderOf(stage);
    return order ? order->kind : 0;
}

void cDragon23::RestartAnimTimer()
{
    // The length is read from the current slot, so callers select the new slot first; called
    // earlier, this would time the stage by the old animation.
    obstacleRunTimer(animTimer, creatureSlotLength(*this, currentAnim));
}

void cDragon23::TakeWorkerFromEgg(int32_t workerId)
{
    // The result is not used: if the record is busy no order starts, yet the dragon is still
    // queued and the slot timer still restarts. In stage 0 that timer's expiry changes nothing.
    creatureHandOver(*this, workerId, kDragonEggOrder.kind, kDragonEggOrder.walkAction,
                     kDragonEggOrder.workAction, kDragonEggOrder.releaseMode);
    RestartAnimTimer();
}

bool cDragon23::WantsWorkerFromHome()
{
    return stage == 0;
}

StartAnswer cDragon23::TryStartOperation(bool byPlayer)
{
    const sDragonOrder* order = dragonOrderOf(stage);
    if (!order)
        return StartAnswer::Refused;
    return creatureTryStartOrder(*this, byPlayer, order->kind, order->walkAction,
                                 order->workAction, order->releaseMode);
}

bool cDragon23::GetOperationCost(Game::cResources*, Game::cResources* cost, Game::cResources*)
{
    const int kind = StageKind();
    // Kind 0 ends the test early, so cost is not filled in for a stage without an order.
    return kind != 0 && GetMissingResources(kind, cost, true);
}

void cDragon23::GetHintKeys(const char** title, const char** spend, const char** get)
{
    mapSetHintKeys(title, spend, get, "#OBJECT_HINT_GET", "#OBJECT_HINT_SPEND", nullptr);
}

void cDragon23::Draw(const sDrawContext* context)
{
    if (mapContextUsable(context))
        cSubjectObject::Draw(context);
}

void cDragon23::EnterStage(int next)
{
    stage = next;
    SetAnimation(next, false);
}

void cDragon23::Fire()
{
    if (gMap)
        gMap->SpawnEffect("DragonFires", layer + kDragonFireLayer, kDragonFireMs,
                          obstacleRoundedPoint(*this));
    PlaySound("DragonFire");
    if (gEventRegistry)
        obstaclePostNamedEvent(GameEvent::ObjectCompleted, *this);
}

bool cDragon23::Update(int dt)
{
    // The fire timer goes before the slot timer because both can expire in one update. In the
    // other order stage 5 would already have become 6 and the forge fire would be lost.
    if (fireTimer.Update(dt)) {
        if (stage == 1) {
            Fire();
        } else if (stage == 5 && gMap) {
            gMap->SpawnEffect("DragonFiresForge", layer + kDragonFireLayer, kDragonForgeFireMs,
                              obstacleRoundedPoint(*this));
        }
    }
    if (animTimer.Update(dt)) {
        switch (stage) {
        case 1:
            // A slot shorter than the fire's delay: the fire still comes, as the stage ends.
            if (!fireTimer.IsStopped()) {
                fireTimer.Stop();
                Fire();
            }
            EnterStage(2);
            closed = false; // the second order is the player's
            break;
        case 3:
            closed = false;
            EnterStage(4);
            break;
        case 5:
            // The stage is set directly instead of through EnterStage because creaturePlayOnceHeld
            // selects slot 6 itself. RestartAnimTimer comes after it so that slot 6 is the one
            // timed.
            stage = 6;
            PlaySound("DragonFireBaby");
            creaturePlayOnceHeld(*this, 6);
            dragonPostNamed(GameEvent::Dragon23GotEgg, nameId);
            RestartAnimTimer();
            break;
        case 6:
            // Stage 7 is the last: no timer is restarted here, and no case below or above handles
            // it.
            EnterStage(7);
            break;
        default:
            break;
        }
    }
    // Checked after both timers, so a timer started here first advances in the next update. Each
    // case moves to an odd stage that this switch ignores, so a record still finished in the next
    // update does not skip a stage.
    if (operation.state == Game::OperationState::Finished) {
        switch (stage) {
        case 0:
            obstacleRunTimer(fireTimer, kDragonFireDelayMs);
            EnterStage(1);
            RestartAnimTimer();
            Close();
            gamePostEvent(GameEvent::Dragon23Fire);
            break;
        case 2:
            // Unlike the other two orders, this one neither closes the dragon nor starts the fire
            // timer; stage 3 ends with its slot alone.
            EnterStage(3);
            RestartAnimTimer();
            gamePostEvent(GameEvent::Dragon23FireAtForge);
            break;
        case 4:
            obstacleRunTimer(fireTimer, kDragonForgeFireDelayMs);
            Close();
            EnterStage(5);
            RestartAnimTimer();
            break;
        default:
            break;
        }
    }
    return cSubjectObject::Update(dt);
}

} // namespace Map
