// Task::cLevelTaskContainer: the level's tasks, read from the level's task.ini, reached through
// gLevelTasks (null outside a level).
//
// Stand-in of the level tasks: an empty container that holds no task, is never complete and so
// never posts event 6.
#pragma once

#include "game/rules/cObserver.h"

namespace Game {
class cEventRegistry;
}

namespace Task {

class cLevelTaskContainer final : public Game::cObserver {
public:
    // Each task subscribes itself to its events (set-up stage 2); no tasks here.
    void RegisterTasks(Game::cEventRegistry* registry);
    // Once per model update; reports all tasks done (event 6) once they are.
    void Update(int dt);
    bool AreAllTasksComplete() const; // false: no tasks
};

// Fills the container from the task file; false when nothing could be read.
bool LoadLevelTasks(cLevelTaskContainer* container, const char* path);

} // namespace Task

extern Task::cLevelTaskContainer* gLevelTasks;
