// The level task container (empty).
#include "game/interface/cLevelTaskContainer.h"

Task::cLevelTaskContainer* gLevelTasks = nullptr;

namespace Task {

void cLevelTaskContainer::RegisterTasks(Game::cEventRegistry*) {}

void cLevelTaskContainer::Update(int) {}

bool cLevelTaskContainer::AreAllTasksComplete() const
{
    return false;
}

bool LoadLevelTasks(cLevelTaskContainer* container, const char* path)
{
    return container && path && path[0];
}

} // namespace Task
