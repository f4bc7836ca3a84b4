// Rollo of level 4: the walk to the ship on the horn's call, the push and the launch.
#include "game/objects/creatures/scenes/cRollo4.h"

#include "game/map/cMap.h"
#include "game/objects/creatures/creatureShared.h"
#include "game/objects/creatures/errands/errandShared.h"
#include "game/objects/creatures/scenes/sceneShared.h"
#include "game/objects/obstacleShared.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/gameEvents.h"

namespace Map {

namespace {
constexpr int kRollo4PathMode = 1;
constexpr const char* kRollo4PushSound = "RolloPushShip";
} // namespace

// The timer is left stopped because no stage before the push uses it; OnArrived starts it.
cRollo4::cRollo4()
{
    SetFlag(OBJECT_CLICKABLE, false);
    stageTimer.Stop();
}

void cRollo4::RegisterInLists(Game::cEventRegistry* registry)
{
    cSubjectObject::RegisterInLists(registry);
    if (!registry)
        return;
    for (int type : {GameEvent::RagnarHornBlown, GameEvent::AllTasksCompleted})
        registry->Subscribe(type, this);
}

void cRollo4::OnEvent(const Game::cEvent& event)
{
    cSubjectObject::OnEvent(event);
    if (event.type == GameEvent::RagnarHornBlown)
        WalkToShip();
    else if (event.type == GameEvent::AllTasksCompleted)
        SetAnimation(ROLLO_SLOT_WON, false);
}

// Whether a path exists is settled first, since two later steps depend on it. The scene's start is
// posted in both cases. Without a path its end follows at once, so that listeners are not left
// inside a scene that cannot go on, and the stage stays as it was.
void cRollo4::WalkToShip()
{
    cPath path;
    const bool walks = scenePathTo(&path, *this, sceneFind(kRollo4ShipName), kRollo4PathMode);
    if (walks)
        StartWalk(path);
    scenePostStart();
    if (!walks)
        scenePostEnd();
}

bool cRollo4::UpdateAfterLevelEnd(int dt)
{
    return sceneUpdateAfterLevelEnd(*this, dt);
}

void cRollo4::OnLevelLoaded()
{
    cSubjectObject::OnLevelLoaded();
    // The stage number doubles as the slot number here: ROLLO4_HIDDEN is 0 and so is
    // ROLLO_SLOT_IDLE. Renumbering either enum changes what is shown after loading.
    SetAnimation(stage, false);
}

bool cRollo4::Update(int dt)
{
    // The timer stands left of the && so that it advances in every stage, while its end counts
    // only during the push. Moving on to ROLLO4_DONE keeps the event to one per push.
    if (stageTimer.Update(dt) && stage == ROLLO4_PUSHING) {
        gamePostEvent(GameEvent::ShipDown, [](Game::cEvent& e) { e.param1 = 1; });
        stage = ROLLO4_DONE;
    }
    // The walk is stepped after the timer check, so a push begun by OnArrived in this frame loses
    // none of its time to the current dt. Walker.Step comes last in the condition and is not
    // called once he is removed or has stopped walking.
    if (stage == ROLLO4_WALKING && !IsRemoved() && walker.Step(*this, dt) == WalkerStep::Ended)
        OnArrived();
    return cSubjectObject::Update(dt);
}

void cRollo4::OnArrived()
{
    PlaySound(kRollo4PushSound);
    stage = ROLLO4_PUSHING;
    creaturePlayOnceHeld(*this, ROLLO_SLOT_ACT);
    // The timer gets the length of the slot just started, which ties the launch in Update to the
    // end of the push animation.
    obstacleRunTimer(stageTimer, creatureSlotLength(*this, ROLLO_SLOT_ACT));
}

void cRollo4::Draw(const sDrawContext* context)
{
    if (stage != ROLLO4_HIDDEN)
        cSubjectObject::Draw(context);
}

void cRollo4::GetChildScriptIni(char* out, int size)
{
    errandChildScript(kSceneChildScript, out, size);
}

void cRollo4::SaveToIni(const char* file)
{
    cSubjectObject::SaveToIni(file);
    errandSaveChildScript(*this, file, kSceneChildScript);
}

bool cRollo4::WantsWorkerFromHome()
{
    return operationKind == OperationKind::Repair;
}

bool cRollo4::IsOperable()
{
    return true;
}

bool cRollo4::GetOperationCost(Game::cResources*, Game::cResources* cost, Game::cResources*)
{
    return GetMissingResources(operationKind, cost, true);
}

void cRollo4::GetHintKeys(const char** title, const char** spend, const char** get)
{
    sceneSpendKey(*this, operationKind, false, title, spend, get);
}

const char* cRollo4::GetHint()
{
    return operationKind == OperationKind::GetResource ? "#ROLLO_HINT1" : nullptr;
}

StartAnswer cRollo4::TryStartOperation(bool byPlayer)
{
    return sceneRolloOrder(*this, byPlayer, operationKind);
}

bool cRollo4::OnOperationComplete()
{
    cSubjectObject::OnOperationComplete();
    // The same object serves two orders in turn. Changing the kind also changes the answers of
    // WantsWorkerFromHome, GetHint and the cost, and clearing closed opens him for the second
    // order. After OperationKind::Repair this block is skipped.
    if (operationKind == OperationKind::GetResource) {
        errandShowDialog(kRollo4QuestDialog);
        operationKind = OperationKind::Repair;
        closed = false;
    }
    return true;
}

void cRollo4::StartWalk(const cPath& path)
{
    stage = ROLLO4_WALKING;
    sceneStartWalk(*this, walker, path, ROLLO_SLOT_IDLE_ALT);
}

} // namespace Map
