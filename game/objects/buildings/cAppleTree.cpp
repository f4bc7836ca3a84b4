// The apple tree: a bush with a number of gathers.
#include "game/objects/buildings/cAppleTree.h"

#include "core/util/valueLimits.h"
#include "engine/config/iniApi.h"
#include "game/objects/buildings/economySources.h"
#include "game/rules/cEventRegistry.h"

#include <algorithm>

namespace Map {

namespace {
// Runs a food source through a cycle of ripe, gathering and regrowing, with growingTimes counting
// the gathers left. Orders start only on a ripe tree that can be paid for; Update ends the gather,
// takes one from the count and starts the regrowth timer. The same count drives the costs, the
// progress, the operability and the picture, so it must change only together with the stage.
constexpr int kAppleTreeWalkAction = 2;
constexpr int kAppleTreeWorkAction = 28;
constexpr int kAppleTreeReleaseMode = 3;
constexpr int kAppleTreeLastSlot = 3;
} // namespace

bool cAppleTree::LoadFromIni(const char* file, const char* section)
{
    if (!cFoodBush::LoadFromIni(file, section))
        return false;
    // A level without this key gets 0 rather than the member's default, which makes a bare tree
    // that is not operable.
    growingTimes = Core::LimitCount(iniGetInt(file, section, "growingTimes", 0));
    return true;
}

StartAnswer cAppleTree::TryStartOperation(bool byPlayer)
{
    return economySourceTryStart(*this, byPlayer,
                                 stage == SourceStage::Ripe && CanAfford(OperationKind::GetResource),
                                 kAppleTreeWalkAction, kAppleTreeWorkAction,
                                 kAppleTreeReleaseMode);
}

void cAppleTree::GetHintKeys(const char** title, const char** spend, const char** stock)
{
    cFoodBush::GetHintKeys(title, spend, stock);
    if (stock)
        *stock = "#OBJECT_HINT_STOCK";
}

bool cAppleTree::GetOperationCost(Game::cResources* gain, Game::cResources* spend,
                                  Game::cResources* stock)
{
    const bool payable = cFoodBush::GetOperationCost(gain, spend, stock);
    if (gain)
        (*gain)[ResourceKind::Food] = growingTimes > 0 ? gatherValue : 0;
    // Stock is the total still to come: 2 gathers of 5 give a gain of 5 and a stock of 10.
    if (stock)
        (*stock)[ResourceKind::Food] = gatherValue * growingTimes;
    return payable;
}

char16_t* cAppleTree::GetProgress(char16_t* text, float* fraction, bool* flag)
{
    return economySourceProgress(timer, stage == SourceStage::Regrowing && growingTimes > 0, text,
                                 fraction, flag);
}

bool cAppleTree::IsOperable()
{
    // A regrowing tree counts as operable although TryStartOperation accepts only a ripe one.
    return growingTimes > 0 && (stage == SourceStage::Ripe || stage == SourceStage::Regrowing);
}

bool cAppleTree::Update(int dt)
{
    // The timer advances before the gather is handled, so a regrowth started below does not lose
    // this frame's dt.
    if (timer.Update(dt) && stage == SourceStage::Regrowing) {
        stage = SourceStage::Ripe;
        PlaySound("BerryGrow");
    }
    if (stage == SourceStage::Gathering && operation.state == Game::OperationState::Finished) {
        StopEffect(0);
        // Without a registry the count and stage stay as they are, and the gather is not booked.
        if (gEventRegistry) {
            --growingTimes;
            // The stage is Regrowing even after the last gather; the zero count is what then
            // blocks operability and progress.
            stage = SourceStage::Regrowing;
            economyPostGathered(*this, resourceKind, gatherValue);
            if (growingTimes > 0)
                StartTimerUp(growingPeriod);
            else
                timer.Stop(); // bare for good
        }
    }
    return cSubjectObject::Update(dt);
}

void cAppleTree::Draw(const sDrawContext* context)
{
    // The lower picture shows one gather less than the upper, so fruit fades in over the barer
    // tree: 3 left draws slot 2 under slot 3. At 0 both are slot 0, and from 4 up both are slot 3.
    const int under = std::min(std::max(growingTimes - 1, 0), kAppleTreeLastSlot);
    const int over = std::min(std::max(growingTimes, 0), kAppleTreeLastSlot);
    if (currentAnim != over)
        SetAnimation(over, false);
    if (!mapContextUsable(context))
        return;
    DrawFrame(context, &anims[under], animDeltas[under].x, animDeltas[under].y);
    const int32_t alpha = FruitAlpha();
    if (alpha < 0)
        return;
    sDrawContext faded = *context;
    faded.alpha = alpha;
    cSubjectObject::Draw(&faded);
}

} // namespace Map
