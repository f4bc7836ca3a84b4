// Interface::UITaskInterface: the in-level task list, the root's child "TaskInterface". One row
// per task (Task::UILevelTask) in container order, revealed one after another by the intro
// animation, refreshed each update from the tasks, and the target of the game view's task
// flares. Its observer part is a child observer of the root: GameEvent::TaskRowsLayout recounts the
// visible tasks.
//
// Layout "data/interface/taskInterface.ini": [Pad] `animationDirectory` and `anim` (the intro:
// tracks "1_Task", "2_Task", ..., one per row; without it no row is ever revealed); [Table] the
// layout widget that places the rows (it lists them, the panel owns them);
// [TaskCompletedColor] the rows' completed text colour. The panel's own window keys come from
// the root's file.
//
// Game-loop thread only.
#pragma once

#include "engine/base/gPoint.h"
#include "engine/base/gSmallArray.h"
#include "engine/ui/UIWnd.h"
#include "game/rules/cObserver.h"

#include <cstdint>

class N_Animation;

namespace Task {
class UILevelTask;
}

namespace Interface {

constexpr const char* kTaskPanelLayout = "data/interface/taskInterface.ini";

class UITaskInterface : public UIWnd, public Game::cObserver {
public:
    using UIWnd::AddChild; // window children; observer children through Game::cObserver::AddChild

    UITaskInterface() = default;
    ~UITaskInterface() override; // the rows cleared first, then the intro deleted

    // ---- UIWnd operations ------------------------------------------------------------------------
    // Reads nothing: moves the panel right by twice the side offset.
    void Load(const char* file, const char* section) override;
    // The row under the point focused (and given the move), then the UIWnd behaviour.
    int OnMouseMove(int buttons, int point) override;
    // The intro (one row revealed at the end of each track, as far as the visible count and
    // the rows go), the rows refreshed from their tasks, the Table re-laid, the children.
    int Update(int ms) override;
    // The intro at the screen's centre (plus the side offset), then the rows.
    int Draw() override;
    // State 1: every child whose state differs from the panel's hidden bit is set to 1 first.
    void SetState(int state) override;

    // ---- Observer part ---------------------------------------------------------------------------
    void OnEvent(const Game::cEvent& event) override; // 5: the visible count recounted

    // ---- Operations ------------------------------------------------------------------------------
    // A level starts: a row per task of gLevelTasks, the visible count, the intro from [Pad] at
    // "1_Task", the Table listing the rows. Nothing without a task container or without the
    // in-level interface.
    void Build();
    // The rows and the Table deleted (the rows detached from the Table first).
    void ClearRows();
    // For the row of the task: the flare target ("DotGreen": x, y + height / 2), the text point
    // ("TaskText": x, y) and the row size (width - 20, height). A missing child leaves its output
    // as it was; false, with every output as it was, when no row shows the task.
    bool GetTaskRowPosition(int32_t taskId, gPointF* flareTarget, gPoint* textPoint,
                            gPoint* rowSize);
    // The intro's draw point: (half the screen width + the side offset, half the screen height).
    static gPoint IntroPoint();

    // ---- Fields ----------------------------------------------------------------------------------
    gSmallArray<Task::UILevelTask*, 10> rows;
    int32_t visibleCount = 0;
    N_Animation* intro = nullptr; // owned
    float introTime = 0.0f;       // seconds into the intro
    int32_t introIndex = 0;       // the current track's number, from 1

private:
    void CountVisibleTasks();
    void LoadIntro();
    void PlayIntro(int ms);
};

} // namespace Interface
