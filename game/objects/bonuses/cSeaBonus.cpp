// The sea bonus: the bonus place's cycle with surfacing and diving.
#include "game/objects/bonuses/cSeaBonus.h"

#include "core/fx/cSimplePyro.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/cResources.h"

namespace Map {

namespace {

// Runs the sea bonus as a four-state cycle in which each state picks an animation slot and the two
// moving states also run a timer. A take starts the dive, the end of the dive leads to waiting,
// and the place's wait timer, once near its end, starts the surfacing that ends in the shown
// state. SetSeaState makes every change of state, while Update decides when the timed ones are
// due.
constexpr int kSeaSlotWater = 0;
constexpr int kSeaSlotShown = 1;
constexpr int kSeaSlotSurfacing = 2;
constexpr int kSeaSlotWaiting = 3;
constexpr int kSeaSlotDiving = 4;

} // namespace

cSeaBonus::cSeaBonus()
{
    stateTimer.Stop();
}

void cSeaBonus::SetSeaState(int state)
{
    // State and slot numbers differ, so a state must not be used as an index: Diving is state 3
    // but plays slot 4.
    switch (state) {
    case SeaState::Waiting:
        SetAnimation(kSeaSlotWaiting, false);
        break;
    case SeaState::Surfacing:
        SetAnimation(kSeaSlotSurfacing, false);
        stateTimer.SetPeriod(anims[kSeaSlotSurfacing].timer.period);
        stateTimer.Start(0);
        break;
    case SeaState::Shown:
        SetAnimation(kSeaSlotShown, false);
        break;
    case SeaState::Diving:
        SetAnimation(kSeaSlotDiving, false);
        stateTimer.SetPeriod(anims[kSeaSlotDiving].timer.period);
        stateTimer.Start(0);
        break;
    default:
        break;
    }
    seaState = state;
}

void cSeaBonus::OnLevelLoaded()
{
    cBonusPlace::OnLevelLoaded();
    SetSeaState(SeaState::Shown);
}

void cSeaBonus::RegisterInLists(Game::cEventRegistry* registry)
{
    cBonusPlace::RegisterInLists(registry);
    if (registry)
        registry->Subscribe(GameEvent::ObjectGathered, this);
}

bool cSeaBonus::Update(int dt)
{
    // A timer left running when the state was forced to Shown has no effect here, since its end
    // counts only in Diving and Surfacing.
    if (stateTimer.Update(dt)) {
        if (seaState == SeaState::Diving)
            SetSeaState(SeaState::Waiting);
        else if (seaState == SeaState::Surfacing)
            SetSeaState(SeaState::Shown);
    }
    // The left side is the wait still to go. With a surfacing of 1000 ms the limit is 700: at 699
    // ms left the surfacing starts and ends 301 ms after the wait.
    if (seaState == SeaState::Waiting && !waitTimer.IsStopped() &&
        waitTimer.period - waitTimer.value <
            anims[kSeaSlotSurfacing].timer.period - kSeaSurfaceLeadMs)
        SetSeaState(SeaState::Surfacing);
    return cBonusPlace::Update(dt);
}

void cSeaBonus::Draw(const sDrawContext* context)
{
    // The water goes first so that the bonus place is drawn over it.
    if (mapContextUsable(context))
        DrawFrame(context, &anims[kSeaSlotWater], animDeltas[kSeaSlotWater].x,
                  animDeltas[kSeaSlotWater].y);
    cBonusPlace::Draw(context);
}

gPoint cSeaBonus::BonusPoint(bool* mirrored) const
{
    const int32_t px = static_cast<int32_t>(x);
    const int32_t py = static_cast<int32_t>(y);
    // Cleared up front because only flipped food mirrors the bonus; the other flipped kinds move
    // the point and leave this false.
    if (mirrored)
        *mirrored = false;
    if (resourceKind == ResourceKind::Food) {
        if (!isFlipX)
            return gPoint{px + 5, py + 5};
        if (mirrored)
            *mirrored = true;
        return gPoint{px - 5, py + 5};
    }
    return isFlipX ? gPoint{px, py + 4} : gPoint{px + 5, py + 5};
}

const char* cSeaBonus::SpawnEffectName() const
{
    return "Bubbles";
}

int32_t cSeaBonus::GrowthOffsetX() const
{
    return 0;
}

void cSeaBonus::OnBonusTaken()
{
    SetSeaState(SeaState::Diving);
}

void cSeaBonus::OnRespawnOrdered()
{
    SetSeaState(SeaState::Shown);
}

} // namespace Map
