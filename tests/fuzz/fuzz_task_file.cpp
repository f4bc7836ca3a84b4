// Fuzz target: a level's task file. The input is the task.ini text; its tasks are loaded into a
// container, subscribed to a level registry and driven by the events they count (objects named
// and typed by the tasks' own keys, resource changes, story events, task events), then the
// container is updated, each task's plural text is asked and its keys are written back.
//
// The target runs in a folder of its own (made the working folder).
#include "core/util/strHash.h"
#include "engine/config/iniApi.h"
#include "game/interface/cLevelTask.h"
#include "game/interface/cLevelTaskContainer.h"
#include "game/model/gameLevel.h"
#include "game/rules/cBalance.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/cResourceStore.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

constexpr const char* kFuzzTaskFile = "task.ini";

bool PrepareTaskFolder()
{
    char pattern[] = "/tmp/fuzz-task-file-XXXXXX";
    if (!mkdtemp(pattern))
        return false;
    std::filesystem::current_path(pattern);
    return true;
}

void PostNamed(int type, int32_t nameId, int32_t typeId)
{
    gamePostEvent(type, [&](Game::cEvent& e) {
        e.nameId = nameId;
        e.typeId = typeId;
        e.subTypeId = typeId;
        e.param1 = nameId;
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = PrepareTaskFolder();
    if (!ready || size > (1u << 16))
        return 0;
    std::ofstream(kFuzzTaskFile, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    iniFreeAll();

    Game::cBalance balance;
    gameBalanceDefaults(&balance);
    Game::cEventRegistry registry;
    Game::cResourceStore store;
    gBalance = &balance;
    gEventRegistry = &registry;
    gResourceStore = &store;
    gLevelTasks = new Task::cLevelTaskContainer();
    Task::LoadLevelTasks(kFuzzTaskFile);
    for (Task::cLevelTask* task : gLevelTasks->tasks)
        Task::RegisterTaskGoal(task);

    const int tasks = gLevelTasks->tasks.Count();
    for (int i = 0; i < tasks; ++i) {
        const Task::cLevelTask* task = gLevelTasks->tasks[i];
        for (const int type : {27, 31, 83, 108, 2})
            PostNamed(type, task->objectTagId, task->objectTypeId);
        PostNamed(GameEvent::ObjectCompleted, task->appearTagId, 0);
        PostNamed(GameEvent::TaskCompleted,
                  static_cast<int32_t>(strHashSafe(task->appearTask.c_str())), 0);
        if (const auto* story = dynamic_cast<const Task::cEventTask*>(task))
            PostNamed(story->eventId, 0, 0);
    }
    for (int kind = 0; kind < 4; ++kind)
        store.Add(kind, 20, 1);
    Game::cResources all;
    for (int kind = 0; kind < 4; ++kind)
        all[kind] = 15;
    store.Spend(all);
    for (int step = 0; step < 3; ++step)
        gLevelTasks->Update(25);
    for (int i = 0; i < tasks; ++i) {
        Task::cLevelTask* task = gLevelTasks->tasks[i];
        (void)task->GetPluralText();
        (void)task->IsValid();
        task->SaveToIni("saved.ini");
    }

    delete gLevelTasks;
    gLevelTasks = nullptr;
    gResourceStore = nullptr;
    gEventRegistry = nullptr;
    gBalance = nullptr;
    return 0;
}
