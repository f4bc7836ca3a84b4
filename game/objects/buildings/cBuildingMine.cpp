// The mine: keys, the dig and its result, the circle.
#include "game/objects/buildings/cBuildingMine.h"

#include "core/anim/cAnimationManager.h"
#include "core/fx/cSimplePyro.h"
#include "core/util/gameScreen.h"
#include "core/util/valueLimits.h"
#include "engine/config/iniApi.h"
#include "game/map/mapSubjectHelpers.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/gameEvents.h"

#include <cmath>

namespace Map {

namespace {

// Lets the player send workers to dig a limited stock out of a standing mine, and shows the dig as
// a bobbing circle with a progress bar. TryStartOperation orders the dig once the general building
// orders have had their turn, OnWorkerArrived starts the timers and loads the workers' cargo, and
// Update calls FinishDig when the operation record reads finished. The stock is tracked by taken,
// which grows by digAmount per dig towards resourceMax; an exhausted mine is closed. Building,
// repair and upgrade orders stay with cBuilding.
constexpr const char* kMineSoundsFile = "data/buildings/sounds.ini";
constexpr int32_t kMineBobPeriodMs = 2000;
constexpr float kMineBobEnd = 6.28f;
constexpr int kMineWalkAction = 2;
constexpr int kMineWorkAction = 0;
constexpr int kMineReleaseMode = 3;
constexpr int kMineDigSound = 2;
constexpr int kMineIconRise = 2;

void mineTakeSlot(cObject& mine, int slot, const char* name)
{
    mine.SetAnimationSlot(slot, Core::gAnimationManager.Get(name));
}

// UpgradeKind returns one kind at level 0 and the other above it, so both have to be tested.
bool mineIsUpgrade(int kind)
{
    return kind == OperationKind::Upgrade || kind == OperationKind::Upgrade2;
}

} // namespace

cBuildingMine::cBuildingMine()
{
    digTimer.Stop();
    bob.timer.SetPeriod(kMineBobPeriodMs);
    bob.start = 0.0f;
    bob.end = kMineBobEnd;
    bob.current = 0.0f;
    // The angle runs from 0 to 6.28, about one full sine turn, in 2000 ms: 0.00314 per
    // millisecond. CirclePoint turns it into the vertical swing.
    bob.speed = kMineBobEnd / static_cast<float>(kMineBobPeriodMs);
    bob.timer.Start(0);
}

int cBuildingMine::GetResourceKind()
{
    return resourceKind;
}

InfoKind cBuildingMine::GetInfoKind()
{
    return InfoKind::Mine;
}

bool cBuildingMine::LoadFromIni(const char* file, const char* section)
{
    if (!cBuilding::LoadFromIni(file, section))
        return false;
    const Game::cResourcePair pair = gameReadResourceKey(file, section);
    resourceKind = pair.kind;
    digAmount = pair.amount;
    resourceMax = Core::LimitCount(iniGetInt(file, section, "resourceMax", 0));
    mineTakeSlot(*this, kMineSlotBoard, "CircleBoard");
    mineTakeSlot(*this, kMineSlotBar, "CircleBar");
    mineTakeSlot(*this, kMineSlotBoardEmpty, "CircleBoardEmpty");
    const char* dust = nullptr;
    const char* soundSection = nullptr;
    if (resourceKind == ResourceKind::Gold) {
        mineTakeSlot(*this, kMineSlotIcon, "Mine_Gold");
        dust = "GoldMineDust";
        soundSection = "GoldMine";
    } else if (resourceKind == ResourceKind::Ore) {
        mineTakeSlot(*this, kMineSlotIcon, "Mine_Ore");
        dust = "OreMineDust";
        soundSection = "OreMine";
    }
    // Only gold and ore have an icon, a dust effect and a sound section; for another kind these
    // stay as they were. The effect in entry 1 is replaced on a repeated load, so the old one is
    // deleted first.
    if (dust) {
        if (effects[1])
            effects[1]->Delete();
        effects[1] = new FxManager::cSimplePyro(dust);
        buildingSounds.Load(kMineSoundsFile, soundSection);
    }
    return true;
}

void cBuildingMine::SetState(int newState, bool flag)
{
    cBuilding::SetState(newState, flag);
    // Tests the member after the building's step rather than newState, so the bar follows the
    // state that was really taken.
    if (cObject* bar = FindChildByName("bar"))
        bar->SetHidden(state != BuildingState::Built && state != BuildingState::JustBuilt);
}

void cBuildingMine::GetHintKeys(const char** title, const char** spend, const char** stock)
{
    // The building fills only the spend key; the other two are the mine's own, the third naming
    // the remaining stock.
    cBuilding::GetHintKeys(nullptr, spend, nullptr);
    if (title)
        *title = "#OBJECT_HINT_MINE";
    if (stock)
        *stock = "#OBJECT_HINT_STOCK";
}

bool cBuildingMine::GetOperationCost(Game::cResources* gain, Game::cResources* spend,
                                     Game::cResources* stock)
{
    if (state == BuildingState::Broken || state == BuildingState::NotBuilt) {
        // Broken and unbuilt mines are priced by their own operation. When it cannot be paid, the
        // answer is false and stock is left unfilled.
        const int kind = state == BuildingState::Broken ? OperationKind::Repair : OperationKind::Build;
        if (!GetMissingResources(kind, spend, true))
            return false;
    }
    if ((state == BuildingState::Built || state == BuildingState::Broken ||
         state == BuildingState::NotBuilt) &&
        stock)
        (*stock)[resourceKind] = resourceMax - taken;
    // The third output is what is left in the ground, not a next level's gain: with resourceMax
    // 100 and taken 30 it is 70.
    if (state != BuildingState::Built)
        return true;
    if (gain)
        (*gain)[resourceKind] = digAmount;
    if (IsExhausted())
        return true;
    Game::cResources missing;
    // The zero test below needs a result even when the caller passes no spend, so a local one
    // stands in.
    Game::cResources* out = spend ? spend : &missing;
    if (!GetMissingResources(OperationKind::GetResource, out, true))
        return false;
    // When the first query leaves nothing in the result, it is asked again with the last argument
    // false, after SetOrdered(false). This cost query can therefore change the mine's order mark.
    if (out->IsZero()) {
        SetOrdered(false);
        return GetMissingResources(OperationKind::GetResource, out, false);
    }
    return true;
}

bool cBuildingMine::IsOperable()
{
    // Stock left in the ground keeps the mine operable after its last upgrade: with resourceMax
    // 100 it stays so at taken 75, but not at 100.
    return state == BuildingState::NotBuilt || state == BuildingState::Broken ||
           upgradeLevel < upgradeLevelMax || taken < resourceMax;
}

StartAnswer cBuildingMine::TryStartOperation(bool byPlayer)
{
    // The building's own orders come first. A dig is considered only if the answer is Allowed, so
    // any other answer goes back to the caller unchanged.
    const StartAnswer result = cBuilding::TryStartOperation(byPlayer);
    if (!byPlayer || result != StartAnswer::Allowed || state != BuildingState::Built ||
        IsExhausted() || !CanAfford(OperationKind::GetResource))
        return result;
    // The record's actions and release mode are set before StartOperation, so the order begins
    // with the mine's values.
    operation.walkAction = kMineWalkAction;
    operation.workAction = kMineWorkAction;
    operation.releaseMode = kMineReleaseMode;
    StartOperation(OperationKind::GetResource);
    return StartAnswer::Started;
}

bool cBuildingMine::OnWorkerArrived(int32_t personId)
{
    if (personId == -1)
        return true;
    // An upgrade is ordered in state 0 too: it runs as a building's.
    if (state != BuildingState::Built || mineIsUpgrade(operation.kind))
        return cBuilding::OnWorkerArrived(personId);
    // One scaled time drives both the bar and digTimer, so the two start together and run for the
    // same period.
    const int32_t digMs = operationTable.ScaledTime(operation.kind);
    anims[kMineSlotBar].SetPeriod(digMs);
    anims[kMineSlotBar].Start(0);
    digTimer.SetPeriod(digMs);
    digTimer.Start(0);
    buildingSounds.Play(kMineDigSound, static_cast<int32_t>(x), 0, 1.0f);
    StartEffect(1);
    signShown = false;
    // The workers' cargo is set here, at the start of the dig; FinishDig only counts the stock and
    // announces the result.
    if (cSubjectObject::OnWorkerArrived(personId) && resourceKind != ResourceKind::None)
        operation.SetWorkersCargo(resourceKind, digAmount);
    return true;
}

void cBuildingMine::FinishDig()
{
    // The stock is counted before IsExhausted is asked, so the dig that empties the mine also
    // closes it: taken 75 plus a dig of 25 reaches a resourceMax of 100.
    taken += digAmount;
    StopEffect(0);
    StopEffect(1);
    if (!gEventRegistry)
        return;
    if (IsExhausted()) {
        SetAnimation(1, false);
        Close();
        gamePostEvent(GameEvent::BuildingBroke);
    }
    if (resourceKind == ResourceKind::None)
        return;
    // The closing dig gets here too, so its yield is announced after BuildingBroke. Both events
    // carry digAmount, even if less than that was left.
    gamePostEvent(GameEvent::ObjectGathered, [this](Game::cEvent& e) {
        mapFillObjectEvent(e, *this);
        e.resourceKind = resourceKind;
        e.amount = digAmount;
    });
    gamePostEvent(GameEvent::MineGave, [this](Game::cEvent& e) {
        e.x = static_cast<int32_t>(x);
        e.y = static_cast<int32_t>(y);
        e.resourceKind = resourceKind;
        e.amount = digAmount;
    });
}

bool cBuildingMine::Update(int dt)
{
    // Only a dig: a repair finishing into state 0 leaves the record finished too.
    if (state == BuildingState::Built && operation.state == Game::OperationState::Finished &&
        operation.kind == OperationKind::GetResource)
        FinishDig();
    return cBuilding::Update(dt);
}

bool cBuildingMine::UpdateAnimation(int dt)
{
    const bool fired = cBuilding::UpdateAnimation(dt);
    digTimer.Update(dt);
    // When the bar is the current animation, the building's step has already advanced it; a second
    // update would run it at double speed.
    if (currentAnim != kMineSlotBar)
        anims[kMineSlotBar].Update(dt);
    bob.Update(dt);
    return fired;
}

gPoint cBuildingMine::CirclePoint(const sDrawContext& context) const
{
    // The lift is added before the cut to whole pixels: a base of 200 with a lift of -3.7 gives
    // 196, with +3.7 it gives 203. Only the height swings.
    const float lift = bobAmplitude * std::sin(bob.current);
    return gPoint{static_cast<int32_t>(x) + gameSideOffset() + context.x,
                  static_cast<int32_t>(static_cast<float>(static_cast<int32_t>(y) + context.y -
                                                          kMineCircleRise) +
                                       lift)};
}

void cBuildingMine::Draw(const sDrawContext* context)
{
    cBuilding::Draw(context);
    if (!mapContextUsable(context) || state != BuildingState::Built || closed)
        return;
    const gPoint point = CirclePoint(*context);
    // The bar shows only while a worker is digging; otherwise the empty board takes its place. The
    // icon is drawn afterwards so that it lies on top of either board.
    if (operation.state == Game::OperationState::Working) {
        anims[kMineSlotBoard].DrawAtInt(point);
        anims[kMineSlotBar].DrawAtInt(point);
    } else {
        anims[kMineSlotBoardEmpty].DrawAtInt(point);
    }
    anims[kMineSlotIcon].DrawAtInt(gPoint{point.x, point.y - kMineIconRise});
    // The sign uses the mine's own point, without the circle's rise and swing, so it stays still.
    DrawSign(gPoint{static_cast<int32_t>(x) + gameSideOffset() + context->x,
                    static_cast<int32_t>(y) + context->y});
}

// The empty body replaces the building's step, so neither an upgrade replayed at load nor a
// finished one runs cBuilding::OnUpgraded.
void cBuildingMine::OnUpgraded(bool) {}
void cBuildingMine::OnBuildFinished(bool) {}

} // namespace Map
