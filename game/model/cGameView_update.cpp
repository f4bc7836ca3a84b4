// The game view's step and drawing: the quest window, the scene and bar timers, the level's
// end, the tips, the model, the hovers ended while play is held; then the map, the effects, the
// children and the letterbox bars.
#include "game/model/cGameView.h"

#include "core/util/debugSwitches.h"
#include "core/util/gameScreen.h"
#include "engine/graphics/grDraw.h"
#include "game/fx/cFireWorks.h"
#include "game/fx/cTaskEffect.h"
#include "game/interface/UIInterface.h"
#include "game/interface/UIQuestWnd.h"
#include "game/map/cMap.h"
#include "game/map/cObject.h"
#include "game/map/cPathFinder.h"
#include "game/map/mapSubjectHelpers.h"
#include "game/map/cSubjectObject.h"
#include "game/model/appFlow.h"
#include "game/model/cGameModel.h"
#include "game/model/cWorkersController.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/gameEvents.h"

namespace {

constexpr uint32_t kViewBarColour = 0xFF000000u;

bool viewShowsBook(const Interface::UIInterface* ui)
{
    return ui && const_cast<Interface::UIInterface*>(ui)->FindChild("Book") != nullptr;
}

} // namespace

namespace Game {

int cGameView::Update(int ms)
{
    EndHeldHovers(); // held since the last step (a press opened the pause menu)
    const int answer = StepView(ms);
    EndHeldHovers(); // held during this step (a quest, a tip, the result, the collection menu)
    return answer;
}

int cGameView::StepView(int ms)
{
    if (questWnd && !questWnd->IsHidden())
        return questWnd->Update(ms);

    if (sceneTimer.Update(ms)) {
        if (model && model->state != ModelState::Playing && gWorkersController) {
            if (gWorkersController->roster.Count() == 0)
                gWorkersController->AddWorker(true);
            if (interfaceWnd && gWorkersController->CountFreeWorkers(0, false) > 0)
                interfaceWnd->SetMessageVisible(true);
            PlayLevelMusic();
        }
        EndScene(0);
    }
    if (sceneState != SceneState::None && barsTimer.Update(ms)) {
        if (sceneState == SceneState::BarsIn) {
            sceneState = SceneState::Running;
        } else if (sceneState == SceneState::BarsOut) {
            sceneState = SceneState::None;
            gamePostEvent(GameEvent::SceneOver);
            if (interfaceWnd)
                interfaceWnd->ShowAchievementPanel();
        }
    }
    if (collectionTimer.Update(ms))
        OpenCollectionMenu(collectionItem);

    if (model && interfaceWnd) {
        tips.Update(ms);
        if (resultShown && !InterfaceDialogOpen()) {
            // The flow runs the leave after this step; the request is made once.
            resultShown = false;
            if (model->state == ModelState::Finished && !levelWon) {
                LeaveLevel();
                OpenLevelMenu();
            } else {
                OnLevelWon(model->level);
            }
            return 0;
        }
        // A paused interface (game menu, collection menu) stands the level still.
        if ((IsPlayActive() || InterfaceDialogOpen()) && !interfaceWnd->paused)
            UpdateLevel(ms);
    }
    return UIWnd::Update(ms);
}

// The tips' own check, then the level: all of it with no tip shown, only the target's
// highlight under a must-click tip, nothing under any other tip.
void cGameView::UpdateLevel(int ms)
{
    tips.CheckLadderTip();
    if (tips.IsMustClickShown()) {
        UpdateTipTarget(ms);
        return;
    }
    if (tips.IsTipShown())
        return;
    if (idleTimer.Update(ms))
        gamePostEvent(GameEvent::ViewIdle);
    const int answer = model->Update(ms);
    if (answer == 1 && interfaceWnd)
        interfaceWnd->ShowLevelUp();
    else if (answer == 2)
        ShowResult();
}

void cGameView::EndHovers()
{
    mapEndHovers();
    hoveredId = -1;
}

void cGameView::EndHeldHovers()
{
    const bool held = (questWnd && !questWnd->IsHidden()) || InterfaceDialogOpen() ||
                      (tips.IsTipShown() && !tips.IsMustClickShown());
    if (held && !hoversHeld)
        EndHovers();
    hoversHeld = held;
    if (!tips.IsMustClickShown() || hoveredId == -1)
        return;
    const Map::cObject* hovered = gMap ? gMap->FindById(hoveredId) : nullptr;
    if (!hovered || hovered->nameId != tips.GetTargetNameId())
        EndHovers();
}

void cGameView::UpdateTipTarget(int ms)
{
    Map::cObject* target = tipFindObject(tips.GetTargetNameId());
    if (!target)
        return;
    if (Map::cObject* hint = target->FindChildByName(target->GetHintChildName()))
        hint->Update(ms);
    if (Map::cObject* marker = target->FindChildByName(Map::cSubjectObject::kFocusMarkerChild))
        marker->Update(ms);
}

int cGameView::Draw()
{
    if (!viewShowsBook(interfaceWnd)) {
        if (model && gMap)
            gMap->Draw();
        if (gPathFinder && gameDebugSwitch(DebugSwitch::Game_Map_Show_Path_Find_Grid))
            gPathFinder->DrawGrid(0, gPoint{mouseX, mouseY});
        if (gameDebugSwitch(DebugSwitch::Game_Hide_Interface))
            return 0;
        if (FxManager::gFireWorks)
            FxManager::gFireWorks->Render();
        tips.Draw();
    }
    const bool questShown = questWnd && !questWnd->IsHidden();
    if (questShown)
        questWnd->SetHidden(true);
    UIWnd::Draw();
    if (interfaceWnd && !interfaceWnd->IsDialogOpen() && !viewShowsBook(interfaceWnd))
        FxManager::RenderTaskEffects();
    if (gPathFinder && gameDebugSwitch(DebugSwitch::Game_Map_Show_Path_Cache))
        gPathFinder->DrawStats();
    if (sceneState != SceneState::None) {
        const float fraction = barsTimer.period == 0 ? 0.0f
                                                     : static_cast<float>(barsTimer.value) /
                                                           static_cast<float>(barsTimer.period);
        const int height = static_cast<int>(fraction * static_cast<float>(kBarsHeight));
        const int width = gameScreenWidth(), bottom = gameScreenHeight();
        grFillRect(0, 0, width, height, kViewBarColour);
        grFillRect(0, bottom - height, width, bottom, kViewBarColour);
    }
    if (questShown) {
        questWnd->SetHidden(false);
        questWnd->Draw();
    }
    return 0;
}

} // namespace Game
