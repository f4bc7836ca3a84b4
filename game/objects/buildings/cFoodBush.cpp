// The food bush: gathered, regrowing, growing in.
#include "game/objects/buildings/cFoodBush.h"

#include "core/util/valueLimits.h"
#include "engine/config/iniApi.h"
#include "game/map/mapSubjectHelpers.h"
#include "game/objects/buildings/economySources.h"
#include "game/rules/cEventRegistry.h"

namespace Map {

namespace {
// Takes the bush through four stages with one shared timer. An accepted order leaves the stage
// alone; the worker's arrival loads the cargo and starts the gather countdown. Update sees the
// finished operation, starts the regrowth and leads the bush through growing in back to ripe. Each
// timed stage sets the timer's direction and period anew, and drawing only reads the stage and the
// timer.
constexpr int kBushWalkAction = 2;
constexpr int kBushWorkAction = 8;
constexpr int kBushReleaseMode = 3;
} // namespace

cFoodBush::cFoodBush()
{
    SetFlag(OBJECT_CLICKABLE, true);
    timer.Stop();
    // FruitAlpha still reads the timer if it runs out before the operation reports Finished, so
    // the end value has to stay.
    timer.flags |= Core::TIMER_KEEP_END;
}

int cFoodBush::GetResourceKind()
{
    return resourceKind;
}

bool cFoodBush::LoadFromIni(const char* file, const char* section)
{
    if (!cSubjectObject::LoadFromIni(file, section))
        return false;
    growingPeriod = iniGetInt(file, section, "growingPeriod", 0);
    // Limited once here, because the same number later serves as cargo, as gain and in the
    // gathered event.
    gatherValue = Core::LimitSignedCount(iniGetInt(file, section, "gatherValue", 0));
    resourceKind = ResourceKind::Food;
    return true;
}

void cFoodBush::GetChildScriptIni(char* out, int size)
{
    economySourceChildScript(out, size);
}

OperationStatus cFoodBush::GetOperationStatus()
{
    return stage != SourceStage::Ripe ? OperationStatus::Busy
                                      : cSubjectObject::GetOperationStatus();
}

StartAnswer cFoodBush::TryStartOperation(bool byPlayer)
{
    // The stage stays Ripe until a worker arrives, so an order under way does not by itself start
    // the timer.
    return economySourceTryStart(*this, byPlayer,
                                 stage == SourceStage::Ripe && CanAfford(OperationKind::GetResource),
                                 kBushWalkAction, kBushWorkAction, kBushReleaseMode);
}

void cFoodBush::GetHintKeys(const char** title, const char** spend, const char** stock)
{
    mapSetHintKeys(title, spend, stock, "#OBJECT_HINT_GET", nullptr, nullptr);
}

bool cFoodBush::GetOperationCost(Game::cResources* gain, Game::cResources* spend,
                                 Game::cResources*)
{
    if (gain)
        (*gain)[ResourceKind::Food] = gatherValue;
    return GetMissingResources(OperationKind::GetResource, spend, true);
}

char16_t* cFoodBush::GetProgress(char16_t* text, float* fraction, bool* flag)
{
    return economySourceProgress(timer, stage == SourceStage::Regrowing, text, fraction, flag);
}

bool cFoodBush::IsOperable()
{
    // Wider than the order test: a regrowing bush counts as operable, yet its status is Busy and
    // TryStartOperation passes false for it.
    return stage == SourceStage::Ripe || stage == SourceStage::Regrowing;
}

void cFoodBush::StartGatherTimer()
{
    timer.flags |= Core::TIMER_COUNTDOWN;
    timer.SetPeriod(operationTable.ScaledTime(OperationKind::GetResource));
    timer.Start(0);
}

void cFoodBush::StartTimerUp(int32_t period)
{
    // The flag is left over from the gather countdown and must go, or the regrowth would run
    // backwards.
    timer.flags &= static_cast<uint8_t>(~Core::TIMER_COUNTDOWN);
    timer.SetPeriod(period);
    timer.Start(0);
}

bool cFoodBush::OnWorkerArrived(int32_t personId)
{
    // The first arrival moves the stage to Gathering, so a later one neither reloads the cargo nor
    // restarts the countdown.
    if (cSubjectObject::OnWorkerArrived(personId) && stage == SourceStage::Ripe) {
        operation.SetWorkersCargo(resourceKind, gatherValue);
        stage = SourceStage::Gathering;
        StartGatherTimer();
    }
    return true;
}

bool cFoodBush::Update(int dt)
{
    // A timer that ends during Gathering changes nothing here; that stage ends only with the
    // operation.
    if (timer.Update(dt)) {
        if (stage == SourceStage::Regrowing) {
            stage = SourceStage::GrowingIn;
            StartTimerUp(kSourceGrowInMs);
            PlaySound("BerryGrow");
        } else if (stage == SourceStage::GrowingIn) {
            stage = SourceStage::Ripe;
        }
    }
    if (stage == SourceStage::Gathering && operation.state == Game::OperationState::Finished) {
        StopEffect(0);
        // The stage change and the event go together: without a registry neither happens.
        if (gEventRegistry) {
            stage = SourceStage::Regrowing;
            StartTimerUp(growingPeriod);
            economyPostGathered(*this, resourceKind, gatherValue);
        }
    }
    return cSubjectObject::Update(dt);
}

int32_t cFoodBush::FruitAlpha() const
{
    switch (stage) {
    case SourceStage::Ripe:
        return 255;
    case SourceStage::Gathering:
    case SourceStage::GrowingIn:
        return economyTimerAlpha(timer);
    default:
        // Negative means no fruit at all, which DrawWithFruit skips; 0 would still be drawn.
        return -1;
    }
}

void cFoodBush::DrawWithFruit(const sDrawContext* context, int32_t alpha)
{
    if (!mapContextUsable(context))
        return;
    DrawFrame(context, &anims[1], animDeltas[1].x, animDeltas[1].y);
    if (alpha < 0)
        return;
    // The alpha is set on a copy, so the caller's context keeps its own.
    sDrawContext faded = *context;
    faded.alpha = alpha;
    cSubjectObject::Draw(&faded);
}

void cFoodBush::Draw(const sDrawContext* context)
{
    DrawWithFruit(context, FruitAlpha());
}

} // namespace Map
