// Task::cLevelTask and its kinds: one goal of the level, read from one section of the level's
// task.ini. A task hears the game events RegisterTaskGoal subscribed it to, counts those that
// concern it and posts its own: 2 done, 3 undone (collect tasks only), 4 progress, 5 appeared.
// Without the level's event registry nothing is posted, but counters and flags still change.
//
// Event fields read: 27, 83 and 108: nameId, typeId, subTypeId, x, y; 31: nameId, typeId (the
// building's sub-type), x, y; 2 from another task: param1. Posted 2 and 3 carry param0 the task
// id, param1 the name id of the section name, param2 the type id and the point; 4 carries param0
// and the point.
//
// Files: cLevelTask.cpp (loading, saving, counting, the base's events), cLevelTaskKinds.cpp.
// Game-loop thread only.
#pragma once

#include "engine/base/gFixedString.h"
#include "game/rules/cObserver.h"

#include <cstdint>

namespace Game {
class cEventRegistry;
}

namespace Task {

constexpr int kTaskTextSize = 100;
using TaskText = gFixedString<kTaskTextSize>;

class cLevelTask : public Game::cObserver {
public:
    virtual ~cLevelTask() = default;

    // ---- Virtual operations, in slot order ---------------------------------------------------
    // GameEvent::ObjectCompleted, GameEvent::ObjectGathered and GameEvent::DrivenAway whose nameId
    // is the appear tag id, and GameEvent::TaskCompleted whose param1 is the name id of the appear
    // task, make the task visible and post 5. An empty tag or appear task matches nothing.
    void OnEvent(const Game::cEvent& event) override;
    // The base keys, then the kind's keys; nothing for an empty or missing file or an empty
    // section.
    virtual void LoadFromIni(const char* file, const char* section);
    virtual void Update(int dt) { (void)dt; }
    // Subscribes the task to its own event (story tasks only).
    virtual void RegisterForEvent(Game::cEventRegistry* registry) { (void)registry; }
    // Writes the keys back to the task's section (nothing for an empty file or section name).
    virtual void SaveToIni(const char* file);
    virtual bool IsValid() { return true; }

    // ---- Shared rules --------------------------------------------------------------------------
    // Not done yet: posts GameEvent::TaskCompleted with the point, counts one step and becomes
    // done.
    void SetCompleted(int x, int y);
    // Posts 4 with the point and counts one step.
    void PostProgress(int x, int y);
    // With objectsMax above 1: an event whose typeId, or whose non-zero subTypeId, equals the
    // object type id is counted; the count reaching objectsMax completes the task, below it
    // posts progress. Otherwise the event's nameId equal to the (non-zero) object tag id
    // completes the task.
    void CountObject(int32_t typeId, int32_t subTypeId, int32_t nameId, int x, int y);
    // The localisation key of the task's text for the objects still to go: the objects name, or
    // its "4" form for 2 to 4, its "5" form for 5 and more, when the localisation has that text.
    const char* GetPluralText() const;

    // ---- Fields, in order ----------------------------------------------------------------------
    int32_t taskId = -1; // name id of the section name
    int32_t typeId = 0;
    int32_t order = 0;
    int32_t objectTagId = 0;  // 0: no tag
    int32_t objectTypeId = 0; // 0: no type
    int32_t appearTagId = 0;  // 0: no tag
    TaskText sectionName;
    TaskText type;
    TaskText objectTag;
    TaskText objectType;
    TaskText appearTag;
    TaskText appearTask;
    int32_t objectsMax = 0; // 0 or 1: one named object
    int32_t counted = 0;
    int32_t parts = 0;         // denominator of the row's parts counter; 0 none
    int32_t progressCount = 0; // one per progress event and one at completion
    TaskText objectsName;
    TaskText objectsName4;
    TaskText objectsName5;
    bool done = false;
    bool hidden = false;

protected:
    void Appear();     // visible, posts GameEvent::TaskRowsLayout
    void PostUndone(); // posts GameEvent::TaskReopened at (0, 0) and is no longer done
};

// Reaches its resource amount: done at the barn's position when the store holds the amount, and
// undone again (GameEvent::TaskReopened) when the store falls below it.
class cCollectResource : public cLevelTask {
public:
    void OnEvent(const Game::cEvent& event) override;
    void LoadFromIni(const char* file, const char* section) override;
    void SaveToIni(const char* file) override;
    bool IsValid() override; // kind 0..3 and amount above 0
    // The amount still missing from the store; 0 when reached or without a store.
    int32_t GetRemaining() const;

    int32_t resourceKind = 4;
    int32_t amount = 0;
};

// Counts buildings built (GameEvent::BuildingBuilt).
class cBuildBuilding : public cLevelTask {
public:
    void OnEvent(const Game::cEvent& event) override;
    void LoadFromIni(const char* file, const char* section) override;
    void SaveToIni(const char* file) override;

    TaskText building;
};

// Counts objects completed or repaired (GameEvent::ObjectCompleted).
class cRepairObject : public cLevelTask {
public:
    void OnEvent(const Game::cEvent& event) override;
};

// Counts objects picked up or driven away (GameEvent::ObjectGathered, GameEvent::DrivenAway), done
// or not. With isAny set it counts nothing, so it never completes: loading such a task logs a
// warning.
class cRemoveObstacle : public cLevelTask {
public:
    void OnEvent(const Game::cEvent& event) override;
    void LoadFromIni(const char* file, const char* section) override;
    void SaveToIni(const char* file) override;

    bool pick = false; // isRemove is 0
    bool any = false;  // isAny is not 0
};

// A story task: done by its own game event, at once or (counted form) after objectsMax of them.
class cEventTask : public cLevelTask {
public:
    cEventTask(int32_t eventNumber, bool countedForm) : eventId(eventNumber), isCounted(countedForm)
    {
    }

    void OnEvent(const Game::cEvent& event) override;
    void RegisterForEvent(Game::cEventRegistry* registry) override; // nothing above 257

    int32_t eventId;
    bool isCounted;
};

} // namespace Task
