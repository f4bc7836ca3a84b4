// The trap: the catch rule, the freeing clicks and the held worker.
#include "game/objects/bonuses/cSlowDown.h"

#include "core/fx/cSimplePyro.h"
#include "core/util/Random.h"
#include "core/util/gameScreen.h"
#include "engine/config/iniApi.h"
#include "game/map/cMap.h"
#include "game/map/cPerson.h"
#include "game/map/personTables.h"
#include "game/map/mapSubjectHelpers.h"
#include "game/rules/cBalance.h"
#include "game/rules/gameEvents.h"

#include <algorithm>
#include <cmath>

namespace Map {

namespace {

// Catches a passing person at random, holds it and lets it go after enough clicks. TryCatchWorker
// starts the catch, OnClick counts the clicks down, and Update moves the trap on when the catching
// or releasing animation has run its length. The person walks again only when the releasing ends,
// not at the last click. One static flag, raised by a catch, keeps all the traps from catching
// until the timeout of the trap that raised it runs out.
constexpr int32_t kTrapIdleFromMs = 6000;
constexpr int32_t kTrapIdleToMs = 15000;

void trapStartTimer(Core::cTimer& timer, int32_t period)
{
    timer.SetPeriod(period);
    timer.Start(0);
}

} // namespace

bool cSlowDown::catchBlocked = false;

bool cSlowDown::LoadFromIni(const char* file, const char* section)
{
    if (!cSubjectObject::LoadFromIni(file, section))
        return false;
    // No clicks would hold the worker for ever: one at least.
    clicks = std::max(1, iniGetInt(file, section, "click", kTrapDefaultClicks));
    chance = iniGetInt(file, section, "chance", kTrapDefaultChance);
    const char* names[2] = {"WaterGrass", "BubblesCatcher"};
    for (int i = 0; i < 2; ++i) {
        if (effects[i])
            effects[i]->Delete();
        effects[i] = new FxManager::cSimplePyro(names[i]);
        effects[i]->MoveToPixel(static_cast<int32_t>(x) + gameSideOffset(),
                                static_cast<int32_t>(y));
    }
    trapStartTimer(idleTimer, Random::getPeriod(kTrapIdleFromMs, kTrapIdleToMs, false));
    return true;
}

void cSlowDown::OnLevelLoaded()
{
    // The flag is static and outlives the traps, so a catch late in one level would otherwise
    // still block the next.
    catchBlocked = false;
}

void cSlowDown::RunStateTimer()
{
    // Reads the length of the current slot, so SetAnimation has to come before this call.
    trapStartTimer(stateTimer, CurrentPlayer().timer.period);
}

void cSlowDown::TryCatchWorker(cPerson* person)
{
    if (!person || catchBlocked || trapState != TRAP_IDLE)
        return;
    // Drawn before the person's kind and action are checked, so an exempt person uses up a random
    // number too.
    const int32_t r = Random::Draw(false, "[Random - getPeriod ]:%d");
    // A catch needs the scaled draw to round to 0, so a larger chance value makes catches rarer.
    // With 10, a draw of 1638 gives 0.4999 and catches, while 1639 gives 0.5002, rounds to 1 and
    // does not: about one entry in twenty.
    const float scaled = static_cast<float>(chance) * static_cast<float>(r) / 32767.0f;
    if (std::lrintf(scaled) != 0)
        return;
    if (person->action == PersonAction::SuperMove || person->action == PersonAction::RagnarRun ||
        person->kind == mapPersonKindId(PersonKind::Exorcist) ||
        person->kind == mapPersonKindId(PersonKind::Ragnar))
        return;
    // Has to be settled before PoseSlot is used below: a warrior's pose 2 selects slots 8 to 11.
    if (person->kind == mapPersonKindId(PersonKind::Worker))
        pose = person->action == PersonAction::MoveWithBag ? 1 : 0;
    else if (person->kind == mapPersonKindId(PersonKind::Warrior))
        pose = 2;
    person->Hold();
    // Kept as an id, not a pointer, because the person may be gone from the map by the time it is
    // released.
    heldWorkerId = person->id;
    clicksNeeded = clicks;
    trapState = TRAP_CATCHING;
    catchBlocked = true;
    // Counted from the catch, not from the release, so another trap may catch while this one still
    // holds its person.
    trapStartTimer(catchTimeoutTimer, gBalance ? gBalance->catchTimeout : 0);
    SetAnimation(PoseSlot(0), false);
    RunStateTimer();
    mapPostObjectEvent(GameEvent::TrapCaught, *this);
    StartEffect(0);
    StartEffect(1);
    PlaySound("WorkerCatched");
}

bool cSlowDown::OnClick(bool)
{
    // The count is above zero only from a catch to its last click, so clicks on an idle or
    // releasing trap do nothing.
    if (clicksNeeded <= 0)
        return false;
    // With 3 clicks needed, the first two play the struggle and the third releases.
    if (--clicksNeeded > 0) {
        PlaySound("WorkerUncatch");
        SetAnimation(PoseSlot(2), false);
        trapStartTimer(struggleTimer, CurrentPlayer().timer.period);
        return false;
    }
    PlaySound("WorkerUncatched");
    for (FxManager::cSimplePyro* effect : effects)
        if (effect)
            effect->Stop(false);
    trapState = TRAP_RELEASING;
    SetAnimation(PoseSlot(3), false);
    RunStateTimer();
    mapPostObjectEvent(GameEvent::TrapReleased, *this);
    return false;
}

bool cSlowDown::Update(int dt)
{
    // The state is checked because a struggle may still be running when the last click comes; its
    // end must not replace the letting-go animation.
    if (struggleTimer.Update(dt) && trapState == TRAP_HOLDING)
        SetAnimation(PoseSlot(1), false);
    if (stateTimer.Update(dt)) {
        if (trapState == TRAP_CATCHING) {
            trapState = TRAP_HOLDING;
            SetAnimation(PoseSlot(1), false);
        } else if (trapState == TRAP_RELEASING) {
            trapState = TRAP_IDLE;
            cObject* held = gMap ? gMap->FindById(heldWorkerId) : nullptr;
            heldWorkerId = -1;
            // Both a failed lookup and an object that is no person end up null here; the trap is
            // idle again either way.
            if (auto* person = dynamic_cast<cPerson*>(held))
                person->ResumeWalk();
        }
    }
    if (catchTimeoutTimer.Update(dt))
        catchBlocked = false;
    // The expiry only draws the next period, but that draw comes from the same game stream as the
    // catch, so leaving it out would shift later results.
    if (idleTimer.Update(dt))
        trapStartTimer(idleTimer, Random::getPeriod(kTrapIdleFromMs, kTrapIdleToMs, false));
    return cSubjectObject::Update(dt);
}

void cSlowDown::Draw(const sDrawContext* context)
{
    if (trapState != TRAP_IDLE) {
        cSubjectObject::Draw(context);
        return;
    }
    for (FxManager::cSimplePyro* effect : effects)
        if (effect)
            effect->Render();
}

} // namespace Map
