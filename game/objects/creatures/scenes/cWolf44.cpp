// The wolf of level 44: the Exorcists' order and casts, their fires, and Ragnar's order.
#include "game/objects/creatures/scenes/cWolf44.h"

#include "core/fx/cSimplePyro.h"
#include "core/util/Random.h"
#include "core/util/gameScreen.h"
#include "core/util/valueLimits.h"
#include "engine/config/iniApi.h"
#include "game/map/cMap.h"
#include "game/map/cPerson.h"
#include "game/map/sDrawContext.h"
#include "game/model/cWorkersController.h"
#include "game/objects/creatures/creatureShared.h"
#include "game/objects/creatures/errands/errandShared.h"
#include "game/objects/obstacleShared.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/gameEvents.h"

namespace Map {

namespace {

constexpr const char* kWolf44ChildScript = "data/obstacles/icons.ini";
constexpr const char* kWolf44FireEffect = "BlueFire";
constexpr int32_t kWolf44IdleSpreadMs = 5000;
constexpr int32_t kWolf44IdleBaseMs = 7000;

int32_t wolf44IdlePeriod()
{
    // Gives 7000 to 12000 ms between two gestures.
    return Random::getPeriod(0, kWolf44IdleSpreadMs, false) + kWolf44IdleBaseMs;
}

cPerson* wolf44Person(int32_t id)
{
    // Gives null when there is no controller; callers test the result before using it.
    return gWorkersController ? gWorkersController->GetPerson(id) : nullptr;
}

} // namespace

cWolf44::cWolf44()
{
    requiredWorkers = kWolf44Crew;
    needsFreeWorkers = true;
    idleTimer.Stop();
    castTimer.Stop();
}

bool cWolf44::LoadFromIni(const char* file, const char* section)
{
    const bool loaded = cSubjectObject::LoadFromIni(file, section);
    // The Ragnar point is kept as an offset from the wolf, 0 when the key is absent, and is read
    // even if the subject's load failed.
    ragnarX = Core::LimitCoord(iniGetInt(file, section, "ragnarX", 0));
    ragnarY = Core::LimitCoord(iniGetInt(file, section, "ragnarY", 0));
    return loaded;
}

void cWolf44::SaveToIni(const char* file)
{
    cSubjectObject::SaveToIni(file);
    errandSaveChildScript(*this, file, kWolf44ChildScript);
    // The name serves as the section, so an unnamed wolf writes no Ragnar point.
    if (file && *file && name.Length() != 0) {
        iniSetInt(file, name.c_str(), "ragnarX", ragnarX, false);
        iniSetInt(file, name.c_str(), "ragnarY", ragnarY, false);
    }
}

void cWolf44::GetChildScriptIni(char* out, int size)
{
    errandChildScript(kWolf44ChildScript, out, size);
}

void cWolf44::OnLevelLoaded()
{
    cSubjectObject::OnLevelLoaded();
    for (int i = 0; i < kWolf44FireSlots; ++i)
        anims[WOLF44_SLOT_FIRE + i].timer.Restart();
    // The crew size follows the number of support points, replacing the constructor's preset. Cast
    // counts against the same number.
    requiredWorkers = supportsAmount;
    needsFreeWorkers = true;
    obstacleRunTimer(idleTimer, wolf44IdlePeriod());
    if (effects[0])
        effects[0]->Delete();
    effects[0] = new FxManager::cSimplePyro(kWolf44FireEffect);
    StartEffect(0);
}

void cWolf44::IdleStep()
{
    // Any slot but the idle one leads back to idle, even while the wolf is closed, so the cast
    // animation ends this way too.
    if (currentAnim != WOLF44_SLOT_IDLE) {
        SetAnimation(WOLF44_SLOT_IDLE, false);
        obstacleRunTimer(idleTimer, wolf44IdlePeriod());
        return;
    }
    // The timer is left unstarted here, so a closed wolf makes no more gestures until the casting
    // or ReleaseExorcists runs it again.
    if (closed)
        return;
    // Picks slot 1, 2 or 3.
    const int slot = Random::getPeriod(0, 2, false) + 1;
    SetAnimation(slot, false);
    obstacleRunTimer(idleTimer, creatureSlotLength(*this, slot));
    if (slot == WOLF44_SLOT_LIGHT) {
        PlaySound("Wolf44Light");
        if (gMap)
            gMap->SpawnEffect("Wolf44_Explosion", layer + 1, 0,
                              gPoint{static_cast<int32_t>(x) + animDeltas[WOLF44_SLOT_UNDER].x,
                                     static_cast<int32_t>(y) + animDeltas[WOLF44_SLOT_UNDER].y});
    }
}

void cWolf44::EndCast(int worker)
{
    // Cast passes -1 on its first call, when no one has cast before; this check turns that into no
    // action.
    if (worker < 0 || worker >= operation.workers.Count())
        return;
    cPerson* person = wolf44Person(operation.workers.At(static_cast<unsigned>(worker)));
    if (!person)
        return;
    person->SetAction(PersonAction::None);
    person->SetActionAnimation(person->action, person->direction, 0);
    // The position is stored by value, so the fire stays where the Exorcist stood after he leaves.
    // The points' order decides their fire slots: the first stored uses WOLF44_SLOT_FIRE, the next
    // the slot after it.
    firePoints.PushBack(gPoint{static_cast<int32_t>(person->x), static_cast<int32_t>(person->y)});
}

// Worker c casts while c is below the team's size; the one before ends its cast.
void cWolf44::Cast()
{
    // With a team of 3, call 0 starts worker 0, call 1 starts worker 1 and ends worker 0, call 2
    // starts worker 2 and ends worker 1. Call 3 ends worker 2 and sets WOLF44_CAST_DONE without
    // running the timer again. A missing person skips only the spell effect; the sound and the
    // timing stay.
    const int c = castCount;
    if (c < supportsAmount) {
        if (c < operation.workers.Count())
            if (cPerson* person = wolf44Person(operation.workers.At(static_cast<unsigned>(c))))
                if (gMap)
                    gMap->SpawnEffect(
                        "ExorcistSpell", layer + 1, 0,
                        gPoint{static_cast<int32_t>(person->x), static_cast<int32_t>(person->y)});
        PlaySound("ExorcistAttack");
        obstacleRunTimer(castTimer, kWolf44CastMs);
        EndCast(c - 1);
    } else if (c == supportsAmount) {
        EndCast(c - 1);
        stage = WOLF44_CAST_DONE;
    }
    ++castCount;
}

// The Exorcists go; the wolf now wants Ragnar at its Ragnar point.
void cWolf44::ReleaseExorcists()
{
    stage = WOLF44_WAITS_RAGNAR;
    // The ids are copied first, so the second loop does not depend on what DispatchWorkers leaves
    // in the operation's list.
    gSmallArray<int32_t, 3> team;
    for (const int32_t id : operation.workers)
        team.PushBack(id);
    operation.DispatchWorkers(0, 0);
    operation.state = Game::OperationState::Idle;
    for (const int32_t id : team)
        if (cPerson* person = wolf44Person(id))
            person->WaitForCoWorkers(true);
    // The arrival of the full team closed the wolf and let the idle timer run out, so both are set
    // going again for the second order.
    closed = false;
    obstacleRunTimer(idleTimer, wolf44IdlePeriod());
    workerType.Set(mapPersonKindName(PersonKind::Ragnar));
    workerKindId = mapPersonKindId(PersonKind::Ragnar);
    // Ragnar's offset takes the place of the first support point and both counts drop to 1, so one
    // arrival now completes the crew. The worker's name and kind id are changed together to stay
    // in step.
    supports[0] = gPoint{ragnarX, ragnarY};
    supportsAmount = 1;
    requiredWorkers = 1;
    creaturePostEvent(GameEvent::WolfDefeated, *this, false, 0);
}

bool cWolf44::Update(int dt)
{
    if (idleTimer.Update(dt))
        IdleStep();
    // The casts wait for a finished order whose workers are still held, since Cast looks them up
    // in operation.workers. Changing the stage keeps this start from repeating in the next frame.
    if (operation.state == Game::OperationState::FinishedKept && stage == WOLF44_WAITING) {
        stage = WOLF44_CASTING;
        obstacleRunTimer(castTimer, kWolf44FirstCastMs);
        SetAnimation(WOLF44_SLOT_CAST, false);
        obstacleRunTimer(idleTimer, creatureSlotLength(*this, WOLF44_SLOT_CAST));
    }
    if (castTimer.Update(dt))
        Cast();
    // Tested after Cast, so the last cast and the release can fall in the same frame.
    if (operation.state == Game::OperationState::FinishedKept && stage == WOLF44_CAST_DONE)
        ReleaseExorcists();
    // The end event closes the scene that TryStartOperation opened when Ragnar's order started.
    if (stage == WOLF44_WAITS_RAGNAR && operation.state == Game::OperationState::Finished) {
        errandShowDialog(kWolf44Dialog);
        gamePostEvent(GameEvent::ScriptedSceneEnds, [](Game::cEvent& e) { e.param1 = 1; });
        gamePostEvent(GameEvent::Wolf44Step, [](Game::cEvent& e) { e.param1 = 1; });
    }
    return cSubjectObject::Update(dt);
}

bool cWolf44::UpdateAnimation(int dt)
{
    // Only fires that already have a point are advanced, at most kWolf44FireSlots of them.
    for (int i = 0; i < firePoints.Count() && i < kWolf44FireSlots; ++i)
        anims[WOLF44_SLOT_FIRE + i].Update(dt);
    return cSubjectObject::UpdateAnimation(dt);
}

void cWolf44::Draw(const sDrawContext* context)
{
    if (mapContextUsable(context)) {
        // With context x 100, side offset 0, wolf x 400 and a slot delta of -20, the point lies at
        // 480. The effect takes this screen position on each draw and so follows the scrolling.
        const gPoint under{context->x + gameSideOffset() + static_cast<int32_t>(x) +
                               animDeltas[WOLF44_SLOT_UNDER].x,
                           context->y + static_cast<int32_t>(y) + animDeltas[WOLF44_SLOT_UNDER].y};
        anims[WOLF44_SLOT_UNDER].DrawAtInt(under);
        if (effects[0])
            effects[0]->SetPosition(static_cast<float>(under.x), static_cast<float>(under.y));
    }
    cSubjectObject::Draw(context);
    // Checked again because the subject's Draw is called with an unusable context as well.
    if (!mapContextUsable(context))
        return;
    for (int i = 0; i < firePoints.Count() && i < kWolf44FireSlots; ++i) {
        const gPoint& fire = firePoints.At(static_cast<unsigned>(i));
        // Fire points are map positions already, so the wolf's own position is not added. They are
        // drawn after the subject and lie over it.
        anims[WOLF44_SLOT_FIRE + i].DrawAtInt(
            gPoint{fire.x + gameSideOffset() + context->x, fire.y + context->y});
    }
}

bool cWolf44::IsOperable()
{
    return true;
}

bool cWolf44::IsReachable(bool fromHome, bool freeOnly)
{
    return cSubjectObject::IsReachable(fromHome, freeOnly) && obstacleHomeReachesSupports(*this);
}

StartAnswer cWolf44::TryStartOperation(bool byPlayer)
{
    const StartAnswer answer = cSubjectObject::TryStartOperation(byPlayer);
    // A question not coming from the player gets the subject's answer and starts nothing.
    if (answer != StartAnswer::Allowed || !byPlayer)
        return answer;
    if (stage == WOLF44_WAITING) {
        if (!CanAfford(OperationKind::Repair))
            return StartAnswer::Refused;
        PlaySound("Wolf44Click");
        const StartAnswer started = errandOrder(*this, OperationKind::Repair, 2, 1, 2, false);
        if (started == StartAnswer::Started) {
            // Set once the order has started: the team has to remain after the work, because the
            // casts use its workers.
            operation.workersStay = true;
            operation.waitAction = 0;
        }
        return started;
    }
    if (stage == WOLF44_WAITS_RAGNAR) {
        const StartAnswer started = errandOrder(*this, OperationKind::GetResource, 30, 1, 30, true);
        if (started == StartAnswer::Started) {
            // Ragnar's order closes the wolf at once, whereas the Exorcists' order closes it when
            // the last of them arrives.
            Close();
            gamePostEvent(GameEvent::ScriptedSceneStarts, [](Game::cEvent& e) {
                e.param0 = 0;
                e.param1 = 1;
            });
        }
        return started;
    }
    return answer;
}

bool cWolf44::GetOperationCost(Game::cResources*, Game::cResources* cost, Game::cResources*)
{
    // Only the first stage asks for the crew's cost; every later one reports that of Ragnar's
    // order.
    if (stage == WOLF44_WAITING)
        return obstacleCrewCost(*this, cost);
    return GetMissingResources(OperationKind::GetResource, cost, true);
}

void cWolf44::GetHintKeys(const char** title, const char** spend, const char** get)
{
    obstacleCrewHintKeys(*this, title, spend, get);
}

const char* cWolf44::GetHint()
{
    return nullptr;
}

bool cWolf44::OnWorkerArrived(int32_t personId)
{
    if (!cSubjectObject::OnWorkerArrived(personId))
        return false;
    // With 3 supports the first two arrivals pass without effect and the third closes the wolf.
    // For Ragnar the number is 1, so his arrival shows the same light and laugh.
    if (operation.arrivedWorkers == supportsAmount) {
        Close();
        if (gMap)
            gMap->SpawnEffect("Wolf44CastLight", layer + 2, 0, obstacleRoundedPoint(*this));
        PlaySound("Wolf44Laugh");
    }
    return true;
}

bool cWolf44::OnOperationComplete()
{
    cSubjectObject::OnOperationComplete();
    return true;
}

void cWolf44::EditSupportPoint() {}

void cWolf44::EditSupportPoint(int key, gPoint mapPoint)
{
    if (key != kWolf44EditKey)
        return;
    // A map point of x 460 with the wolf at 400 is stored as 60, and GetRagnarPoint adds the 400
    // back. Supports take the offset over only in ReleaseExorcists.
    ragnarX = mapPoint.x - static_cast<int32_t>(x);
    ragnarY = mapPoint.y - static_cast<int32_t>(y);
}

gPoint cWolf44::GetRagnarPoint()
{
    return gPoint{static_cast<int32_t>(x) + ragnarX, static_cast<int32_t>(y) + ragnarY};
}

} // namespace Map
