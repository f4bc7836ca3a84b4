// The task factory: a task.ini section's "type" names the task kind, or a story task with the
// game event that completes it.
#include "engine/base/strText.h"
#include "engine/config/iniApi.h"
#include "engine/files/fileApi.h"
#include "game/interface/cLevelTask.h"
#include "game/interface/cLevelTaskContainer.h"

namespace Task {

namespace {

enum class TaskKind { Collect, Repair, Build, Remove };

struct sTaskKindName {
    const char* name;
    TaskKind kind;
};

// The row's kind, not its word, picks the class: "cure" and "destroy" both make a cRepairObject,
// while "pick" and "FeedWolf" make a cRemoveObstacle.
const sTaskKindName kTaskKindNames[] = {
    {"collectResource", TaskKind::Collect}, {"repair", TaskKind::Repair},
    {"rescue", TaskKind::Repair},           {"cure", TaskKind::Repair},
    {"build", TaskKind::Build},             {"destroy", TaskKind::Repair},
    {"remove", TaskKind::Repair},           {"pick", TaskKind::Remove},
    {"SaveWolf", TaskKind::Remove},         {"FeedWolf", TaskKind::Remove},
    {"PutOutFire", TaskKind::Repair},
};

// The event and the counted flag go unchanged into the cEventTask made for the name.
struct sStoryTaskName {
    const char* name;
    int32_t event;
    bool counted;
};

// Names must be unique, since the first match wins, but events may repeat: "TalkRedhood" and
// "CureRagnar" both wait for 97.
const sStoryTaskName kStoryTaskNames[] = {
    {"DefeatDragon", 217, false},     {"SummerDaughter", 43, false},
    {"AutumnDaughter", 44, false},    {"WinterDaughter", 46, false},
    {"PickaQuill", 87, false},        {"PickaHeart", 91, false},
    {"PickaMask", 200, false},        {"PickAMushroom", 92, false},
    {"PickaHydra", 207, false},       {"FindForester", 156, false},
    {"PickBerries", 89, true},        {"FindWinterDaughter", 199, false},
    {"OpenADoor", 201, false},        {"DefeatMerman", 205, false},
    {"PutOutFireDrums", 99, false},   {"DefeatFireUnfaced", 208, false},
    {"ActivateTotems", 219, false},   {"ShipDown", 226, false},
    {"MermaidSea", 227, false},       {"HelpGesta", 28, false},
    {"TalkRedhood", 97, false},       {"OpenKeyDoor", 61, false},
    {"CureRagnar", 97, false},        {"TalkMonk", 230, false},
    {"HelpDragonBaby", 232, false},   {"DefeatIceWitch", 233, false},
    {"CookGiantFood", 237, false},    {"CloseGiants", 236, false},
    {"UnjailMermaid", 239, true},     {"UnjailWhale", 246, true},
    {"RepairWhale", 247, true},       {"DefeatWolf44", 253, true},
    {"TalkWolf44", 248, true},        {"DefeatWolf45", 252, true},
    {"CatchWolf45", 254, true},       {"Dragon231", 256, true},
    {"Dragon232", 257, true},
};

cLevelTask* taskOfKind(TaskKind kind)
{
    switch (kind) {
    case TaskKind::Collect:
        return new cCollectResource();
    case TaskKind::Build:
        return new cBuildBuilding();
    case TaskKind::Remove:
        return new cRemoveObstacle();
    // Repair has no case of its own and lands here, as would a new kind added without one.
    default:
        return new cRepairObject();
    }
}

// Kind names are searched before story names, so a word in both tables would make a kind task.
// Case does not matter: "pickberries" finds the "PickBerries" row and makes a cEventTask with
// event 89, counted. An empty or unknown type matches no row and gives null.
cLevelTask* taskOfType(const char* type)
{
    for (const sTaskKindName& row : kTaskKindNames)
        if (strCompareNoCase(type, row.name) == 0)
            return taskOfKind(row.kind);
    for (const sStoryTaskName& row : kStoryTaskNames)
        if (strCompareNoCase(type, row.name) == 0)
            return new cEventTask(row.event, row.counted);
    return nullptr;
}

} // namespace

// Returns a newly allocated task that the caller must take over, or null for an empty argument, an
// absent file or an unknown type. To add a task type, add a row to one of the tables; this
// function stays as it is.
cLevelTask* CreateTask(const char* file, const char* section)
{
    if (!file || !file[0] || !section || !section[0] || !fileExists(file))
        return nullptr;
    // A section without a "type" reads as empty text, which ends as null like an unknown type.
    const TaskText type(iniGetString(file, section, "type", ""));
    cLevelTask* task = taskOfType(type.c_str());
    // The type only selects the class; the task then reads its own settings from the same section,
    // and it is returned whatever comes of that load.
    if (task)
        task->LoadFromIni(file, section);
    return task;
}

} // namespace Task
