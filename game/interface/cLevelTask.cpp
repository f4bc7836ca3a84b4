// The level task base: its keys, the counting rule, completion, progress and appearance.
#include "game/interface/cLevelTask.h"

#include "core/util/strHash.h"
#include "core/util/valueLimits.h"
#include "engine/config/iniApi.h"
#include "engine/config/locText.h"
#include "engine/files/fileApi.h"
#include "game/map/cMap.h"
#include "game/map/cObject.h"
#include "game/rules/cEventRegistry.h"

namespace Task {

namespace {

// Section names, tags and types are all hashed here, so an id from a task file can be compared
// with an id carried by an event.
int32_t taskNameId(const char* text)
{
    return static_cast<int32_t>(strHashSafe(text));
}

// Reads a text key into the buffer and gives its name id (0 when empty).
int32_t taskReadText(TaskText& out, const char* file, const char* section, const char* key)
{
    out.Set(iniGetString(file, section, key, ""));
    return taskNameId(out.c_str());
}

// Posts 2 or 3 with the task's ids and the point.
void taskPostDone(int type, const cLevelTask& task, int x, int y)
{
    // param1 is the hash of the section name, the same value OnEvent compares with the hash of
    // another task's appearTask. This is how one task's completion reveals the next.
    gamePostEvent(type, [&](Game::cEvent& event) {
        event.param0 = task.taskId;
        event.param1 = taskNameId(task.sectionName.c_str());
        event.param2 = task.typeId;
        event.x = x;
        event.y = y;
    });
}

} // namespace

void cLevelTask::OnEvent(const Game::cEvent& event)
{
    Game::cObserver::OnEvent(event);
    switch (event.type) {
    case GameEvent::DrivenAway:
    case GameEvent::ObjectGathered:
    case GameEvent::ObjectCompleted:
        // Id 0 means no tag, so the test for 0 keeps a task without one from matching an event
        // whose nameId is 0.
        if (appearTagId != 0 && event.nameId == appearTagId)
            Appear();
        break;
    case GameEvent::TaskCompleted:
        if (appearTask.Length() > 0 && event.param1 == taskNameId(appearTask.c_str()))
            Appear();
        break;
    default:
        break;
    }
}

void cLevelTask::Appear()
{
    hidden = false;
    gamePostEvent(GameEvent::TaskRowsLayout);
}

// Reads the keys shared by all kinds. When it returns early sectionName is left untouched, and the
// derived loaders test for an empty sectionName to learn that nothing was read.
void cLevelTask::LoadFromIni(const char* file, const char* section)
{
    if (!file || !file[0] || !section || !section[0] || !fileExists(file))
        return;
    order = iniGetInt(file, section, "order", 0);
    sectionName.Set(section);
    taskId = taskNameId(section);
    typeId = taskReadText(type, file, section, "type");
    objectTagId = taskReadText(objectTag, file, section, "objectTag");
    objectTypeId = taskReadText(objectType, file, section, "objectType");
    appearTagId = taskReadText(appearTag, file, section, "appearTag");
    const char* appear = iniGetString(file, section, "appearTask", "");
    // Unlike the keys above, an absent appearTask leaves the field's present value in place.
    if (appear[0])
        appearTask.Set(appear);
    hidden = iniGetInt(file, section, "isHidden", 0) != 0;
    objectsMax = Core::LimitCount(iniGetInt(file, section, "objectsMax", 0));
    taskReadText(objectsName, file, section, "objectsName");
    // The plural keys are built from the base key: "barrel" gives "barrel4" and "barrel5".
    // GetPluralText chooses among the three.
    objectsName4.Format("%s4", objectsName.c_str());
    objectsName5.Format("%s5", objectsName.c_str());
    parts = iniGetInt(file, section, "parts", 0);
}

void cLevelTask::SaveToIni(const char* file)
{
    if (!file || !file[0] || sectionName.Length() == 0)
        return;
    const char* section = sectionName.c_str();
    iniSetInt(file, section, "order", order, false);
    iniSetString(file, section, "type", type.c_str(), false);
    iniSetString(file, section, "objectTag", objectTag.c_str(), false);
    iniSetString(file, section, "objectType", objectType.c_str(), false);
    iniSetString(file, section, "appearTag", appearTag.c_str(), false);
    iniSetString(file, section, "appearTask", appearTask.c_str(), false);
    // Writes the current flag, so a task that has already appeared is saved as visible. The run's
    // counters and the done flag are not written.
    iniSetInt(file, section, "isHidden", hidden ? 1 : 0, false);
    iniSetInt(file, section, "objectsMax", objectsMax, false);
    // Without a name of its own the task borrows the name key of the map object its tag points to.
    // This needs a loaded map and a non-zero tag; otherwise the name is saved empty.
    if (objectsName.Length() == 0 && gMap && objectTagId != 0) {
        Map::cObject* object = gMap->FindByNameHash(objectTagId);
        const char* key = object ? object->GetNameKey() : nullptr;
        if (key)
            objectsName.Set(key);
    }
    iniSetString(file, section, "objectsName", objectsName.c_str(), false);
    iniSetInt(file, section, "parts", parts, false);
}

void cLevelTask::SetCompleted(int x, int y)
{
    // A repeated call neither posts nor counts again until PostUndone clears the flag.
    if (done)
        return;
    taskPostDone(GameEvent::TaskCompleted, *this, x, y);
    ++progressCount;
    done = true;
}

void cLevelTask::PostProgress(int x, int y)
{
    gamePostEvent(GameEvent::TaskProgress, [&](Game::cEvent& event) {
        event.param0 = taskId;
        event.x = x;
        event.y = y;
    });
    ++progressCount;
}

// Works in one of two ways, chosen by objectsMax. With objectsMax 3, the first two matching events
// post progress and the third completes the task. With 0 or 1, the type is ignored and only the
// object carrying the tag completes it.
void cLevelTask::CountObject(int32_t eventTypeId, int32_t eventSubTypeId, int32_t nameId, int x,
                             int y)
{
    if (objectsMax > 1) {
        const bool matches = eventTypeId == objectTypeId ||
                             (eventSubTypeId != 0 && eventSubTypeId == objectTypeId);
        if (!matches)
            return;
        ++counted;
        if (counted == objectsMax)
            SetCompleted(x, y);
        else
            PostProgress(x, y);
        return;
    }
    if (objectTagId != 0 && nameId == objectTagId)
        SetCompleted(x, y);
}

const char* cLevelTask::GetPluralText() const
{
    // Uses the number still to go, or the full total once all are counted. With objectsMax 7,
    // counted 2 leaves 5 and picks the "5" form, counted 3 leaves 4 and picks the "4" form,
    // counted 6 leaves 1 and picks the plain name, and counted 7 goes back to 7.
    const int n = counted == objectsMax ? objectsMax : objectsMax - counted;
    if (n >= 5 && locHasText(objectsName5.c_str()))
        return objectsName5.c_str();
    if (n >= 2 && n <= 4 && locHasText(objectsName4.c_str()))
        return objectsName4.c_str();
    // Also the fallback when the chosen plural form has no text; a missing "5" form does not try
    // the "4" form.
    return objectsName.c_str();
}

// Clearing done lets SetCompleted post again later. progressCount is not taken back.
void cLevelTask::PostUndone()
{
    taskPostDone(GameEvent::TaskReopened, *this, 0, 0);
    done = false;
}

} // namespace Task
