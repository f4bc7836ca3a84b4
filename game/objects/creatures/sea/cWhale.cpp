// The stranded whale: its nets, its healing and its departure.
#include "game/objects/creatures/sea/cWhale.h"

#include "core/util/Random.h"
#include "game/map/cMap.h"
#include "game/objects/creatures/creatureShared.h"
#include "game/objects/obstacleShared.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/gameEvents.h"

namespace Map {

namespace {

// Takes the whale through three stages: stranded, free and healed. OnEvent counts removed nets and
// frees it, TryStartOperation lets the healing be ordered in the free stage, and
// OnOperationComplete starts the delay before it leaves. Update then chains the timers: the delay
// starts the departure slot and the fade, and the end of the fade hides the whale without removing
// it.
constexpr int32_t kWhaleIdleMinMs = 8000;
constexpr int32_t kWhaleIdleMaxMs = 15000;
constexpr float kWhaleFadeShare = 0.7f;

} // namespace

void cWhale::OnLevelLoaded()
{
    cSeaQuestSubject::OnLevelLoaded();
    SetFlag(OBJECT_CLICKABLE, false);
    obstacleRunTimer(idleTimer, Random::getPeriod(kWhaleIdleMinMs, kWhaleIdleMaxMs, false));
    SetAnimation(1, false);
}

void cWhale::OnEvent(const Game::cEvent& event)
{
    cSeaQuestSubject::OnEvent(event);
    if (event.type != GameEvent::WhaleGridRemoved)
        return;
    --netsLeft;
    // Starting from 3, the count goes 2, 1, 0 and the third removal frees the whale. Further
    // events take it below zero, where the stage test keeps the release from running twice.
    if (netsLeft >= 1 || stage != WHALE_STRANDED)
        return;
    SetFlag(OBJECT_CLICKABLE, true);
    obstaclePostNamedEvent(GameEvent::WhaleStep, *this);
    stage = WHALE_FREE;
    SetAnimation(4, false);
    obstacleRunTimer(castTimer, creatureSlotLength(*this, 4));
}

void cWhale::RegisterInLists(Game::cEventRegistry* registry)
{
    cSeaQuestSubject::RegisterInLists(registry);
    if (registry)
        registry->Subscribe(GameEvent::WhaleGridRemoved, this);
}

bool cWhale::Update(int dt)
{
    // The release slot 4 has played its length, so the free whale settles into slot 2.
    if (castTimer.Update(dt))
        SetAnimation(2, false);
    if (fading && fadeTimer.Update(dt))
        visible = false;
    if (stage == WHALE_STRANDED && idleTimer.Update(dt)) {
        if (currentAnim == 1) {
            SetAnimation(0, false);
            obstacleRunTimer(idleTimer, creatureSlotLength(*this, 0));
            // The value sent is the slot the whale has just taken. The nets pass it straight to
            // SetAnimation, so both must keep the same numbering for slots 0 and 1.
            PostStep(GameEvent::WhaleWentAway, 0);
        } else {
            SetAnimation(1, false);
            obstacleRunTimer(idleTimer,
                             Random::getPeriod(kWhaleIdleMinMs, kWhaleIdleMaxMs, false));
            PostStep(GameEvent::WhaleWentAway, 1);
        }
    }
    if (awayTimer.Update(dt)) {
        PlaySound("WhaleAway");
        creaturePlayOnceHeld(*this, 3);
        fading = true;
        // The fade is shorter than the slot, so the whale is gone before its last frame is held: a
        // slot of 2000 ms gives a fade of 1400 ms.
        obstacleRunTimer(fadeTimer, static_cast<int32_t>(
                                        kWhaleFadeShare * static_cast<float>(
                                                              creatureSlotLength(*this, 3))));
    }
    return cSeaQuestSubject::Update(dt);
}

void cWhale::Draw(const sDrawContext* context)
{
    if (!fading)
        cSeaQuestSubject::Draw(context);
    else if (visible)
        DrawFaded(context, fadeTimer);
}

OperationStatus cWhale::GetOperationStatus()
{
    // Calls the subject directly, passing over the cSeaQuestSubject step that can turn Ready into
    // Impossible.
    return cSubjectObject::GetOperationStatus();
}

bool cWhale::IsOperable()
{
    return stage == WHALE_FREE;
}

StartAnswer cWhale::TryStartOperation(bool byPlayer)
{
    if (stage != WHALE_FREE)
        return StartAnswer::Allowed;
    return cSeaQuestSubject::TryStartOperation(byPlayer);
}

bool cWhale::OnWorkerArrived(int32_t personId)
{
    if (!cSeaQuestSubject::OnWorkerArrived(personId))
        return false;
    if (gMap)
        gMap->SpawnEffect("WhaleHeal", layer + 1, -1, obstacleRoundedPoint(*this));
    PlaySound("WhaleCure");
    return true;
}

bool cWhale::OnOperationComplete()
{
    cSeaQuestSubject::OnOperationComplete();
    // Leaving the free stage makes IsOperable false and stops TryStartOperation from ordering a
    // second healing during the 500 ms delay.
    stage = WHALE_HEALED;
    SetAnimation(0, false);
    obstacleRunTimer(awayTimer, kWhaleAwayDelayMs);
    Close();
    obstaclePostNamedEvent(GameEvent::WhaleRepaired, *this);
    return true;
}

} // namespace Map
