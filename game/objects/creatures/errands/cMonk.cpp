// A monk: the idle cycle, his errand and the joy at the level's end.
#include "game/objects/creatures/errands/cMonk.h"

#include "core/util/Random.h"
#include "game/map/cObject.h"
#include "game/objects/creatures/creatureShared.h"
#include "game/objects/creatures/errands/errandShared.h"
#include "game/objects/obstacleShared.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/gameEvents.h"

namespace Map {

namespace {

// Runs a monk tick by tick: Update turns a finished errand into an event and a dialog, then steps
// the idle animation cycle. An errand goes from TryStartOperation through OnWorkerArrived, which
// closes him, to OnOperationComplete; the cost query has to name the same operation kind as the
// start. The happy flag, set by the level's completion event, ends the idle cycle, and no method
// here clears it.
constexpr const char* kMonkHappySound = "MonksHappy";
constexpr const char* kMonksSentAway[] = {"Monk21", "Monk31"};

} // namespace

cMonk::cMonk()
{
    idleTimer.Stop();
    SetFlag(OBJECT_CLICKABLE, true);
}

void cMonk::RegisterInLists(Game::cEventRegistry* registry)
{
    cSubjectObject::RegisterInLists(registry);
    if (registry)
        registry->Subscribe(GameEvent::AllTasksCompleted, this);
}

void cMonk::OnEvent(const Game::cEvent& event)
{
    cSubjectObject::OnEvent(event);
    if (event.type != GameEvent::AllTasksCompleted)
        return;
    PlaySound(kMonkHappySound);
    happy = true;
    SetAnimation(MONK_SLOT_HAPPY, false);
    for (const char* monk : kMonksSentAway) {
        const int32_t monkId = mapNameId(monk);
        // The lambda holds monkId by reference, so it can be used only during this pass of the
        // loop.
        gamePostEvent(GameEvent::QuestAddressesSubjects,
                      [&](Game::cEvent& e) { e.nameId = monkId; });
    }
}

void cMonk::OnLevelLoaded()
{
    errandLink(*this, &idleTimer);
}

bool cMonk::Update(int dt)
{
    // This tests a state, not a change: each Update that finds the record Finished posts and shows
    // the dialog, so a single dialog needs the state to last one tick.
    if (operation.state == Game::OperationState::Finished) {
        gamePostEvent(GameEvent::MonksTalked);
        errandShowDialog(kMonkDialog);
    }
    // The happy test comes first, so once he rejoices the timer is not even advanced and no idle
    // slot replaces slot 3.
    if (!happy && idleTimer.Update(dt)) {
        if (currentAnim != MONK_SLOT_IDLE) {
            SetAnimation(MONK_SLOT_IDLE, false);
            obstacleRunTimer(idleTimer, Random::getPeriod(kMonkIdleMinMs, kMonkIdleMaxMs, false));
        } else {
            // A draw of 1 gives slot 2, any other gives slot 1. The timer then takes that slot's
            // length, so its next firing returns him to idle as the gesture ends.
            const int slot = Random::get(2, false) == 1 ? 2 : 1;
            SetAnimation(slot, false);
            obstacleRunTimer(idleTimer, creatureSlotLength(*this, slot));
        }
    }
    return cSubjectObject::Update(dt);
}

bool cMonk::UpdateAfterLevelEnd(int dt)
{
    UpdateAnimation(dt);
    const bool answer = Update(dt);
    UpdateAnimation(dt);
    return answer;
}

bool cMonk::IsOperable()
{
    return true;
}

void cMonk::GetChildScriptIni(char* out, int size)
{
    errandChildScript(kErrandChildScript, out, size);
}

void cMonk::SaveToIni(const char* file)
{
    cSubjectObject::SaveToIni(file);
    errandSaveChildScript(*this, file, kErrandChildScript);
}

StartAnswer cMonk::TryStartOperation(bool byPlayer)
{
    return errandStart(*this, byPlayer, OperationKind::Repair, 30, 1, 30, true);
}

bool cMonk::GetOperationCost(Game::cResources*, Game::cResources* cost, Game::cResources*)
{
    return GetMissingResources(OperationKind::Repair, cost, true);
}

bool cMonk::OnWorkerArrived(int32_t personId)
{
    // A refused arrival returns before Close, so he stays open for the right worker.
    if (!cSubjectObject::OnWorkerArrived(personId))
        return false;
    Close();
    return true;
}

bool cMonk::OnOperationComplete()
{
    errandPostCompleted(*this, true);
    return cSubjectObject::OnOperationComplete();
}

bool cMonk::IsFirstErrand()
{
    return false;
}

} // namespace Map
