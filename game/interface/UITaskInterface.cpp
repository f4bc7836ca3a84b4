// Interface::UITaskInterface: the task panel, its rows and its intro.
#include "game/interface/UITaskInterface.h"

#include "core/anim/N_Animation.h"
#include "core/ui/UITableLayout.h"
#include "core/ui/uiLayoutLinks.h"
#include "core/ui/uiLoader.h"
#include "core/ui/uiTree.h"
#include "core/util/gameScreen.h"
#include "engine/config/iniApi.h"
#include "engine/files/fileApi.h"
#include "game/interface/UIInterface.h"
#include "game/interface/UILevelTask.h"
#include "game/interface/cLevelTask.h"
#include "game/interface/cLevelTaskContainer.h"
#include "game/rules/gameEvents.h"

#include <cstdio>

namespace Interface {

namespace {

// Shows the level's tasks as rows and reveals them one at a time in step with an intro animation.
// Build makes the rows, counts the visible tasks, loads the intro and hands the rows to a table
// for placing. From then on Update drives the panel: PlayIntro reveals a row when its track ends
// and selects the next track, each row is refreshed from the task with its id, and the table is
// laid out again. The panel owns the rows and the table only lists them, which sets the order of
// steps in ClearRows.
constexpr int kTaskPanelMaxChildren = 128;

} // namespace

UITaskInterface::~UITaskInterface()
{
    ClearRows();
    delete intro;
}

void UITaskInterface::Load(const char*, const char*)
{
    MoveBy(2 * gameSideOffset(), 0);
}

// ---- Rows ----------------------------------------------------------------------------------------

void UITaskInterface::Build()
{
    if (!gLevelTasks || !gInterfaceMarker)
        return;
    // A task for which no widget is made gets no row, so a row's index need not match its task's
    // place in the container. Later lookups therefore go by task id.
    for (Task::cLevelTask* task : gLevelTasks->tasks)
        if (Task::UILevelTask* row = Task::CreateTaskWidget(task)) {
            UIWnd::AddChild(row);
            rows.PushBack(row);
        }
    CountVisibleTasks();
    LoadIntro();
    // Without a table the rows still exist and belong to the panel; they are just not arranged.
    if (UIWnd* table = uiCreateChildFromIni(this, kTaskPanelLayout, "Table", true)) {
        for (int i = 0; i < rows.Count(); ++i)
            table->AddChild(rows.At(static_cast<unsigned>(i)));
        table->Restart();
    }
}

void UITaskInterface::CountVisibleTasks()
{
    // PlayIntro reads this count at every update, so a recount that raises it lets an intro
    // resting on its last track go on to further rows.
    visibleCount = 0;
    if (!gLevelTasks)
        return;
    for (const Task::cLevelTask* task : gLevelTasks->tasks)
        if (!task->hidden)
            ++visibleCount;
}

void UITaskInterface::LoadIntro()
{
    const char* name = iniGetString(kTaskPanelLayout, "Pad", "anim", "");
    if (!name || !*name)
        return;
    // A copy, so that the name does not depend on what the next iniGetString call does with the
    // returned pointer.
    const std::string file = name;
    const std::string folder = iniGetString(kTaskPanelLayout, "Pad", "animationDirectory", "");
    // The old intro goes before the file is looked for, so a missing file leaves null and
    // PlayIntro then does nothing.
    delete intro;
    intro = nullptr;
    if (!fileExists(file.c_str()))
        return;
    auto* loaded = new N_Animation(0);
    loaded->Load(file.c_str(), nullptr, 1, folder.c_str());
    if (loaded->m_tracks.Count() == 0) { // unreadable: no play list, no intro
        delete loaded;
        return;
    }
    intro = loaded;
    intro->SetFlagTree(1);
    intro->SelectTrack("1_Task");
    introTime = intro->GetTrackStart();
    // Numbers count from 1 to match the track names, so track 1 belongs to the row at index 0.
    introIndex = 1;
}

void UITaskInterface::ClearRows()
{
    m_focus = -1;
    // The rows are listed by the table and by the panel. The table lets go of them first, so that
    // deleting it cannot reach rows the panel deletes itself.
    for (int i = 0; UIWnd* child = ChildAt(i); ++i)
        if (auto* table = dynamic_cast<Core::UITableLayout*>(child))
            Core::LayoutLetGoChildren(table);
    for (int i = 0; i < kTaskPanelMaxChildren; ++i) {
        UIWnd* child = ChildAt(i);
        if (!child)
            break;
        delete child;
    }
    // The deleted pointers give way to a single null entry, at which the ChildAt loops stop. The
    // row list held some of the same pointers and is emptied too.
    UIWnd::m_children.assign(1, nullptr);
    rows.Clear();
}

bool UITaskInterface::GetTaskRowPosition(int32_t taskId, gPointF* flareTarget,
                                         gPoint* textPoint, gPoint* rowSize)
{
    for (int i = 0; i < rows.Count(); ++i) {
        Task::UILevelTask* row = rows.At(static_cast<unsigned>(i));
        if (!row || row->taskId != taskId)
            continue;
        // Each output pointer may be null and is then skipped. A dot at (100, 200) with height 31
        // gives the target (100, 215.5), as the halving is done in floats.
        if (UIWnd* dot = row->FindChild("DotGreen"); dot && flareTarget)
            *flareTarget = {static_cast<float>(dot->m_x),
                            static_cast<float>(dot->m_y) + static_cast<float>(dot->m_ys) / 2.0f};
        if (UIWnd* text = row->FindChild(Task::UILevelTask::kTextChild); text && textPoint)
            *textPoint = {text->m_x, text->m_y};
        if (rowSize)
            *rowSize = {row->m_xs - 20, row->m_ys};
        return true;
    }
    return false;
}

// ---- Update, drawing, input ----------------------------------------------------------------------

void UITaskInterface::PlayIntro(int ms)
{
    if (!intro || rows.Count() == 0)
        return;
    const float end = intro->GetTrackEnd();
    if (introTime < end)
        introTime += static_cast<float>(ms) / 1000.0f;
    if (introTime < end)
        return;
    // An overshoot is cut back to the end, so the last track rests on its final frame. From then
    // on the code below runs at every update, and the hidden test keeps a revealed row from being
    // revealed again.
    introTime = end;
    // Only rows that exist: tasks without a row still count as visible.
    if (introIndex >= 1 && introIndex <= rows.Count()) {
        Task::UILevelTask* row = rows.At(static_cast<unsigned>(introIndex - 1));
        if (row && row->IsHidden())
            row->Reveal();
    }
    // The smaller of the two limits wins: with 5 visible tasks but 3 rows the intro stops at track
    // 3, and with 2 visible tasks and 3 rows at track 2.
    if (introIndex < visibleCount && introIndex < rows.Count()) {
        ++introIndex;
        char track[24]; // "<int>_Task"
        std::snprintf(track, sizeof(track), "%d_Task", introIndex);
        intro->SelectTrack(track);
        introTime = intro->GetTrackStart();
    }
}

int UITaskInterface::Update(int ms)
{
    // The intro goes first so that a row revealed now is refreshed and placed in the same update.
    PlayIntro(ms);
    for (int i = 0; i < rows.Count(); ++i) {
        Task::UILevelTask* row = rows.At(static_cast<unsigned>(i));
        // A row whose task is not found keeps its last look.
        if (Task::cLevelTask* task = (row && gLevelTasks) ? gLevelTasks->FindById(row->taskId) : nullptr)
            row->Refresh(task);
    }
    // Laid out after the refresh, which may have changed the rows.
    if (UIWnd* table = FindChild("Table"))
        table->Restart();
    return UIWnd::Update(ms);
}

gPoint UITaskInterface::IntroPoint()
{
    return {gameScreenWidth() / 2 + gameSideOffset(), gameScreenHeight() / 2};
}

int UITaskInterface::Draw()
{
    // Drawn before the children, so the rows lie over the intro.
    if (intro) {
        const gPoint at = IntroPoint();
        intro->Draw(introTime, static_cast<float>(at.x), static_cast<float>(at.y), 1.0f, 1.0f,
                    1.0f, 0.0f);
    }
    return UIWnd::Draw();
}

int UITaskInterface::OnMouseMove(int buttons, int point)
{
    // The focus is brought up to date first, so the move goes to the child now under the pointer.
    uiTrackMouseOverChildren(this, point);
    if (UIWnd* focused = GetFocusedChild())
        focused->OnMouseMove(buttons, point);
    return UIWnd::OnMouseMove(buttons, point);
}

void UITaskInterface::SetState(int state)
{
    if (state == UI_STATE_NORMAL) {
        // As 0 or 1 this is compared with each child's state: in a shown panel children in state 0
        // are passed over, in a hidden one those in state 1, and the others are set to normal.
        const int hidden = IsHidden() ? 1 : 0;
        for (int i = 0; UIWnd* child = ChildAt(i); ++i)
            if (child->m_state != hidden)
                child->SetState(UI_STATE_NORMAL);
    }
    UIWnd::SetState(state);
}

void UITaskInterface::OnEvent(const Game::cEvent& event)
{
    if (event.type == GameEvent::TaskRowsLayout)
        CountVisibleTasks();
}

} // namespace Interface
