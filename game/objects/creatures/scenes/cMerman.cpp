// The merman: freed by the Workers, met by Rollo.
#include "game/objects/creatures/scenes/cMerman.h"

#include "game/map/cPathFinder.h"
#include "game/model/cProfile.h"
#include "game/objects/creatures/creatureShared.h"
#include "game/objects/creatures/errands/errandShared.h"
#include "game/objects/creatures/scenes/sceneShared.h"
#include "game/rules/gameEvents.h"

namespace Map {

// Keeps a merman who is either captive or free, with the state number doubling as his animation
// slot. On level 29 the constructor frees him before anything is loaded; elsewhere a paid Repair
// order goes from TryStartOperation through OnWorkerArrived to OnOperationComplete, which frees
// him and posts MermanStep. Rollo's walk ends in mermanMeet, which finds him by name and marks him
// removed.
bool mermanFreeLevel()
{
    return cProfile::Instance()->GetCurrentLevel() == kMermanFreeLevel;
}

bool mermanMeet()
{
    auto* merman = dynamic_cast<cMerman*>(sceneFind(kMermanName));
    // The cast gives null both for no object and for an object of another type, so either case
    // answers false and changes nothing.
    if (!merman)
        return false;
    merman->MeetRollo();
    merman->SetFlag(OBJECT_REMOVED, true);
    return true;
}

cMerman::cMerman()
{
    if (mermanFreeLevel())
        state = MERMAN_FREE;
}

bool cMerman::LoadFromIni(const char* file, const char* section)
{
    if (!cSubjectObject::LoadFromIni(file, section))
        return false;
    // This must follow the constructor's level check: on level 29 the state is already 1 here, so
    // slot 1 is shown instead of slot 0.
    SetAnimation(state, false);
    return true;
}

void cMerman::OnLevelLoaded()
{
    cSubjectObject::OnLevelLoaded();
    if (state == MERMAN_FREE && mermanFreeLevel() && gPathFinder)
        gPathFinder->AddWatchedBuilding(id);
}

void cMerman::GetChildScriptIni(char* out, int size)
{
    errandChildScript(kSceneChildScript, out, size);
}

void cMerman::SaveToIni(const char* file)
{
    cSubjectObject::SaveToIni(file);
    errandSaveChildScript(*this, file, kSceneChildScript);
}

bool cMerman::IsOperable()
{
    return state == MERMAN_CAPTIVE;
}

bool cMerman::GetOperationCost(Game::cResources*, Game::cResources* cost, Game::cResources*)
{
    // When he is free the test stops at its left side, so the answer is true and cost is left as
    // the caller passed it.
    return state == MERMAN_FREE || GetMissingResources(OperationKind::Repair, cost, true);
}

void cMerman::GetHintKeys(const char** title, const char** spend, const char** get)
{
    sceneSpendKey(*this, OperationKind::Repair, true, title, spend, get);
}

const char* cMerman::GetHint()
{
    return state == MERMAN_FREE ? "#MERMAN_HINT" : nullptr;
}

bool cMerman::OnWorkerArrived(int32_t personId)
{
    if (!cSubjectObject::OnWorkerArrived(personId))
        return false;
    if (!mermanFreeLevel())
        errandShowDialog(kMermanQuestDialog);
    return true;
}

bool cMerman::OnOperationComplete()
{
    cSubjectObject::OnOperationComplete();
    state = MERMAN_FREE;
    creaturePostEvent(GameEvent::MermanStep, *this, false, 1);
    return true;
}

StartAnswer cMerman::TryStartOperation(bool byPlayer)
{
    // Answering here places no second order, so OnOperationComplete cannot post MermanStep again
    // by this route.
    if (state == MERMAN_FREE)
        return StartAnswer::Allowed;
    return creatureTryStartOrder(*this, byPlayer, OperationKind::Repair, 2, 1, 2);
}

void cMerman::MeetRollo() {}

} // namespace Map
