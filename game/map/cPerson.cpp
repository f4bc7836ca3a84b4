// The person: what the operation record and the workers controller ask of it.
#include "game/map/cPerson.h"

#include "core/fx/cSimplePyro.h"
#include "core/util/Random.h"
#include "game/map/mapLevel.h"
#include "game/rules/cEventRegistry.h"

namespace Map {

cPerson::cPerson()
{
    closed = true;
    SetHidden(true);
    speed = gWorkerSpeed;
}

cPerson::~cPerson()
{
    if (smallTrail)
        smallTrail->Delete();
    smallTrail = nullptr;
}

bool cPerson::Update(int dt)
{
    UpdateLinkTimers(dt);
    if (state == PersonState::Walking || state == PersonState::WalkingHome)
        UpdateWalk(dt);
    if (releaseTimer.Update(dt) && state == PersonState::Released)
        state = PersonState::Free;
    return cSubjectObject::Update(dt);
}

void cPerson::StartWork(int, int32_t, int workDirection)
{
    state = PersonState::Working;
    if (workDirection != 8)
        direction = workDirection;
    walkSpeedFactor = fastOperations ? 2.0f : 1.0f;
}

void cPerson::ResetAction()
{
    state = PersonState::Free;
    gamePostEvent(GameEvent::PersonArrived, [this](Game::cEvent& e) {
        e.objectId = id;
        e.objectId2 = target;
        e.typeId = kind;
        e.resourceKind = cargo.kind;
        e.amount = cargo.amount;
    });
}

void cPerson::SetAction(int newAction)
{
    action = newAction;
}

void cPerson::GoIdle(int32_t ms, int mode)
{
    state = PersonState::Idle;
    if (mode == 1)
        action = 4;
    else if (mode != 0)
        action = 5;
    else
        action = Random::get(100, false) >= 51 ? 5 : 4;
    SetHidden(false);
    if (ms > 0) {
        idleTimer.SetPeriod(ms);
        idleTimer.Start(0);
    }
    cargo.kind = ResourceKind::None;
}

void cPerson::Release(int32_t ms)
{
    state = PersonState::Released;
    SetAction(1);
    direction = 4;
    releaseTimer.SetPeriod(ms);
    releaseTimer.Start(0);
}

void cPerson::WaitForCoWorkers(bool stand)
{
    walkSpeedFactor = 1.0f;
    state = PersonState::WaitingForCoWorkers;
    SetAction(stand ? 0 : 1);
}

void cPerson::TavernTransform()
{
    state = PersonState::Tavern;
    action = 34;
    SetHidden(false);
    cargo.kind = ResourceKind::None;
}

} // namespace Map
