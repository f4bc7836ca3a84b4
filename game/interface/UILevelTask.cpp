// Task::UILevelTask: the base row of the task panel.
#include "game/interface/UILevelTask.h"

#include "core/ui/UIColorText.h"
#include "core/ui/uiLoader.h"
#include "engine/config/iniApi.h"
#include "engine/files/fileApi.h"
#include "engine/ui/uiApi.h"
#include "game/interface/cLevelTask.h"
#include "game/model/cGameModel.h"

namespace Task {

namespace {

// Keeps one task row in step with its level task. Build creates the child windows, copies the
// task's ids and leaves the row hidden; Reveal shows it and starts the timer that Update turns
// into a rising alpha. Refresh then carries the task's state into the dots, text colours and parts
// counter. The row stores no pointer to the task, so mouse moves work from the ids and the done
// flag kept by Build and Refresh.
constexpr const char* kTaskTranslation = "data/translation.ini";
constexpr const char* kTaskPanelLayout = "data/interface/taskInterface.ini";
constexpr uint32_t kTaskActiveColor = 0x00FFF080u; // red 255, green 240, blue 128
constexpr uint32_t kTaskOpenColor = 0x00FFFFFFu;
constexpr int kTaskHitAbove = 10; // pixels above the row's top that still hit it
constexpr int kTaskHitBelow = 6;  // pixels below the row's top that still hit it

UIWnd* taskRowChild(UIWnd* row, const char* file, const char* section)
{
    return uiCreateChildFromIni(row, file, section, true);
}

} // namespace

uint32_t TaskCompletedColor()
{
    // The first call reads the layout file and later calls return the kept value, so an edited
    // colour shows only after the next start.
    static bool read = false;
    static uint32_t color = 0;
    if (!read) {
        iniGetColor(&color, kTaskPanelLayout, "TaskCompletedColor");
        read = true;
    }
    return color;
}

// ---- Building ------------------------------------------------------------------------------------

void UILevelTask::Build(const char* file, cLevelTask* task)
{
    // Giving up here leaves the row without children and with taskId -1. Nothing is returned to
    // tell the caller, so a kind's Build has to repeat this test before adding its own part.
    if (!file || !*file || !fileExists(file) || !task)
        return;
    UIWnd::Load(file, "Task");
    taskRowChild(this, file, Task::UILevelTask::kTextChild);
    taskRowChild(this, file, "DotRed");
    // Both dots exist from the start and only their visibility changes; a new row begins as open,
    // with green hidden.
    if (UIWnd* green = taskRowChild(this, file, "DotGreen"))
        green->SetHidden(true);
    taskRowChild(this, file, "DotEmpty");
    taskId = task->taskId;
    objectTypeId = task->objectTypeId;
    objectTagId = task->objectTagId;
    if (task->parts > 0)
        taskRowChild(this, file, "Parts");
    SetHidden(true);
}

void UILevelTask::Reveal()
{
    revealTimer.SetPeriod(kTaskRowRevealPeriod);
    revealTimer.Restart();
    SetHidden(false);
}

void UILevelTask::ReadTitle(const char* file, const char* section)
{
    title.Clear();
    title.Append(iniGetGlobalWideString(kTaskTranslation, iniGetString(file, section, "name", "")));
}

// ---- Refreshing ----------------------------------------------------------------------------------

void UILevelTask::Refresh(cLevelTask* task)
{
    if (!task)
        return;
    done = task->done;
    if (UIWnd* red = FindChild("DotRed"))
        red->SetHidden(done);
    if (UIWnd* green = FindChild("DotGreen"))
        green->SetHidden(!done);
    const uint32_t alpha = m_color & 0xFF000000u;
    const uint32_t color = done ? TaskCompletedColor()
                                : (m_state == UI_STATE_ACTIVE ? kTaskActiveColor : kTaskOpenColor) | alpha;
    // The cast limits the colour to text children, so dots and icons keep their own.
    for (int i = 0; UIWnd* child = ChildAt(i); ++i)
        if (dynamic_cast<Core::UIColorText*>(child))
            child->SetColor(color);
    if (task->parts > 0)
        if (UIWnd* parts = FindChild("Parts"))
            parts->SetTextF("%d/%d", task->progressCount, task->parts);
}

void UILevelTask::RefreshWithTaskText(cLevelTask* task)
{
    // The qualified name bypasses virtual dispatch. The kinds' Refresh overrides call this method,
    // so a plain Refresh(task) would come back here without end.
    UILevelTask::Refresh(task);
    UIWnd* text = FindChild(Task::UILevelTask::kTextChild);
    if (!task || !text)
        return;
    gFixedWString<256> line;
    line.Append(title);
    line.AppendSpace();
    if (task->objectsMax > 1) {
        const int left = task->objectsMax - task->counted;
        // With objectsMax 5 and counted 2 the line shows 3; with counted 5 nothing is left and it
        // shows 5 again, so a finished row names the full amount instead of 0.
        line.AppendInt(left > 0 ? left : task->objectsMax);
        line.AppendSpace();
    }
    line.Append(iniGetGlobalWideString(kTaskTranslation, task->GetPluralText()));
    text->SetText(line);
}

// ---- Input, update, drawing ----------------------------------------------------------------------

int UILevelTask::OnMouseMove(int buttons, int point)
{
    if (!done && hoverTimer.IsStopped() && gGameModel) {
        gameHighlightTaskObjects(objectTypeId, objectTagId);
        hoverTimer.SetPeriod(kTaskRowHoverPeriod);
        hoverTimer.Restart();
    }
    return UIWnd::OnMouseMove(buttons, point);
}

int UILevelTask::Update(int ms)
{
    if (revealTimer.Update(ms))
        SetAlpha(255);
    else if (!revealTimer.IsStopped())
        SetAlpha(revealTimer.value * 255 / kTaskRowRevealPeriod);
    hoverTimer.Update(ms);
    return UIWnd::Update(ms);
}

int UILevelTask::Draw()
{
    return IsHidden() ? 0 : UIWnd::Draw();
}

bool UILevelTask::HitTest(int px, int py)
{
    if (IsHidden())
        return false;
    const int width = m_xs < 0 ? -m_xs : m_xs;
    // The band hangs on the row's top edge, not its height: with m_y 100, py 90 to 105 hits.
    return px >= m_x && px < m_x + width && py >= m_y - kTaskHitAbove && py < m_y + kTaskHitBelow;
}

} // namespace Task
