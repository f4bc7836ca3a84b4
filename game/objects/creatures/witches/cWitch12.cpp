// The totem of level 12 and the witch it hides: the blast order, the explosion and her stages.
#include "game/objects/creatures/witches/cWitch12.h"

#include "core/util/Random.h"
#include "core/util/gameScreen.h"
#include "game/map/cMap.h"
#include "game/map/sDrawContext.h"
#include "game/objects/creatures/creatureShared.h"
#include "game/objects/creatures/errands/errandShared.h"
#include "game/objects/obstacleShared.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/gameEvents.h"

namespace Map {

namespace {

constexpr const char* kWitch12ChildScript = "data/obstacles/icons.ini";
constexpr const char* kWitch12SoundsFile = "data/obstacles/sounds.ini";
constexpr const char* kWitch12SoundsSection = "Totem";
constexpr int32_t kWitch12IdleMinMs = 10000;
constexpr int32_t kWitch12IdleMaxMs = 20000;

int32_t witch12IdlePeriod()
{
    return Random::getPeriod(kWitch12IdleMinMs, kWitch12IdleMaxMs, false);
}

} // namespace

cWitch12::cWitch12()
{
    // None of the timers may run before its own trigger: the level link starts the idle timer, a
    // worker's arrival the explosion timer, and Explode the stage timer.
    explodeTimer.Stop();
    idleTimer.Stop();
    stageTimer.Stop();
    SetFlag(OBJECT_CLICKABLE, true);
}

bool cWitch12::LoadFromIni(const char* file, const char* section)
{
    return errandLoadFlipped(*this, file, section);
}

void cWitch12::SaveToIni(const char* file)
{
    errandSaveFlipped(*this, file, kWitch12ChildScript);
}

void cWitch12::GetChildScriptIni(char* out, int size)
{
    errandChildScript(kWitch12ChildScript, out, size);
}

void cWitch12::OnLevelLoaded()
{
    cSubjectObject::OnLevelLoaded();
    soundSet.Load(kWitch12SoundsFile, kWitch12SoundsSection);
    SetAnimation(0, false);
    obstacleRunTimer(idleTimer, witch12IdlePeriod());
}

OperationStatus cWitch12::GetOperationStatus()
{
    const OperationStatus status = cSubjectObject::GetOperationStatus();
    // Ready from the subject is lowered to Impossible if the order is not allowed. Every other
    // status passes through unchanged.
    return status == OperationStatus::Ready && !IsOperationAllowed() ? OperationStatus::Impossible
                                                                     : status;
}

StartAnswer cWitch12::TryStartOperation(bool byPlayer)
{
    const StartAnswer answer = cSubjectObject::TryStartOperation(byPlayer);
    // The order is placed only for a player's click that the subject allowed while the totem still
    // stands. In all other cases the subject's answer is returned as it is, including Allowed for
    // a call not made by the player.
    if (!byPlayer || answer != StartAnswer::Allowed || stage != 0)
        return answer;
    return errandOrder(*this, OperationKind::Repair, 2, 9, 2, false);
}

bool cWitch12::GetOperationCost(Game::cResources*, Game::cResources* cost, Game::cResources*)
{
    return GetMissingResources(OperationKind::Repair, cost, true);
}

void cWitch12::GetHintKeys(const char** title, const char** spend, const char** get)
{
    obstacleSpendHintKeys(title, spend, get);
}

const char* cWitch12::GetHint()
{
    return nullptr;
}

bool cWitch12::IsOperable()
{
    return true;
}

bool cWitch12::OnWorkerArrived(int32_t personId)
{
    if (!cSubjectObject::OnWorkerArrived(personId))
        return false;
    // The sound is given the scaled time of the Repair work, so it follows changes to the work's
    // length. The explosion does not: its delay is fixed and counts from the arrival.
    soundSet.Play(0, static_cast<int32_t>(x), operationTable.ScaledTime(OperationKind::Repair),
                  1.0f);
    obstacleRunTimer(explodeTimer, kWitch12ExplodeDelayMs);
    return true;
}

void cWitch12::Explode()
{
    // She is closed before the stage changes and the events go out, so listeners already find her
    // closed.
    Close();
    if (gMap)
        gMap->SpawnEffect("TotemExplosionWB", layer + 2, 0, obstacleRoundedPoint(*this));
    // Leaving stage 0 ends the idle cycle in Update and stops TryStartOperation from placing
    // another blast order.
    stage = 1;
    SetAnimation(WITCH12_SLOT_EXPLODE, false);
    // The stage timer starts here for the first time. Each time it ends, Update calls NextStage.
    obstacleRunTimer(stageTimer, creatureSlotLength(*this, WITCH12_SLOT_EXPLODE));
    obstaclePostNamedEvent(GameEvent::ObjectCompleted, *this);
    const gPoint at = obstacleRoundedPoint(*this);
    gamePostEvent(GameEvent::WitchTotemExploded, [&](Game::cEvent& e) {
        e.x = at.x;
        e.y = at.y;
    });
}

// Each stage's slot runs its length before the next, but for the held picture (500 ms).
void cWitch12::NextStage()
{
    // The stage names the step just finished. Cases 1 to 3 choose a slot and share the code below
    // the switch, while 4 and 5 do their own work and return. From Explode on the slots run 3, 4,
    // 5, 6, then 6 held for 500 ms, then 10, as stage goes from 1 to 5.
    int slot = -1;
    switch (stage) {
    case 1:
        slot = WITCH12_SLOT_RISE;
        break;
    case 2:
        errandShowDialog(kWitch12Dialog);
        PlaySound("WitchLaugh");
        slot = WITCH12_SLOT_LAUGH;
        break;
    case 3:
        slot = WITCH12_SLOT_APPEAR;
        break;
    case 4:
        // Stopping the player's timer freezes the picture of slot 6. The stage timer therefore
        // gets a fixed time here instead of a slot length.
        CurrentPlayer().timer.Stop();
        obstacleRunTimer(stageTimer, kWitch12AppearMs);
        PlaySound("WitchAppear");
        if (gMap)
            gMap->SpawnEffect("WitchBatsExplosion", layer + 2, kWitch12BatsMs,
                              obstacleRoundedPoint(*this));
        stage = 5;
        return;
    case 5:
        // Stage 5 is final: the timer is stopped so that NextStage is not called again and slot 10
        // stays.
        stageTimer.Stop();
        SetAnimation(WITCH12_SLOT_STAY, false);
        return;
    default:
        return;
    }
    // Cases 1 to 3 arrive here. Stage 2, for example, shows the dialog, moves to stage 3 and plays
    // slot 5 for its length.
    ++stage;
    SetAnimation(slot, false);
    obstacleRunTimer(stageTimer, creatureSlotLength(*this, slot));
}

bool cWitch12::Update(int dt)
{
    if (stage == 0 && idleTimer.Update(dt)) {
        // Slot 0 alternates with a random pick of slot 1 or 2. The pick lasts for its own slot
        // length, slot 0 for 10000 to 20000 ms.
        if (currentAnim != 0) {
            SetAnimation(0, false);
            obstacleRunTimer(idleTimer, witch12IdlePeriod());
        } else {
            const int slot = 1 + Random::get(2, false);
            SetAnimation(slot, false);
            obstacleRunTimer(idleTimer, creatureSlotLength(*this, slot));
        }
    }
    if (explodeTimer.Update(dt)) {
        // The timer is stopped before Explode so that the blast happens once per arrival.
        explodeTimer.Stop();
        Explode();
    }
    // This comes after the explosion check, so in the tick of the blast the new stage timer is
    // already charged with dt: at 16 ms the explosion slot has 16 ms less to run.
    if (stageTimer.Update(dt))
        NextStage();
    soundSet.Update(dt);
    return cSubjectObject::Update(dt);
}

void cWitch12::Draw(const sDrawContext* context)
{
    // Slots 4, 5, 6 and 10 pass this test, the totem's own slots 0 to 3 do not. Slot 7 is drawn
    // before the subject so that it lies beneath her.
    if (currentAnim > WITCH12_SLOT_EXPLODE && mapContextUsable(context)) {
        anims[WITCH12_SLOT_UNDER].DrawAtInt(
            gPoint{context->x + gameSideOffset() + static_cast<int32_t>(x) +
                       animDeltas[WITCH12_SLOT_UNDER].x,
                   context->y + static_cast<int32_t>(y) + animDeltas[WITCH12_SLOT_UNDER].y});
    }
    cSubjectObject::Draw(context);
}

} // namespace Map
