// The doors: the repair opens them.
#include "game/objects/obstacles/cDoors.h"

#include "game/map/mapSubjectHelpers.h"
#include "game/objects/obstacles/barrierShared.h"
#include "game/objects/economyShared.h"
#include "game/objects/obstacleShared.h"
#include "game/rules/gameEvents.h"

namespace Map {

namespace {

// Opens doors as soon as work on them begins, moving doorState from closed through opening to
// open. TryStartOperation hands the order to the shared barrier helper, OnWorkerArrived starts the
// opening slot and its timer, and Update marks the doors open when that timer ends. The end of the
// work is separate: OnOperationComplete posts its event without reading or changing doorState.
constexpr int32_t kDoorsWalkAction = 2;
constexpr int32_t kDoorsWorkAction = 8;
constexpr int kDoorsOpeningSlot = 1;

} // namespace

bool cDoors::LoadFromIni(const char* file, const char* section)
{
    if (!cSubjectObject::LoadFromIni(file, section))
        return false;
    // The sub-type picks the sounds, since the level type is shared with other objects such as the
    // dry tree.
    doorSounds.Load(kBarrierSoundsFile, subType.c_str());
    return true;
}

bool cDoors::UpdateAnimation(int dt)
{
    return cSubjectObject::UpdateAnimation(dt);
}

bool cDoors::Update(int dt)
{
    cSubjectObject::Update(dt);
    // The timer is advanced in every state; only its end during the opening changes the state.
    if (openingTimer.Update(dt) && doorState == DOORS_OPENING)
        doorState = DOORS_OPEN;
    doorSounds.Update(dt);
    return IsRemoved();
}

void cDoors::Draw(const sDrawContext* context)
{
    cSubjectObject::Draw(context);
}

void cDoors::OnLevelLoaded()
{
    SetAnimation(0, false);
    cSubjectObject::OnLevelLoaded();
}

bool cDoors::OnMouseOver(gPoint point)
{
    return doorState == DOORS_CLOSED && cSubjectObject::OnMouseOver(point);
}

bool cDoors::IsOperable()
{
    return doorState == DOORS_CLOSED;
}

bool cDoors::CanBeRepaired()
{
    return IsOperable();
}

bool cDoors::GetOperationCost(Game::cResources*, Game::cResources* cost, Game::cResources*)
{
    return barrierCost(*this, doorState, cost);
}

void cDoors::GetHintKeys(const char** title, const char** spend, const char** get)
{
    barrierHintKeys(title, spend, get);
}

const char* cDoors::GetHint()
{
    return nullptr;
}

const char* cDoors::GetBlockedHint()
{
    return barrierBlockedHint(*this, cSubjectObject::GetBlockedHint());
}

bool cDoors::OnWorkerArrived(int32_t personId)
{
    if (!cSubjectObject::OnWorkerArrived(personId))
        return false;
    economyPostWorkStarted(*this, barrierWorkTime(*this));
    SetAnimation(kDoorsOpeningSlot, false);
    doorState = DOORS_OPENING;
    // The opening lasts one run of the slot, not the work time: with a period of 800 and work of
    // 3000 ms, the doors count as open after about 800 ms while the work goes on.
    obstacleRunTimer(openingTimer, anims[kDoorsOpeningSlot].timer.period);
    doorSounds.Play(0, static_cast<int32_t>(x), 0, 1.0f);
    return true;
}

bool cDoors::OnOperationComplete()
{
    // Ends any hover begun while the doors were closed; OnMouseOver has answered false since the
    // opening started.
    OnMouseOut(gPoint{});
    mapPostObjectEvent(GameEvent::DoorOpened, *this);
    return cSubjectObject::OnOperationComplete();
}

StartAnswer cDoors::TryStartOperation(bool byPlayer)
{
    return barrierTryStart(*this, cSubjectObject::TryStartOperation(byPlayer), byPlayer,
                           kDoorsWalkAction, kDoorsWorkAction);
}

} // namespace Map
