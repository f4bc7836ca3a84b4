// The sick deer: its idle cycles, the healing order and its recovery.
#include "game/objects/creatures/errands/cSickAnimal.h"

#include "core/util/Random.h"
#include "game/map/cMap.h"
#include "game/objects/creatures/creatureShared.h"
#include "game/objects/creatures/errands/errandShared.h"
#include "game/objects/obstacleShared.h"
#include "game/rules/gameEvents.h"

#include <cmath>

namespace Map {

namespace {

// Takes a deer from sick through healing to healed, with stage deciding which idle cycle runs and
// whether an order is accepted. The player's click orders the errand, the worker's arrival closes
// the deer and shows the hit effect, and completion starts the healing animation. Two timers
// divide the work: idleTimer alternates idle slots, while healTimer marks the end of healing, when
// Update sets the last stage.
constexpr const char* kSickAnimalChildScript = "data/obstacles/icons.ini";
constexpr const char* kSickAnimalHitEffect = "GirlsPowerHit";

int32_t sickAnimalIdlePeriod()
{
    return Random::getPeriod(kSickAnimalIdleMinMs, kSickAnimalIdleMaxMs, false);
}

} // namespace

cSickAnimal::cSickAnimal()
{
    idleTimer.Stop();
    healTimer.Stop();
    SetFlag(OBJECT_CLICKABLE, true);
}

bool cSickAnimal::LoadFromIni(const char* file, const char* section)
{
    return errandLoadFlipped(*this, file, section);
}

void cSickAnimal::SaveToIni(const char* file)
{
    errandSaveFlipped(*this, file, kSickAnimalChildScript);
}

void cSickAnimal::GetChildScriptIni(char* out, int size)
{
    errandChildScript(kSickAnimalChildScript, out, size);
}

void cSickAnimal::OnLevelLoaded()
{
    cSubjectObject::OnLevelLoaded();
    SetAnimation(SICKANIMAL_SLOT_IDLE, false);
    obstacleRunTimer(idleTimer, sickAnimalIdlePeriod());
}

bool cSickAnimal::Update(int dt)
{
    if (idleTimer.Update(dt)) {
        // While the stage is healing neither branch matches, so a firing of the idle timer leaves
        // the healing animation alone.
        if (stage == SICKANIMAL_HEALED) {
            if (currentAnim == SICKANIMAL_SLOT_HEALED) {
                // The draw is 0 or 1, so the gesture is slot 4 or slot 5; it runs for its own
                // length before the healed idle returns.
                const int slot = Random::getPeriod(0, 1, false) + 4;
                SetAnimation(slot, false);
                obstacleRunTimer(idleTimer, creatureSlotLength(*this, slot));
            } else {
                SetAnimation(SICKANIMAL_SLOT_HEALED, false);
                obstacleRunTimer(idleTimer, sickAnimalIdlePeriod());
            }
        } else if (stage == SICKANIMAL_SICK) {
            if (currentAnim == SICKANIMAL_SLOT_IDLE) {
                SetAnimation(SICKANIMAL_SLOT_SHIVER, false);
                obstacleRunTimer(idleTimer, creatureSlotLength(*this, SICKANIMAL_SLOT_SHIVER));
            } else {
                SetAnimation(SICKANIMAL_SLOT_IDLE, false);
                obstacleRunTimer(idleTimer, sickAnimalIdlePeriod());
            }
        }
    }
    if (healTimer.Update(dt)) {
        // Stopped at once so that the recovery is applied a single time and does not restart the
        // healed slot later.
        healTimer.Stop();
        stage = SICKANIMAL_HEALED;
        SetAnimation(SICKANIMAL_SLOT_HEALED, false);
    }
    return cSubjectObject::Update(dt);
}

bool cSickAnimal::IsOperable()
{
    return true;
}

StartAnswer cSickAnimal::TryStartOperation(bool byPlayer)
{
    const StartAnswer answer = cSubjectObject::TryStartOperation(byPlayer);
    // Only a player's click that the subject allows, on a deer still sick, goes on to place an
    // order. Otherwise the subject's answer is passed back unchanged and nothing is ordered.
    if (!byPlayer || answer != StartAnswer::Allowed || stage != SICKANIMAL_SICK)
        return answer;
    const StartAnswer started = errandOrder(*this, OperationKind::Repair, 2, 9, 2, true);
    if (started == StartAnswer::Started)
        PlaySound("SickDeer");
    return started;
}

bool cSickAnimal::GetOperationCost(Game::cResources*, Game::cResources* cost, Game::cResources*)
{
    return GetMissingResources(OperationKind::Repair, cost, true);
}

void cSickAnimal::GetHintKeys(const char** title, const char** spend, const char** get)
{
    obstacleSpendHintKeys(title, spend, get);
}

const char* cSickAnimal::GetHint()
{
    return nullptr;
}

bool cSickAnimal::OnWorkerArrived(int32_t personId)
{
    if (!cSubjectObject::OnWorkerArrived(personId))
        return false;
    Close();
    PlaySound("SickDeerHit");
    // The effect is optional: without a map the arrival still counts and returns true.
    if (gMap) {
        // The position is rounded before the whole-number offset is added: x 100.6 with boundX 40
        // gives 101 + 40 = 141. The effect goes one layer above the deer's own.
        const gPoint centre{static_cast<int32_t>(std::lround(x)) + boundX,
                            static_cast<int32_t>(std::lround(y)) + boundY};
        gMap->SpawnEffect(kSickAnimalHitEffect, layer + 1, 0, centre);
    }
    return true;
}

bool cSickAnimal::OnOperationComplete()
{
    // The subject's answer is dropped and true is returned in every case.
    cSubjectObject::OnOperationComplete();
    stage = SICKANIMAL_HEALING;
    SetAnimation(SICKANIMAL_SLOT_HEALING, false);
    // The timer runs for exactly the healing slot's length, so the healed slot follows as the
    // animation ends. ObjectCompleted is posted now, at the start of healing, so listeners may
    // hear of it while the deer is not yet healed.
    obstacleRunTimer(healTimer, creatureSlotLength(*this, SICKANIMAL_SLOT_HEALING));
    obstaclePostNamedEvent(GameEvent::ObjectCompleted, *this);
    return true;
}

} // namespace Map
