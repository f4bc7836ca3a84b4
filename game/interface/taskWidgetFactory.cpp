// Task::CreateTaskWidget: the row class of each task type.
#include "engine/base/strText.h"
#include "game/interface/UILevelTask.h"
#include "game/interface/cLevelTask.h"

namespace Task {

namespace {

// Turns a level task into the interface row that shows it, driven by one table that pairs a type
// name with a row kind and, where the names differ, a layout section. CreateTaskWidget scans the
// table for the task's type, taskMakeRow allocates the matching class, and the new row is built
// from the shared row layout and named. Nothing here keeps a pointer to the row. Null comes back
// for a null task, a type not in the table and a type listed with no row, so callers have to
// handle it.
enum class eTaskRow { None, Collect, Counter, Remove, Title };

// One line of the table. The first entry whose type matches wins, so a second entry with the same
// name would not be reached.
struct sTaskRowType {
    const char* type;
    eTaskRow row;
    const char* section; // the title's layout section; null: the type name itself
};

// clang-format off
const sTaskRowType kTaskRowTypes[] = {
    {"collectResource", eTaskRow::Collect, nullptr},
    {"repair", eTaskRow::Counter, "RepairObject"},
    {"cure", eTaskRow::Counter, "cure"},
    {"destroy", eTaskRow::Counter, "DestroyObject"},
    {"remove", eTaskRow::Counter, "RemoveObject"},
    {"build", eTaskRow::Counter, "Build"},
    {"pick", eTaskRow::Remove, nullptr},
    {"SummerDaughter", eTaskRow::Title, nullptr}, {"AutumnDaughter", eTaskRow::Title, nullptr},
    {"WinterDaughter", eTaskRow::Title, nullptr}, {"PickaQuill", eTaskRow::Title, nullptr},
    {"PickAMushroom", eTaskRow::Title, nullptr}, {"PickaHeart", eTaskRow::Title, nullptr},
    {"PickaMask", eTaskRow::Title, nullptr}, {"PickaHydra", eTaskRow::Title, nullptr},
    {"SaveWolf", eTaskRow::Title, nullptr}, {"FeedWolf", eTaskRow::Title, nullptr},
    {"FindForester", eTaskRow::Title, nullptr}, {"FindWinterDaughter", eTaskRow::Title, nullptr},
    {"OpenADoor", eTaskRow::Title, nullptr},
    {"PickBerries", eTaskRow::None, nullptr},
    {"DefeatMerman", eTaskRow::Title, nullptr}, {"PutOutFireDrums", eTaskRow::Title, nullptr},
    {"PutOutFire", eTaskRow::Counter, "PutOutFire"},
    {"DefeatFireUnfaced", eTaskRow::Title, nullptr},
    {"rescue", eTaskRow::Counter, "RescueObject"},
    {"DefeatDragon", eTaskRow::Title, nullptr}, {"ActivateTotems", eTaskRow::Title, nullptr},
    {"ShipDown", eTaskRow::Title, nullptr}, {"MermaidSea", eTaskRow::Title, nullptr},
    {"HelpGesta", eTaskRow::Title, nullptr}, {"TalkRedhood", eTaskRow::Title, nullptr},
    {"OpenKeyDoor", eTaskRow::Title, nullptr}, {"CureRagnar", eTaskRow::Title, nullptr},
    {"TalkMonk", eTaskRow::Title, nullptr}, {"HelpDragonBaby", eTaskRow::Title, nullptr},
    {"DefeatIceWitch", eTaskRow::Title, nullptr}, {"CookGiantFood", eTaskRow::Title, nullptr},
    {"CloseGiants", eTaskRow::Title, nullptr},
    {"UnjailMermaid", eTaskRow::Counter, "UnjailMermaid"},
    {"UnjailWhale", eTaskRow::Title, nullptr}, {"RepairWhale", eTaskRow::Title, nullptr},
    {"DefeatWolf44", eTaskRow::Title, nullptr}, {"TalkWolf44", eTaskRow::Title, nullptr},
    {"DefeatWolf45", eTaskRow::Title, nullptr}, {"CatchWolf45", eTaskRow::Title, nullptr},
    {"Dragon231", eTaskRow::Title, nullptr}, {"Dragon232", eTaskRow::Title, nullptr},
};
// clang-format on

UILevelTask* taskMakeRow(const sTaskRowType& entry)
{
    // "repair" is laid out by "RepairObject", while "TalkMonk" has no section and is laid out by
    // "TalkMonk". The fallback takes the table's spelling, not the task's, which may differ in
    // case. Collect and Remove rows do not use it.
    const char* section = entry.section ? entry.section : entry.type;
    switch (entry.row) {
    case eTaskRow::Collect:
        return new UICollectResource();
    case eTaskRow::Counter:
        return new UICounterTask(section);
    case eTaskRow::Remove:
        return new UIRemoveObstacle();
    case eTaskRow::Title:
        return new UITitleTask(section);
    // None lands here, so "PickBerries" is found in the table and still yields no row.
    default:
        return nullptr;
    }
}

} // namespace

UILevelTask* CreateTaskWidget(cLevelTask* task)
{
    if (!task)
        return nullptr;
    for (const sTaskRowType& entry : kTaskRowTypes) {
        // Zero means equal, so a task type "REPAIR" still finds "repair".
        if (strCompareNoCase(task->type, entry.type) != 0)
            continue;
        UILevelTask* row = taskMakeRow(entry);
        // Stops a None entry before Build and SetName would be called on null.
        if (!row)
            return nullptr;
        row->Build(kTaskRowLayout, task);
        row->SetName(task->type);
        return row;
    }
    return nullptr;
}

} // namespace Task
