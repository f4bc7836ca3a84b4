// The troll: its idle gestures, the fright and GameEvent::TrollFed.
#include "game/objects/creatures/scenes/cTroll.h"

#include "core/fx/cSimplePyro.h"
#include "core/util/Random.h"
#include "engine/base/strText.h"
#include "game/map/cOperation.h"
#include "game/map/mapSubjectHelpers.h"
#include "game/objects/creatures/creatureShared.h"
#include "game/objects/obstacleShared.h"
#include "game/rules/cEvent.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/gameEvents.h"

namespace Map {

namespace {

constexpr const char* kTrollSoundsFile = "data/obstacles/sounds.ini";
constexpr const char* kTrollChildScript = "data/obstacles/icons.ini";
constexpr const char* kTrollSmokeEffect = "TrollSmoke";
constexpr int kTrollSlotIdle = 0;
constexpr int kTrollSlotGesture = 1;
constexpr int kTrollSlotFright = 2;
constexpr int kTrollSlotGone = 3;
constexpr int kTrollWalkAction = 3;
constexpr int kTrollWorkAction = 16;
constexpr int kTrollReleaseMode = 1;

// (6 + round(4 r / 32767)) lengths of the current slot: the idle's time.
int32_t trollIdleTime(const cObject& troll)
{
    // The factor runs from 6 to 10, so a slot of 800 ms gives an idle of 4800 to 8000 ms. It reads
    // currentAnim, so callers set the animation first.
    return Random::getPeriod(6, 10, false) * creatureSlotLength(troll, troll.currentAnim);
}

} // namespace

bool cTroll::LoadFromIni(const char* file, const char* section)
{
    if (!cSubjectObject::LoadFromIni(file, section))
        return false;
    // The sub-type names the section of the sounds file, so this follows the subject's load.
    trollSounds.Load(kTrollSoundsFile, subType.c_str());
    // An earlier effect is deleted before its pointer is overwritten, which lets the object be
    // loaded again without leaving one behind. The new effect is only created here; OnLevelLoaded
    // starts it.
    if (effects[0])
        effects[0]->Delete();
    effects[0] = new FxManager::cSimplePyro(kTrollSmokeEffect);
    return true;
}

void cTroll::OnLevelLoaded()
{
    // This calls cObject's version directly and passes over cSubjectObject's, so the worker kind
    // is looked up here.
    cObject::OnLevelLoaded();
    workerKindId = mapNameId(workerType.c_str());
    obstacleRunTimer(phaseTimer, trollIdleTime(*this));
    StartEffect(0);
}

// A refusal by the subject leaves the troll unchanged. Otherwise the obstacle is lifted at the
// arrival, not at the end of the work, so the way is open while the fright still plays. Restarting
// the timer replaces what was left of the idle or gesture time.
bool cTroll::OnWorkerArrived(int32_t personId)
{
    if (!cSubjectObject::OnWorkerArrived(personId))
        return false;
    Close();
    SetObstacle(false);
    phase = TROLL_FRIGHTENED;
    SetAnimation(kTrollSlotFright, false);
    obstacleRunTimer(phaseTimer, creatureSlotLength(*this, kTrollSlotFright));
    trollSounds.Play(0, static_cast<int32_t>(x), 0, 1.0f);
    StopEffect(0);
    return true;
}

void cTroll::OnPhaseTimer()
{
    if (phase == TROLL_IDLE) {
        phase = TROLL_GESTURE;
        SetAnimation(kTrollSlotGesture, false);
        obstacleRunTimer(phaseTimer, creatureSlotLength(*this, kTrollSlotGesture));
    } else if (phase == TROLL_GESTURE) {
        phase = TROLL_IDLE;
        SetAnimation(kTrollSlotIdle, false);
        obstacleRunTimer(phaseTimer, trollIdleTime(*this));
    } else if (phase == TROLL_FRIGHTENED) {
        // The timer is not restarted, which makes this the last phase.
        phase = TROLL_GONE;
        SetAnimation(kTrollSlotGone, false);
    }
}

bool cTroll::Update(int dt)
{
    cSubjectObject::Update(dt);
    trollSounds.Update(dt);
    // The state is read after the subject's update, so a finish reached in that call is answered
    // in the same frame.
    if (operation.state == Game::OperationState::Finished)
        mapPostItemEvent(GameEvent::TrollFed, *this);
    if (phaseTimer.Update(dt))
        OnPhaseTimer();
    // The result of the subject's update is dropped; only removal is reported to the caller.
    return IsRemoved();
}

void cTroll::GetChildScriptIni(char* out, int size)
{
    strCopyWholeChars(out, kTrollChildScript, size);
}

bool cTroll::WantsWorkerFromHome()
{
    return true;
}

bool cTroll::IsOperable()
{
    return true;
}

bool cTroll::GetOperationCost(Game::cResources*, Game::cResources* cost, Game::cResources*)
{
    return GetMissingResources(OperationKind::Repair, cost, true);
}

void cTroll::GetHintKeys(const char** title, const char** spend, const char** get)
{
    obstacleCrewHintKeys(*this, title, spend, get);
}

StartAnswer cTroll::TryStartOperation(bool byPlayer)
{
    const StartAnswer answer =
        creatureTryStartOrder(*this, byPlayer, OperationKind::Repair, kTrollWalkAction,
                              kTrollWorkAction, kTrollReleaseMode);
    // The order's fields are changed only when one has really started; with other answers the
    // operation is left alone.
    if (answer == StartAnswer::Started)
        operation.deliver = false;
    return answer;
}

} // namespace Map
