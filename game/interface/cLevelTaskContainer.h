// Task::cLevelTaskContainer: the level's tasks, read from the level's task.ini, reached through
// gLevelTasks (null outside a level). It owns its tasks, keeps them sorted by their key "order"
// and posts GameEvent::AllTasksCompleted once, the first update after every task is done.
//
// The task file: one section per task, the section name naming it; a section whose "type" is no
// known name (an [Include] section among them) makes no task. Sections of files named by
// [Include] are listed, but their keys are read from the main file only.
//
// Files: cLevelTaskContainer.cpp (container, loading, subscriptions), taskFactory.cpp (the type
// names). Game-loop thread only.
#pragma once

#include "engine/base/gArray.h"
#include "game/rules/cObserver.h"

#include <cstdint>

namespace Task {

class cLevelTask;

class cLevelTaskContainer final : public Game::cObserver {
public:
    cLevelTaskContainer();           // room for 10 tasks
    ~cLevelTaskContainer();          // deletes every task, then frees the list
    cLevelTaskContainer(const cLevelTaskContainer&) = delete;
    cLevelTaskContainer& operator=(const cLevelTaskContainer&) = delete;

    void OnEvent(const Game::cEvent& event) override { (void)event; } // reacts to nothing

    // Once per model update: updates every task not done; when the list is not empty and every
    // task is done, posts GameEvent::AllTasksCompleted (once per container, also remembered without
    // a registry).
    void Update(int dt);
    cLevelTask* FindById(int32_t taskId) const; // the first task with the id, or null
    // Whether the list is not empty and every task is done.
    bool AreAllTasksComplete() const;

    gArray<cLevelTask*> tasks;
    bool allDoneReported = false;
};

// Fills the container held in gLevelTasks from the task file, then sorts it by "order".
// Nothing for an empty name, without a container or before the game data is loaded.
void LoadLevelTasks(const char* file);
// The task of the section's "type" (ASCII case ignored), loaded from the file; null for an
// empty or missing file, an empty section name or an unknown type.
cLevelTask* CreateTask(const char* file, const char* section);
// -1, 0 or 1 by "order", ascending.
int CompareTaskOrder(const cLevelTask* a, const cLevelTask* b);
// Subscribes one task to the level's registry: collectResource tasks to 78, build tasks to 31,
// every task to 83, 108, 2 and 27, then the story task to its own event. Nothing without a task
// or a registry.
void RegisterTaskGoal(cLevelTask* task);

} // namespace Task

extern Task::cLevelTaskContainer* gLevelTasks;
