// Shared pieces of the level-task tests: a level registry, a balance record (the loaded game
// data), a task container in gLevelTasks, a resource store, task files written into a fresh
// working folder, and a recorder of the task events the tasks post.
#pragma once

#include "core/util/strHash.h"
#include "engine/base/cSingleton.h"
#include "engine/config/iniApi.h"
#include "game/interface/cLevelTask.h"
#include "game/interface/cLevelTaskContainer.h"
#include "game/rules/cBalance.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/cResourceStore.h"
#include "support/tempWorkFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// One heard event: its type, param0 (task id), param1, param2 and the point.
struct sHeardTaskEvent {
    int type;
    int32_t taskId, nameId, typeId;
    int x, y;
    bool operator==(const sHeardTaskEvent&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const sHeardTaskEvent& e)
{
    return out << "{" << e.type << " task " << e.taskId << " name " << e.nameId << " type "
               << e.typeId << " at " << e.x << "," << e.y << "}";
}

class TaskEventRecorder : public Game::cObserver {
public:
    void OnEvent(const Game::cEvent& event) override
    {
        heard.push_back({event.type, event.param0, event.param1, event.param2, event.x, event.y});
    }
    std::vector<int> Types() const
    {
        std::vector<int> types;
        for (const sHeardTaskEvent& e : heard)
            types.push_back(e.type);
        return types;
    }
    std::vector<sHeardTaskEvent> heard;
};

inline int32_t taskTestId(const char* name)
{
    return static_cast<int32_t>(strHashSafe(name));
}

class TaskTest : public ::testing::Test {
protected:
    static constexpr const char* kTaskFile = "data/maps/1/task.ini";

    void SetUp() override
    {
        gEventRegistry = &registry;
        gBalance = &balance;
        gResourceStore = &store;
        gLevelTasks = new Task::cLevelTaskContainer();
        for (const int type : {2, 3, 4, 5, 6})
            registry.Subscribe(type, &recorder);
    }
    void TearDown() override
    {
        delete gLevelTasks;
        gLevelTasks = nullptr;
        gResourceStore = nullptr;
        gBalance = nullptr;
        gEventRegistry = nullptr;
        iniFreeAll();
        appDestroySingletons();
    }
    // Writes the task file and loads it into the container; the tasks are subscribed as the
    // level's set-up does.
    void LoadTasks(const std::string& text, bool subscribe = true)
    {
        work.Write(kTaskFile, text);
        iniFreeAll();
        Task::LoadLevelTasks(kTaskFile);
        if (subscribe)
            for (Task::cLevelTask* task : gLevelTasks->tasks)
                Task::RegisterTaskGoal(task);
    }
    Task::cLevelTask* TaskAt(int index) const
    {
        return index < gLevelTasks->tasks.Count() ? gLevelTasks->tasks[index] : nullptr;
    }
    // An object event as the map objects post it.
    void PostObjectEvent(int type, const char* name, const char* typeName, const char* subType,
                         int x = 0, int y = 0)
    {
        gamePostEvent(type, [&](Game::cEvent& e) {
            e.nameId = taskTestId(name);
            e.typeId = taskTestId(typeName);
            e.subTypeId = taskTestId(subType);
            e.x = x;
            e.y = y;
        });
    }

    TempWorkFolder work;
    Game::cEventRegistry registry;
    Game::cBalance balance;
    Game::cResourceStore store;
    TaskEventRecorder recorder;
};
