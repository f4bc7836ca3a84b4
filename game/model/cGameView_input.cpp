// The game view's input: presses become player actions, the mouse tracks the object under it,
// and the statistics' restart leaves and starts the level again.
#include "game/model/cGameView.h"

#include "core/util/debugSwitches.h"
#include "core/util/gameScreen.h"
#include "engine/app/appInput.h"
#include "engine/base/strText.h"
#include "engine/ui/uiApi.h"
#include "game/fx/cDarkFog.h"
#include "game/interface/UIInterface.h"
#include "game/interface/UILevelStatistics.h"
#include "game/interface/UIQuestWnd.h"
#include "game/map/cMap.h"
#include "game/map/cObject.h"
#include "game/model/appFlow.h"
#include "game/model/cGameModel.h"
#include "game/model/cProfile.h"
#include "game/model/gameLevel.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/gameEvents.h"

namespace {

// Turns mouse and keyboard input into actions for DoAction. Press, release and move share one
// order: an open quest window takes the input, then a scene leaves it to the tips alone, and only
// after that do tips, interface and map get their turn. Clicks and hovers both find their object
// through PickAt, so they agree on what lies under the pointer. hoveredId keeps the last object
// reported, so that a hover is sent on change and not on every move.
constexpr int kViewButtonLeft = 1;
constexpr int kViewButtonRight = 2;
constexpr int kViewKeyEscape = 27;
constexpr int kViewDarkLevels = 45; // above it objects in darkness cannot be clicked

bool viewQuestShown(const Interface::UIQuestWnd* quest)
{
    return quest && !quest->IsHidden();
}

bool viewAcceptsClicks(const Game::cGameModel* model)
{
    return model && model->clicksAllowed != 0 &&
           (model->state == Game::ModelState::Ready || model->state == Game::ModelState::Playing);
}

} // namespace

namespace Game {

Map::cObject* cGameView::PickAt(int gameX, int gameY, gPoint* mapPoint)
{
    // With a side offset of 100, game x 400 is map x 300; y needs no change.
    const gPoint point{gameX - gameSideOffset(), gameY};
    // Filled before the search, so callers have the point even when null is returned.
    if (mapPoint)
        *mapPoint = point;
    Map::cObject* object = gMap ? gMap->PickObject(point) : nullptr;
    // Level 46 is the first where darkness matters; up to 45 the found object is returned as it
    // is.
    if (!object || !model || model->level <= kViewDarkLevels)
        return object;
    night = Map::mapNightLayer();
    // Darkness is tested at the object's own position, not at the pointer, so a lit part of an
    // object standing in the dark does not make it clickable.
    const gPoint at{static_cast<int32_t>(object->x), static_cast<int32_t>(object->y)};
    return night && night->IsDark(at) ? nullptr : object;
}

void cGameView::StartIdleTimer(bool restart)
{
    idleTimer.SetPeriod(kIdlePeriod);
    // Without restart a running count goes on; a stopped one starts in either case.
    if (restart || idleTimer.IsStopped())
        idleTimer.Restart();
}

void cGameView::SendLevelStart()
{
    cAction start;
    start.kind = ActionKind::LevelStart;
    DoAction(start);
    StartIdleTimer(false);
}

// A tip stands the level still, and with it the scene that plays there: while a scene holds
// the input an open tip still takes it, or nothing could ever close the tip and end the scene.
// With no tip open the tips window takes nothing.
bool cGameView::SceneHoldsInput() const
{
    return !sceneTimer.IsStopped() || sceneState != SceneState::None;
}

int cGameView::OnPress(int code, int point)
{
    if (viewQuestShown(questWnd))
        return questWnd->OnPress(code, point);
    if (SceneHoldsInput()) {
        // The tips' answer is ignored: the press is used up even if no tip wanted it.
        tips.OnPress(code, point);
        return 1;
    }
    // A must-click tip lets the level start, since its object has to be clicked in play; any other
    // tip must be closed first.
    const bool tipAllowsStart = !tips.IsTipShown() || tips.IsMustClickShown();
    // The press that starts the level is not used up and may go on to click an object below.
    if (model && !levelWon && !InterfaceDialogOpen() && tipAllowsStart &&
        model->state != ModelState::Playing)
        SendLevelStart();

    tips.enabled = ::cProfile::Instance()->tipsOn;
    // An open dialog (the pause, a result window) takes the press first, whatever tip shows.
    if (InterfaceDialogOpen())
        return UIWnd::OnPress(code, point);
    // Dialogs are ruled out above, so this is a tip under an input lock or without an interface;
    // the press goes to the child windows.
    if (tips.IsTipShown() && !IsPlayActive())
        return UIWnd::OnPress(code, point);
    if (tips.OnPress(code, point))
        return 1;

    // Comes after the tips, so a tip that takes the key keeps the menu closed.
    if (code == kViewKeyEscape && interfaceWnd) {
        interfaceWnd->OpenGameMenu();
        return 1;
    }
    if (code != kViewButtonLeft && code != kViewButtonRight) {
        if (gameDebugSwitch(DebugSwitch::Game_Chit)) {
            cAction cheat;
            if (dbgTypedWord("levelu"))
                cheat.kind = ActionKind::DebugWin;
            else if (dbgTypedWord("loose"))
                cheat.kind = ActionKind::DebugLose;
            else if (dbgTypedWord("achiev"))
                cheat.kind = ActionKind::DebugAchievement;
            // Kind 0 means that no word matched, and nothing is sent.
            if (cheat.kind != 0)
                DoAction(cheat);
        }
        return 1;
    }
    OnPressButton(code, point, code);
    return 1;
}

// A press of button 1 or 2 outside the tips: the interface's, or a click on the map.
void cGameView::OnPressButton(int code, int point, int button)
{
    const int px = uiPointX(point), py = uiPointY(point);
    // A press on the interface never reaches the map, whatever the interface does with it.
    if (interfaceWnd && interfaceWnd->HitTest(px, py)) {
        UIWnd::OnPress(code, point);
        return;
    }
    if (!viewAcceptsClicks(model) || !gMap)
        return;
    gPoint mapPoint;
    const Map::cObject* object = PickAt(px, py, &mapPoint);
    cAction action;
    action.x = mapPoint.x;
    action.y = mapPoint.y;
    action.flag = button == kViewButtonLeft ? 1 : 0;
    if (object) {
        action.kind = ActionKind::ClickObject;
        action.objectId = object->id;
        if (!tips.IsTipShown()) {
            DoAction(action);
        } else if (tips.IsMustClickShown()) {
            // Returns before MapPressed and the idle restart, so a wrong click does not count as
            // activity. Under any other tip no click is sent, but both still happen.
            if (object->nameId != tips.GetTargetNameId())
                return; // only the tip's object takes a click
            // LevelStart has to reach the model before the click that depends on it.
            if (model->state != ModelState::Playing)
                SendLevelStart();
            DoAction(action);
        }
    } else {
        action.kind = ActionKind::ClickMap;
        DoAction(action);
    }
    gamePostEvent(GameEvent::MapPressed);
    StartIdleTimer(true);
}

int cGameView::OnRelease(int code, int point)
{
    if (viewQuestShown(questWnd))
        return questWnd->OnRelease(code, point);
    if (SceneHoldsInput()) {
        tips.OnRelease(code, point);
        return 1;
    }
    // Unlike a press, the release also goes on to the child windows after the tip.
    if (tips.IsTipShown() && !InterfaceDialogOpen())
        tips.OnRelease(code, point);
    return UIWnd::OnRelease(code, point);
}

int cGameView::OnMouseMove(int buttons, int point)
{
    if (viewQuestShown(questWnd))
        return questWnd->OnMouseMove(buttons, point);
    if (SceneHoldsInput()) {
        tips.OnMouseMove(buttons, point);
        return 0;
    }
    if (tips.IsTipShown() && IsPlayActive())
        tips.OnMouseMove(buttons, point);
    const int px = uiPointX(point), py = uiPointY(point);
    // The interface gets each move first; the hit test then also blocks the map under parts of it
    // that did not answer.
    const bool taken = interfaceWnd && (interfaceWnd->OnMouseMove(buttons, point) != 0 ||
                                        interfaceWnd->HitTest(px, py));
    // Allows hovering before play starts even while clicksAllowed is 0; clicks still need it.
    const bool ready = model && model->state == ModelState::Ready;
    if (taken || !(viewAcceptsClicks(model) || ready))
        return 0;
    gPoint mapPoint;
    const Map::cObject* object = PickAt(px, py, &mapPoint);
    mouseX = mapPoint.x;
    mouseY = mapPoint.y;
    cAction action;
    action.x = mapPoint.x;
    action.y = mapPoint.y;
    if (object) {
        if (object->id == hoveredId)
            return 0;
        // hoveredId is left alone, so the tip's own object stays hovered while the pointer crosses
        // others.
        if (tips.IsMustClickShown() && object->nameId != tips.GetTargetNameId())
            return 0;
        action.kind = ActionKind::HoverObject;
        action.objectId = object->id;
        DoAction(action);
        hoveredId = object->id;
        return 0;
    }
    // Sent once on leaving an object; further moves over empty ground send nothing.
    if (hoveredId != -1) {
        action.kind = ActionKind::HoverNone;
        DoAction(action);
    }
    hoveredId = -1;
    return 0;
}

int cGameView::OnCommand(UIWnd* sender)
{
    // A null sender gets an empty name, matches neither case and goes to the base class.
    const char* name = sender ? sender->GetName() : "";
    if (strCompareNoCase(name, Interface::UILevelStatistics::kRestartChild) == 0) {
        gameRestartLevel();
        return 1;
    }
    if (strCompareNoCase(name, "QuestWnd") == 0) { // closed
        // Undoes the true that ShowQuest reported when the dialog opened.
        if (interfaceWnd)
            interfaceWnd->SetQuestShown(false);
        return 1;
    }
    return UIWnd::OnCommand(sender);
}

} // namespace Game
