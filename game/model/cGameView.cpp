// The game view's life, actions, event reactions, scenes and the level's result.
#include "game/model/cGameView.h"

#include "core/ui/uiScreenSwitch.h"
#include "core/ui/uiTree.h"
#include "core/util/dbgLog.h"
#include "core/util/debugSwitches.h"
#include "core/util/gameScreen.h"
#include "core/util/valueLimits.h"
#include "engine/base/strText.h"
#include "engine/config/iniApi.h"
#include "game/interface/UIGameTimeInterface.h"
#include "game/interface/UIAchievementInterface.h"
#include "game/interface/UIInterface.h"
#include "game/interface/UIQuestWnd.h"
#include "game/interface/UITaskInterface.h"
#include "game/fx/cTaskEffect.h"
#include "game/map/cMap.h"
#include "game/map/mapSubjectHelpers.h"
#include "game/map/cObject.h"
#include "game/model/cGameModel.h"
#include "game/model/cProfile.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/gameEvents.h"

// Runs the view's side of a level: it sets up the quest window, reacts to events, stages scripted
// scenes and records the result. Player actions pass through DoAction, which stamps them and hands
// them to the model. A scene moves through sceneState: StartScene sets BarsIn, StepView moves on
// to Running, EndScene sets BarsOut, and StepView returns to None when the bars are gone. Model
// and interface are null until Attach, so the methods test them before use.
Game::cGameView* gGameView = nullptr;

namespace {

constexpr const char* kViewQuestFile = "data/menu/ingameDialogs.ini";
constexpr const char* kViewStatisticsFile = "statistics.ini";
constexpr int kViewTipLevels = 50;
constexpr int kViewSecond = 1000;

} // namespace

namespace Game {

cGameView::cGameView()
{
    questWnd = new Interface::UIQuestWnd();
    questWnd->Load(kViewQuestFile, "Main");
    // A visible quest window takes all presses and stops the rest of StepView, so it has to start
    // hidden.
    questWnd->SetHidden(true);
    UIWnd::AddChild(questWnd);
    idleTimer.SetPeriod(kIdlePeriod);
    // Both base classes have an AddChild, so the call names its base; this one makes the tips
    // receive the view's events.
    cObserver::AddChild(&tips);
}

cGameView::~cGameView()
{
    if (interfaceWnd) {
        interfaceWnd->SetQuestShown(false); // the quest window goes with the view
        uiRemoveChild(this, interfaceWnd);
    }
    if (m_parent)
        uiRemoveChild(m_parent, this);
    uiReviveWindow(this);
    // Cleared only while it still points here, so that another view already stored there is kept.
    if (gGameView == this)
        gGameView = nullptr;
}

// StepView runs the tips and the level only when both pointers are set.
void cGameView::Attach(cGameModel* levelModel, Interface::UIInterface* levelInterface)
{
    m_xs = static_cast<int16_t>(gameScreenWidth());
    m_ys = static_cast<int16_t>(gameScreenHeight());
    model = levelModel;
    interfaceWnd = levelInterface;
    if (interfaceWnd)
        UIWnd::AddChild(interfaceWnd);
}

void cGameView::Load(const char* file, const char* section)
{
    LoadFromIni(file, section, false);
}

// ---- Actions -----------------------------------------------------------------------------------

void cGameView::DoAction(cAction& action)
{
    // Stamped before the model sees the action, so a time set by the caller is overwritten.
    action.time = m_time;
    if (model)
        model->OnAction(action);
    if (gameDebugSwitch(DebugSwitch::Game_Log_On_Playback))
        dbgLogPrintf(0, "[Action]:%d - action %d", action.time, action.kind);
    // Outside a scene a lock action still reaches the model and the log, but inputLock keeps its
    // value.
    const bool sceneOn = !sceneTimer.IsStopped() || sceneState != SceneState::None;
    if (action.kind == ActionKind::InputLock && sceneOn)
        inputLock = action.flag != 0;
}

// Goes through DoAction instead of writing the member, so the model sees the lock like any other
// action.
void cGameView::SetInputLock(bool locked)
{
    cAction action;
    action.kind = ActionKind::InputLock;
    action.flag = locked ? 1 : 0;
    DoAction(action);
}

// Does not cover a shown tip or the quest window; callers test those separately.
bool cGameView::IsPlayActive() const
{
    return interfaceWnd && !interfaceWnd->IsDialogOpen() && !inputLock;
}

bool cGameView::InterfaceDialogOpen() const
{
    return interfaceWnd && interfaceWnd->IsDialogOpen();
}

void cGameView::ShowQuest(int quest)
{
    if (!questWnd)
        return;
    questWnd->ShowDialog(quest);
    // Reads the window's state after ShowDialog, so a dialog that did not appear is reported as
    // not shown.
    if (interfaceWnd)
        interfaceWnd->SetQuestShown(!questWnd->IsHidden());
}

void cGameView::OpenCollectionMenu(int item)
{
    // A request made while a dialog is open is dropped, not kept for later.
    if (!interfaceWnd || interfaceWnd->IsDialogOpen())
        return;
    interfaceWnd->OpenCollectionMenu(item);
}

// ---- Events ------------------------------------------------------------------------------------

void cGameView::OnEvent(const cEvent& event)
{
    cObserver::OnEvent(event); // the tips first
    ::cProfile* profile = ::cProfile::Instance();
    const int level = model ? model->level : 0;
    switch (event.type) {
    case GameEvent::TaskCompleted:
    case GameEvent::TaskProgress:
        FlyToTask(event);
        break;
    case GameEvent::AllTasksCompleted:
        profile->CompleteLevel(level);
        // Blocks a new LevelStart in OnPress and makes StepView finish through OnLevelWon instead
        // of the level menu.
        levelWon = true;
        idleTimer.Stop();
        break;
    case GameEvent::PlayStopped:
        // Does nothing when no scene is on.
        EndScene(0);
        // Levels 1 to 50 map to entries 0 to 49; level 0, used when there is no model, writes
        // nothing.
        if (level >= 1 && level <= kViewTipLevels)
            profile->tips.At(static_cast<unsigned>(level - 1)) = 1;
        break;
    case GameEvent::ShowQuestDialog:
        ShowQuest(event.param0);
        break;
    case GameEvent::TipClosed:
        // Only the profile changes here; OnPress copies the setting to the tips at a later press.
        if (event.param1)
            profile->tipsOn = false;
        break;
    case GameEvent::InputLock:
        SetInputLock(event.param0 != 0);
        break;
    case GameEvent::ScriptedSceneStarts:
        StartScene(event.param0, event.param1 != 0);
        break;
    case GameEvent::ScriptedSceneEnds:
        EndScene(event.param0);
        break;
    case GameEvent::CollectionItemFound:
        collectionTimer.SetPeriod(kCollectionDelay);
        // A second find within the delay starts it afresh and replaces the item, so one menu
        // opens, with the later item.
        collectionTimer.Restart();
        collectionItem = event.param0;
        break;
    default:
        break;
    }
}

void cGameView::FlyToTask(const cEvent& event)
{
    auto* tasks = interfaceWnd ? dynamic_cast<Interface::UITaskInterface*>(
                                     interfaceWnd->FindChild(Interface::UIInterface::kTaskPanel))
                               : nullptr;
    gPointF target;
    // Without a visible row for the task there is no target, so no flare starts.
    if (!tasks || !tasks->GetTaskRowPosition(event.param0, &target, nullptr, nullptr))
        return;
    // Map x becomes screen x by adding the side offset that PickAt subtracts; y is the same in
    // both.
    const gPointF from{static_cast<float>(event.x + gameSideOffset()), static_cast<float>(event.y)};
    FxManager::LaunchTaskFlare(from, target);
}

// ---- Scenes ------------------------------------------------------------------------------------

void cGameView::StartScene(int32_t duration, bool untimed)
{
    // A start during BarsIn or Running is ignored, its duration included; during BarsOut it brings
    // the bars back in.
    if (sceneState != SceneState::None && sceneState != SceneState::BarsOut)
        return;
    gamePostEvent(GameEvent::SceneStarted);
    // Draw keeps reading this timer while the state is Running, so the value must stay at its end
    // for the bars to keep full height.
    barsTimer.flags = Core::TIMER_KEEP_END;
    barsTimer.SetPeriod(kBarsPeriod);
    barsTimer.Restart();
    sceneState = SceneState::BarsIn;
    // An untimed scene starts no timer and lasts until an event calls EndScene.
    if (!untimed) {
        sceneTimer.SetPeriod(duration);
        sceneTimer.Restart();
    }
    mapEndHovers();
    if (model)
        model->sceneRunning = true;
    // The bars cover the top and bottom bands and the time bar slides out; the panels that
    // would stand between the bars hide (the task list until the bars go out, the achievement
    // panel until they have gone).
    if (interfaceWnd)
        for (const char* name :
             {Interface::UIAchievementInterface::kName, Interface::UIInterface::kTaskPanel})
            if (UIWnd* panel = interfaceWnd->FindChild(name))
                panel->SetHidden(true);
    if (Interface::UIGameTimeInterface* timeBar = TimeBar())
        timeBar->SlideOut();
}

// The bars go out counting down from full height.
void cGameView::EndScene(int32_t duration)
{
    if (sceneState == SceneState::None)
        return;
    // Only postpones the end: when the timer runs out, StepView calls EndScene(0), which takes the
    // path below.
    if (duration > 0) {
        sceneTimer.SetPeriod(duration);
        sceneTimer.Restart();
        return;
    }
    sceneTimer.Stop();
    // The scene still holds input until StepView sets None, after the 500 ms of the bars.
    sceneState = SceneState::BarsOut;
    // The value falls from 500 to 0, and Draw scales it to the bar height: 125 left gives 25 of
    // 100 pixels.
    barsTimer.flags = Core::TIMER_COUNTDOWN | Core::TIMER_KEEP_END;
    barsTimer.SetPeriod(kBarsPeriod);
    barsTimer.Restart();
    // Cleared as the bars begin to leave, earlier than sceneScale, which waits for SceneOver.
    if (model)
        model->sceneRunning = false;
    if (Interface::UIGameTimeInterface* timeBar = TimeBar())
        timeBar->SlideIn();
    // The bars uncover the bottom band as they go, the task list with it.
    if (interfaceWnd)
        if (UIWnd* tasks = interfaceWnd->FindChild(Interface::UIInterface::kTaskPanel))
            tasks->SetHidden(false);
}

Interface::UIGameTimeInterface* cGameView::TimeBar() const
{
    return interfaceWnd ? dynamic_cast<Interface::UIGameTimeInterface*>(
                              interfaceWnd->FindChild(Interface::UIInterface::kTimePanel))
                        : nullptr;
}

// ---- Result ------------------------------------------------------------------------------------

void cGameView::ShowResult()
{
    if (!model)
        return;
    cLevelResult& result = model->result;
    // Added in 64 bits before limiting: 2,000,000,000 plus 200,000,000 would already overflow a
    // 32-bit sum.
    result.total = Core::LimitInt32(int64_t{result.resourceScore} + result.medalScore +
                                    result.levelScore);
    ::cProfile* profile = ::cProfile::Instance();
    const unsigned mode = static_cast<unsigned>(profile->mode);
    // Needs a level of at least 1; level 0 would wrap to a huge unsigned index.
    const unsigned index = static_cast<unsigned>(model->level - 1);
    if (result.won) {
        profile->sl.At(mode).At(index) = result.total;
        // Whole seconds, the rest dropped: 95500 is stored as 95.
        profile->t.At(mode).At(index) = result.elapsed / kViewSecond;
        profile->SetLevelStars(model->level, result.stars);
    }
    // Read after the writes above, so that the total includes this win.
    result.profileTotal = profile->GetTotalScore();
    if (interfaceWnd) {
        if (result.won)
            interfaceWnd->ShowStatistics(model->level, profile->levelMax.At(mode) - 1,
                                         profile->name.c_str(), &result, profile);
        else
            interfaceWnd->ShowLoseScreen(profile->name.c_str());
    }
    // StepView leaves the level at the first step that finds this set and no dialog open, then
    // clears it so that the request is made once.
    resultShown = true;
    if (!result.won || !gameDebugSwitch(DebugSwitch::Game_Write_Statistics))
        return;
    char key[32];
    strPrintf(key, sizeof(key), "%dStars", model->level);
    iniSetInt(kViewStatisticsFile, "Main", key, result.stars, false);
    strPrintf(key, sizeof(key), "%dscores", model->level);
    // For level 7 the keys are 7Stars and 7scores; the second holds the profile's total, not the
    // level's own score.
    iniSetInt(kViewStatisticsFile, "Main", key, result.profileTotal, false);
    iniSave(kViewStatisticsFile);
}

} // namespace Game

void gameSetLevelTip(int level)
{
    Game::cGameView* const view = gGameView;
    if (!view)
        return;
    ::cProfile* profile = ::cProfile::Instance();
    if (!profile->tipsOn) {
        // OnPress sets this again from the profile, so switching tips back on takes effect there.
        view->tips.enabled = false;
        return;
    }
    // The flag is set when play stops, so a level left before that counts as unseen. The level
    // must be at least 1.
    const bool seen = profile->tips.At(static_cast<unsigned>(level - 1)) != 0;
    if (gameDebugSwitch(DebugSwitch::Game_Tips_Always) || (level < kViewTipLevels && !seen))
        view->tips.level = level;
}
