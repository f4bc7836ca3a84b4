// Game::cGameView: the window of a running level, reached through gGameView (null outside a
// level). It sits on the root window while the level runs, hosts the in-level interface as a
// child (without owning it: the interface lives for the whole run), owns the tips and the quest
// window, turns mouse and keyboard input into player actions for the model, tracks the object
// under the mouse, runs the letterbox bars of scripted scenes, shows the level's result and
// decides when the level is left. Its observer part passes every event to the tips first.
//
// Files: cGameView.cpp (life, events, scenes, result), cGameView_input.cpp (press, release,
// move, commands), cGameView_update.cpp (update and drawing). Game-loop thread only.
#pragma once

#include "core/util/cTimer.h"
#include "engine/base/gPoint.h"
#include "engine/ui/UIWnd.h"
#include "game/model/cTips.h"
#include "game/rules/cObserver.h"

#include <cstdint>

namespace Interface {
class UIGameTimeInterface;
class UIInterface;
class UIQuestWnd;
} // namespace Interface
namespace Map {
class cObject;
class cDarkFog;
} // namespace Map

namespace Game {

class cGameModel;
struct cAction;

// Scene states.
namespace SceneState {
enum : int32_t { None = 0, BarsIn = 1, Running = 2, BarsOut = 3 };
}

class cGameView : public UIWnd, public cObserver {
public:
    // ms without a press before GameEvent::ViewIdle
    static constexpr int32_t kIdlePeriod = 30000;
    static constexpr int32_t kBarsPeriod = 500;       // ms the letterbox bars take
    static constexpr int32_t kBarsHeight = 100;       // pixels of each bar when in
    static constexpr int32_t kCollectionDelay = 1000; // ms before the collection menu opens

    // The quest window made from "data/menu/ingameDialogs.ini" [Main], hidden, as child.
    cGameView();
    // Unlinks the interface (which outlives the level) before the children are deleted, and
    // takes the view off its parent and the retired windows.
    ~cGameView() override;

    // The game screen's size, the interface as child (when there is one) and the model.
    void Attach(cGameModel* levelModel, Interface::UIInterface* levelInterface);

    // ---- UIWnd operations ----------------------------------------------------------------------
    void Load(const char* file, const char* section) override; // LoadFromIni
    int OnPress(int code, int point) override;
    int OnRelease(int code, int point) override;
    int OnMouseMove(int buttons, int point) override;
    int OnCommand(UIWnd* sender) override;
    int Update(int ms) override;
    int Draw() override;

    // ---- Observer part -------------------------------------------------------------------------
    void OnEvent(const cEvent& event) override; // the tips first, then the view's reactions

    // ---- Operations ----------------------------------------------------------------------------
    // Stamped with the view's clock and passed to the model; logged under Game_Log_On_Playback;
    // a kind-11 action during a scene sets the input lock to its flag.
    void DoAction(cAction& action);
    void SetInputLock(bool locked); // a kind-11 action with the flag
    // The interface exists, no dialog of it stops play and the input is not locked.
    bool IsPlayActive() const;
    // The scene timer runs or a scene state is set: only an open tip takes the input.
    bool SceneHoldsInput() const;
    // The level's result: the profile's score, time and stars of a won level, then the
    // statistics (won) or the lose screen; under Game_Write_Statistics "statistics.ini".
    void ShowResult();
    // The quest window's dialog; the interface told whether it shows (and, through OnCommand,
    // when it closes), so that "Click to start" hides meanwhile.
    void ShowQuest(int quest);
    // GameEvent::TaskCompleted and GameEvent::TaskProgress: a task flare from the event's point (on
    // screen) to the task's row.
    void FlyToTask(const cEvent& event);
    // Unless an interface dialog is open: the interface's collection menu with the item.
    void OpenCollectionMenu(int item);
    // GameEvent::ScriptedSceneStarts: the bars come in, the time bar slides out and the
    // achievement and task panels hide (unless a scene runs and its bars are not going out).
    void StartScene(int32_t duration, bool untimed);
    // GameEvent::ScriptedSceneEnds and GameEvent::PlayStopped, while a scene state is set: a
    // positive duration restarts the scene timer; otherwise the bars go out, the time bar slides
    // in and the task list shows.
    void EndScene(int32_t duration);

    // The map object under a game point that may be clicked (the darkness rule above level 45),
    // with the map point; null when none.
    Map::cObject* PickAt(int gameX, int gameY, gPoint* mapPoint);
    bool InterfaceDialogOpen() const;
    // The interface's time bar panel, null without it.
    Interface::UIGameTimeInterface* TimeBar() const;

    // ---- Data, in order ------------------------------------------------------------------------
    int32_t mouseX = 0; // last mouse point on the map
    int32_t mouseY = 0;
    Core::cTimer sceneTimer;
    Core::cTimer barsTimer;
    int32_t sceneState = SceneState::None;
    cGameModel* model = nullptr;                    // not owned
    Interface::UIInterface* interfaceWnd = nullptr; // a child, not owned
    bool resultShown = false;
    bool levelWon = false;
    int32_t hoveredId = -1;
    cTips tips;
    Interface::UIQuestWnd* questWnd = nullptr; // a child
    bool inputLock = false;
    Core::cTimer idleTimer;
    Core::cTimer collectionTimer;
    int32_t collectionItem = 0;
    Map::cDarkFog* night = nullptr; // the night layer, looked up when needed
    bool hoversHeld = false; // a dialog, the quest window or a tip held play at the last check

private:
    void StartIdleTimer(bool restart);
    void SendLevelStart();
    void OnPressButton(int code, int point, int button);
    // The step of Update: the quest window, scenes, the collection timer, the result, the level.
    int StepView(int ms);
    void UpdateLevel(int ms);
    void UpdateTipTarget(int ms);
    // Every hovered map object told the pointer left it (its tooltip and hover ring go at once);
    // the next move over it hovers it afresh.
    void EndHovers();
    // As play becomes held by an interface dialog, the quest window or a tip, the hovers end, so
    // that no tooltip stays drawn beside the dialog; a must-click tip lets only its own object
    // stay hovered.
    void EndHeldHovers();
};

} // namespace Game

extern Game::cGameView* gGameView; // null outside a level

// Which level tip the tips show: the level when the profile's tips are on and either
// Game_Tips_Always or a level below 50 whose tip was not seen; the tips are told to stay
// silent when the profile's tips are off.
void gameSetLevelTip(int level);
