// The girl in a red hood of level 16: her two errands.
#include "game/objects/creatures/errands/cRedhood16.h"

#include "game/objects/creatures/errands/errandShared.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/gameEvents.h"

namespace Map {

// Leads her through two errands in turn, with phase choosing the operation kind, the start numbers
// and the ending. Completion is posted for both, but the step to the next phase is made in Update
// when it finds the record Finished.
cRedhood16::cRedhood16()
{
    SetFlag(OBJECT_CLICKABLE, true);
}

// Start and cost both ask here, so the price shown always belongs to the errand that would start.
int cRedhood16::ErrandKind() const
{
    return phase == 0 ? OperationKind::GetResource : OperationKind::Repair;
}

void cRedhood16::OnLevelLoaded()
{
    errandLink(*this, nullptr);
}

bool cRedhood16::Update(int dt)
{
    if (operation.state == Game::OperationState::Finished) {
        if (phase == 1) {
            gamePostEvent(GameEvent::RedhoodStep);
            errandShowDialog(kRedhood16Dialog);
            // Slots advance relative to the current one: if she begins at slot 0, the first ending
            // shows 1 and the second 2.
            SetAnimation(currentAnim + 1, false);
            Close();
        } else {
            SetAnimation(currentAnim + 1, false);
            SetFlag(OBJECT_CLICKABLE, true);
            workerKindId = mapNameId(kRedhood16SecondWorker);
            // Reopens her for the second errand, along with the clickable flag and the new worker
            // kind. Were the record still Finished at the next tick, phase 1 would end at once.
            closed = false;
            phase = 1;
            PlaySound("GiantFoodWork");
        }
    }
    return cSubjectObject::Update(dt);
}

bool cRedhood16::IsOperable()
{
    return true;
}

void cRedhood16::GetChildScriptIni(char* out, int size)
{
    errandChildScript(kErrandChildScript, out, size);
}

void cRedhood16::SaveToIni(const char* file)
{
    cSubjectObject::SaveToIni(file);
    errandSaveChildScript(*this, file, kErrandChildScript);
}

StartAnswer cRedhood16::TryStartOperation(bool byPlayer)
{
    if (phase == 0)
        return errandStart(*this, byPlayer, ErrandKind(), 2, 16, 2, true);
    return errandStart(*this, byPlayer, ErrandKind(), 30, 28, 30, false);
}

bool cRedhood16::GetOperationCost(Game::cResources*, Game::cResources* cost, Game::cResources*)
{
    return GetMissingResources(ErrandKind(), cost, true);
}

bool cRedhood16::OnOperationComplete()
{
    errandPostCompleted(*this, false);
    return cSubjectObject::OnOperationComplete();
}

bool cRedhood16::IsFirstErrand()
{
    return phase == 0;
}

} // namespace Map
