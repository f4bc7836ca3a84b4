// The kinds of task rows: collect-resource, counter, remove-obstacle and title rows.
#include "game/interface/UILevelTask.h"

#include "core/ui/uiLoader.h"
#include "engine/files/fileApi.h"
#include "game/interface/cLevelTask.h"
#include "game/model/cGameModel.h"
#include "game/rules/cResources.h"

namespace Task {

namespace {

// Adds to the base row what each kind of task shows. Every Build here runs the base Build first,
// then uses this check again before its own part, because the base gives up silently on a bad file
// or null task. Counter and obstacle rows store a title while building and compose their text on
// each refresh, whereas the title row writes its text once.
bool taskRowBuildable(const char* file, const cLevelTask* task)
{
    return file && *file && fileExists(file) && task;
}

} // namespace

// ---- Collect-resource row ------------------------------------------------------------------------

void UICollectResource::Build(const char* file, cLevelTask* task)
{
    UILevelTask::Build(file, task);
    auto* collect = dynamic_cast<cCollectResource*>(task);
    // A task of another type fails the cast and leaves a plain base row.
    if (!taskRowBuildable(file, task) || !collect)
        return;
    uiCreateChildFromIni(this, file, "CollectResource", true);
    resourceKind = collect->resourceKind;
    uiCreateChildFromIni(this, file, gameResourceName(resourceKind), true);
    if (UIWnd* value = uiCreateChildFromIni(this, file, "ResourceValue", true))
        value->SetTextF("%d", collect->amount);
}

void UICollectResource::Refresh(cLevelTask* task)
{
    if (auto* collect = dynamic_cast<cCollectResource*>(task))
        if (UIWnd* value = FindChild("ResourceValue")) {
            // With amount 10, a remainder of 3 shows 3; a remainder of 0 shows 10, the full
            // amount.
            const int32_t missing = collect->GetRemaining();
            value->SetTextF("%d", missing > 0 ? missing : collect->amount);
        }
    UILevelTask::Refresh(task);
}

int UICollectResource::OnMouseMove(int buttons, int point)
{
    if (hoverTimer.IsStopped() && gGameModel) {
        Game::cResources sources;
        sources[resourceKind] = 1; // kind 4 has no entry
        gameShowResourceSources(sources);
        hoverTimer.SetPeriod(kTaskRowHoverPeriod);
        hoverTimer.Restart();
    }
    // Calls the window's handler directly, so the base row's object highlight doesn't run as well;
    // it would share the same hoverTimer.
    return UIWnd::OnMouseMove(buttons, point);
}

void UICollectResource::GetResourcePosition(gPoint* point, gPoint* size)
{
    // Without the icon child, point keeps the caller's value. Either pointer may be null.
    if (UIWnd* icon = FindChild("CollectResource"))
        if (point)
            *point = {icon->m_x, icon->m_y};
    if (size)
        *size = {m_xs - 20, m_ys};
}

// ---- Counter, remove-obstacle and title rows -----------------------------------------------------

void UICounterTask::Build(const char* file, cLevelTask* task)
{
    UILevelTask::Build(file, task);
    if (taskRowBuildable(file, task))
        ReadTitle(file, m_section);
}

void UICounterTask::Refresh(cLevelTask* task)
{
    RefreshWithTaskText(task);
}

void UIRemoveObstacle::Build(const char* file, cLevelTask* task)
{
    UILevelTask::Build(file, task);
    if (!taskRowBuildable(file, task))
        return;
    // If the cast fails, pick stays false and the row takes the "RemoveObstacle" title.
    if (auto* remove = dynamic_cast<cRemoveObstacle*>(task))
        pick = remove->pick;
    ReadTitle(file, pick ? "Pick" : "RemoveObstacle");
}

void UIRemoveObstacle::Refresh(cLevelTask* task)
{
    RefreshWithTaskText(task);
}

void UITitleTask::Build(const char* file, cLevelTask* task)
{
    UILevelTask::Build(file, task);
    if (!taskRowBuildable(file, task))
        return;
    ReadTitle(file, m_section);
    // This kind has no Refresh of its own and the base one changes only the text's colour, so the
    // words must be set here.
    if (UIWnd* text = FindChild(Task::UILevelTask::kTextChild))
        text->SetText(title);
}

} // namespace Task
