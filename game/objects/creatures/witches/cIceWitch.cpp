// The ice witch: her ice circle, her stages and her two orders.
#include "game/objects/creatures/witches/cIceWitch.h"

#include "core/fx/cSimplePyro.h"
#include "core/util/Random.h"
#include "core/util/gameScreen.h"
#include "game/map/cMap.h"
#include "game/map/cPerson.h"
#include "game/map/mapDirection.h"
#include "game/model/cWorkersController.h"
#include "game/objects/creatures/creatureShared.h"
#include "game/objects/obstacleShared.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/gameEvents.h"

#include <cmath>

namespace Map {

namespace {

constexpr int kIceWitchWalkAction = 2;
constexpr int kIceWitchWorkAction = 9;
constexpr int kIceWitchReleaseMode = 2;
constexpr int kIceWitchQuest = 26;
constexpr int32_t kIceWitchIdleMinMs = 5000;
constexpr int32_t kIceWitchIdleMaxMs = 10000;

// The dragon's fire effect by the 8-way direction from the dragon to her.
const char* iceWitchDragonEffect(int direction)
{
    // Clockwise from up in eighths of a turn, so index 2 is right and 4 is down. The order has to
    // agree with the numbers mapDirectionFromVector returns. An index outside 0..7 falls back to
    // the left-facing effect.
    static constexpr const char* kNames[8] = {"Dragon_u",  "Dragon_ur", "Dragon_r", "Dragon_dr",
                                              "Dragon_d",  "Dragon_dl", "Dragon_l", "Dragon_ul"};
    return direction >= 0 && direction < 8 ? kNames[direction] : "Dragon_l";
}

gPoint iceWitchPoint(const cObject& object)
{
    // The cast drops the fraction instead of rounding: 10.9 becomes 10. obstacleRoundedPoint, used
    // for the cast effects, is a separate helper.
    return gPoint{static_cast<int32_t>(object.x), static_cast<int32_t>(object.y)};
}

} // namespace

cIceWitch::cIceWitch() = default;

void cIceWitch::RegisterInLists(Game::cEventRegistry* registry)
{
    cSubjectObject::RegisterInLists(registry);
    if (!registry)
        return;
    registry->Subscribe(GameEvent::ObjectCompleted, this);
    registry->Subscribe(GameEvent::ObstacleFell, this);
}

void cIceWitch::OnEvent(const Game::cEvent& event)
{
    cSubjectObject::OnEvent(event);
    if (event.type == GameEvent::ObjectCompleted) {
        // Completed objects of other types leave the count alone. The type is compared by the id
        // of its name.
        if (event.typeId == mapNameId("windhole"))
            ++windHoleCount;
        // The fourth wind hole stops the circle, which is effect 0, and lifts the closed state set
        // by OnLevelLoaded. The stage is not touched here: it advances on stageTimer in Update, so
        // opening her and reaching stage 1 are independent of each other.
        if (windHoleCount == kIceWitchWindHoles) {
            StopEffect(0);
            closed = false;
        }
    } else if (event.type == GameEvent::ObstacleFell && nameId != 0 && event.nameId == nameId) {
        if (gMap)
            gMap->SpawnEffect("IceWitchCast", layer + 2, -1, obstacleRoundedPoint(*this));
        // The slot must be set before RestartAnimTimer, which measures whatever slot is current.
        // When that timer ends, Update calls ShowStageAnimation to bring back the picture of the
        // present stage.
        SetAnimation(ICEWITCH_SLOT_CAST, false);
        RestartAnimTimer();
    }
}

void cIceWitch::OnLevelLoaded()
{
    // The slot holds a raw pointer that is about to be overwritten, so an effect already there is
    // deleted first or it would be lost.
    if (effects[0])
        effects[0]->Delete();
    effects[0] = new FxManager::cSimplePyro("IceCircle");
    StartEffect(0);
    SetAnimation(ICEWITCH_SLOT_CAST, false);
    if (gMap)
        gMap->SpawnEffect("IceWitchCast", layer + 2, -1, obstacleRoundedPoint(*this));
    // Stage 0 lasts for one run of the cast slot. This has to follow SetAnimation, since the timer
    // takes the length of the current slot.
    RestartStageTimer();
    Close();
    cSubjectObject::OnLevelLoaded();
}

StartAnswer cIceWitch::TryStartOperation(bool byPlayer)
{
    // Stages 0, 2 and 4 are waiting or final stages with no order to give. GetOperationCost uses
    // the same test and the same choice of kind, so the two must be changed together.
    if (stage != 1 && stage != 3)
        return StartAnswer::Refused;
    const int kind = stage == 1 ? OperationKind::Repair : OperationKind::Upgrade;
    const StartAnswer answer = creatureTryStartOrder(*this, byPlayer, kind, kIceWitchWalkAction,
                                                     kIceWitchWorkAction, kIceWitchReleaseMode);
    // She laughs only at the dragon's order, and only once it has really started. A refused order
    // or the exorcist's order in stage 3 stays silent.
    if (answer == StartAnswer::Started && stage == 1)
        PlaySound("IcewitchLaugh");
    return answer;
}

bool cIceWitch::GetOperationCost(Game::cResources*, Game::cResources* cost, Game::cResources*)
{
    if (stage != 1 && stage != 3)
        return false;
    const int kind = stage == 1 ? OperationKind::Repair : OperationKind::Upgrade;
    // The shortfall is collected in a local, so the caller may pass a null cost and still learn
    // from the result whether the order can be paid.
    Game::cResources missing;
    const bool canPay = GetMissingResources(kind, &missing, false);
    if (cost)
        *cost = missing;
    return canPay;
}

bool cIceWitch::OnWorkerArrived(int32_t personId)
{
    // The subject may reject the arrival, and then no effect, sound or event follows.
    if (!cSubjectObject::OnWorkerArrived(personId))
        return false;
    const gPoint at = iceWitchPoint(*this);
    if (stage == 1) {
        PlaySound("BabyDragonAttack");
        // The dragon is looked up only to place and turn its fire. If it can't be found the effect
        // is dropped, but the event, the overlay and the rest of the attack go ahead.
        const cPerson* dragon = gWorkersController ? gWorkersController->GetPerson(personId)
                                                   : nullptr;
        if (dragon && gMap) {
            // The vector runs from the dragon to her, so a dragon standing to her left gets a
            // positive x and breathes to the right.
            const int direction = mapDirectionFromVector(x - dragon->x, y - dragon->y);
            gMap->SpawnEffect(iceWitchDragonEffect(direction), layer + 1, kIceWitchDragonFireMs,
                              iceWitchPoint(*dragon));
        }
        gamePostEvent(GameEvent::DragonBreathesFire, [&](Game::cEvent& e) {
            e.x = at.x;
            e.y = at.y;
        });
        // The timer drives the overlay's alpha in Draw. The flag outlives it, so the overlay stays
        // on at the context's own alpha once the fade has ended.
        obstacleRunTimer(overlayTimer, kIceWitchOverlayFadeMs);
        overlayShown = true;
        operation.deliver = true;
    } else if (stage == 3) {
        gamePostEvent(GameEvent::ShowQuestDialog,
                      [&](Game::cEvent& e) { e.param0 = kIceWitchQuest; });
        if (gMap)
            gMap->SpawnEffect("ExorcistSpell", layer + 1, -1, at);
        PlaySound("ExorcistAttack");
    }
    return true;
}

bool cIceWitch::OnOperationComplete()
{
    gamePostEvent(GameEvent::ObjectCompleted, [&](Game::cEvent& e) { e.nameId = nameId; });
    return cSubjectObject::OnOperationComplete();
}

bool cIceWitch::Update(int dt)
{
    overlayTimer.Update(dt);
    // The stage timer serves stages 0, 2 and 4, each started with the length of the slot shown at
    // that moment. Stages 1 and 3 are left by a finished order instead, further down.
    if (stageTimer.Update(dt)) {
        if (stage == 0) {
            stage = 1;
            ShowStageAnimation();
            // From here on the dragon is the worker kind for her first order. Stage 3 replaces it
            // with the exorcist.
            workerKindId = mapNameId("Dragon");
        } else if (stage == 2) {
            stage = 3;
            // The Close call at the end of stage 1 is undone here, after the hit slot has run its
            // length, so the second order can be given. Its work time is written to the table
            // before that.
            closed = false;
            operationTable.times[OperationKind::Upgrade] = kIceWitchExorcismMs;
            ShowStageAnimation();
            workerKindId = mapNameId("Exorcist");
        } else if (stage == 4) {
            gamePostEvent(GameEvent::Dragon23GotEgg, [&](Game::cEvent& e) { e.nameId = nameId; });
        }
    }
    // This reads the finished state before cSubjectObject::Update runs at the end of the method.
    // The else-if lets one finished order move her by one stage only: 1 to 2, or 3 to 4.
    if (operation.state == Game::OperationState::Finished) {
        if (stage == 1) {
            stage = 2;
            // The order counts: the stage picks the slot, and RestartStageTimer then measures that
            // slot. Swapped, stage 2 would last as long as the previous picture.
            ShowStageAnimation();
            RestartStageTimer();
            Close();
        } else if (stage == 3) {
            stage = 4;
            // The event carries her name, type, subtype and whole-number position, so a listener
            // need not look her up.
            gamePostEvent(GameEvent::IceWitchDefeated, [&](Game::cEvent& e) {
                e.nameId = nameId;
                e.typeId = typeId;
                e.subTypeId = subTypeId;
                e.x = static_cast<int32_t>(x);
                e.y = static_cast<int32_t>(y);
                e.param1 = 1;
            });
            Close();
            ShowStageAnimation();
            // ShowStageAnimation selects the defeat slot, and this call then makes it play once
            // and hold. Called the other way round, the later SetAnimation would act on the held
            // slot.
            creaturePlayOnceHeld(*this, ICEWITCH_SLOT_DEFEAT);
            RestartStageTimer();
        }
    }
    // This ends a cast. In stage 0 ShowStageAnimation matches no branch, so the cast slot stays
    // on.
    if (animTimer.Update(dt))
        ShowStageAnimation();
    if (stage == 1 && idleTimer.Update(dt)) {
        if (currentAnim == ICEWITCH_SLOT_FIDGET) {
            ShowStageAnimation();
        } else {
            obstacleRunTimer(idleTimer, creatureSlotLength(*this, currentAnim));
            SetAnimation(ICEWITCH_SLOT_FIDGET, false);
        }
    }
    return cSubjectObject::Update(dt);
}

void cIceWitch::Draw(const sDrawContext* context)
{
    if (!mapContextUsable(context))
        return;
    if (overlayShown) {
        sDrawContext overlay = *context;
        // Alpha follows the share of the period in value: 250 of 1000 gives 250 * 255 / 1000 = 63.
        // Multiplying first keeps the integer division from giving 0, and a period of 0 is never
        // divided by.
        if (!overlayTimer.IsStopped())
            overlay.alpha = overlayTimer.period > 0
                                ? overlayTimer.value * 255 / overlayTimer.period
                                : 0;
        DrawFrame(&overlay, &anims[ICEWITCH_SLOT_OVERLAY], animDeltas[ICEWITCH_SLOT_OVERLAY].x,
                  animDeltas[ICEWITCH_SLOT_OVERLAY].y);
    }
    sDrawContext faded = *context;
    // The reverse of the overlay's fade: value 500 of 1000 gives 0.5 * 255 = 127.5, rounded to
    // 128, and a full period gives 0. A copy of the context is changed because the caller's is
    // const.
    if (!disappearTimer.IsStopped() && disappearTimer.period > 0)
        faded.alpha = static_cast<int32_t>(
            std::lround((1.0f - static_cast<float>(disappearTimer.value) /
                                    static_cast<float>(disappearTimer.period)) *
                        255.0f));
    // The cObject drawing is called directly, past cSubjectObject, so the effects and the sign are
    // drawn by hand below, on top of her.
    cObject::Draw(&faded);
    for (FxManager::cSimplePyro* effect : effects)
        if (effect)
            effect->Render();
    DrawSign(gPoint{static_cast<int>(std::lround(x)) + gameSideOffset() + context->x,
                    static_cast<int>(std::lround(y)) + context->y});
}

void cIceWitch::RestartStageTimer()
{
    obstacleRunTimer(stageTimer, creatureSlotLength(*this, currentAnim));
}

void cIceWitch::RestartAnimTimer()
{
    obstacleRunTimer(animTimer, creatureSlotLength(*this, currentAnim));
}

void cIceWitch::ShowStageAnimation()
{
    // Stage 0 has no branch and keeps its slot. In stage 1 each call also draws a new idle wait,
    // so returning from a fidget or a cast starts the wait afresh.
    if (stage == 1) {
        SetAnimation(ICEWITCH_SLOT_IDLE, false);
        obstacleRunTimer(idleTimer, Random::getPeriod(kIceWitchIdleMinMs, kIceWitchIdleMaxMs,
                                                      false));
    } else if (stage == 2 || stage == 3) {
        SetAnimation(ICEWITCH_SLOT_HIT, false);
    } else if (stage == 4) {
        SetAnimation(ICEWITCH_SLOT_DEFEAT, false);
    }
}

} // namespace Map
