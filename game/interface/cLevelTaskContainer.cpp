// The level's task container, the task file's loader and the tasks' subscriptions.
#include "game/interface/cLevelTaskContainer.h"

#include "core/util/iniSectionList.h"
#include "engine/base/strText.h"
#include "game/interface/cLevelTask.h"
#include "game/rules/cBalance.h"
#include "game/rules/cEventRegistry.h"

#include <algorithm>
#include <memory>

// Builds the level's task list from a task file, updates the open tasks and reports when all are
// done. LoadLevelTasks creates a task per recognised section, hands it to the container behind
// this pointer and sorts the list by order. Loading does not subscribe the tasks: RegisterTaskGoal
// does that for one task at a time, and until then the registry has no subscription for it from
// here.
Task::cLevelTaskContainer* gLevelTasks = nullptr;

namespace Task {

namespace {

constexpr int kContainerReserved = 10;

} // namespace

cLevelTaskContainer::cLevelTaskContainer()
{
    tasks.Reserve(kContainerReserved);
}

cLevelTaskContainer::~cLevelTaskContainer()
{
    for (cLevelTask* task : tasks)
        delete task;
    tasks.Free();
}

void cLevelTaskContainer::Update(int dt)
{
    if (allDoneReported)
        return;
    bool open = false;
    for (int i = 0; i < tasks.Count(); ++i) {
        if (tasks[i]->done)
            continue;
        tasks[i]->Update(dt);
        // Set even if the task finished during this Update, so the report then waits for the next
        // call.
        open = true;
    }
    // An empty list does not count as finished, so a level without tasks never reports.
    if (tasks.Count() == 0 || open)
        return;
    gamePostEvent(GameEvent::AllTasksCompleted);
    allDoneReported = true;
}

// The pointer stays owned by the container; callers must not delete it.
cLevelTask* cLevelTaskContainer::FindById(int32_t taskId) const
{
    for (cLevelTask* task : tasks)
        if (task->taskId == taskId)
            return task;
    return nullptr;
}

bool cLevelTaskContainer::AreAllTasksComplete() const
{
    if (tasks.Count() == 0)
        return false;
    for (const cLevelTask* task : tasks)
        if (!task->done)
            return false;
    return true;
}

void LoadLevelTasks(const char* file)
{
    // The game data's balance record stands for the loaded game data.
    if (!file || !file[0] || !gLevelTasks || !gBalance)
        return;
    auto names = std::make_unique<cIniSectionList>();
    iniListSectionsWithInclude(names.get(), file);
    for (int i = 0; i < names->Count(); ++i) {
        cLevelTask* task = CreateTask(file, names->NameAt(i));
        // Ownership passes to the container, whose destructor deletes the task.
        if (task)
            gLevelTasks->tasks.PushBack(task);
    }
    // Releases the list's contents; the unique_ptr then frees the list object itself.
    iniFreeSectionList(names.get());
    // std::sort is not stable, so tasks with equal order may end up in either sequence.
    std::sort(gLevelTasks->tasks.begin(), gLevelTasks->tasks.end(),
              [](const cLevelTask* a, const cLevelTask* b) { return CompareTaskOrder(a, b) < 0; });
}

int CompareTaskOrder(const cLevelTask* a, const cLevelTask* b)
{
    // Compares rather than subtracts, so extreme order values cannot overflow.
    if (a->order < b->order)
        return -1;
    return a->order > b->order ? 1 : 0;
}

void RegisterTaskGoal(cLevelTask* task)
{
    if (!task || !gEventRegistry)
        return;
    if (strCompareNoCase(task->type.c_str(), "collectResource") == 0)
        gEventRegistry->Subscribe(GameEvent::ResourcesChanged, task);
    else if (strCompareNoCase(task->type.c_str(), "build") == 0)
        gEventRegistry->Subscribe(GameEvent::BuildingBuilt, task);
    // Every kind needs these four, because the base OnEvent uses them to make hidden tasks appear;
    // the repair and remove kinds also count from them.
    for (const int type : {GameEvent::ObjectGathered, GameEvent::DrivenAway,
                           GameEvent::TaskCompleted, GameEvent::ObjectCompleted})
        gEventRegistry->Subscribe(type, task);
    task->RegisterForEvent(gEventRegistry);
}

} // namespace Task
