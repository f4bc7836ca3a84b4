// Task::UILevelTask and its kinds: one row of the task panel, showing one level task: a status
// dot (red while open, green when done), the task's text, an optional parts counter and, for
// collect tasks, the resource's icon and the amount still missing. CreateTaskWidget picks the
// class by the task's type; the panel (UITaskInterface) owns, reveals and refreshes the rows.
//
// Layout "data/interface/task.ini": [Task] the row's window keys; [TaskText] (a colorText),
// [DotRed], [DotGreen], [DotEmpty], [Parts] its children; [CollectResource], [ResourceValue] and
// one section per resource name the collect row's; one section per title with key `name`, the
// title's key in "data/translation.ini". Children stand at offsets inside the row.
//
// Files: UILevelTask.cpp (the base row), UILevelTaskKinds.cpp (the kinds), taskWidgetFactory.cpp
// (CreateTaskWidget). Game-loop thread only.
#pragma once

#include "core/util/cTimer.h"
#include "engine/base/gFixedString.h"
#include "engine/ui/UIWnd.h"

#include <cstdint>

namespace Task {

class cLevelTask;

constexpr const char* kTaskRowLayout = "data/interface/task.ini";
constexpr int32_t kTaskRowRevealPeriod = 500; // ms the fade-in takes
constexpr int32_t kTaskRowHoverPeriod = 1000; // ms between two highlights of the task's objects

class UILevelTask : public UIWnd {
public:
    static constexpr const char* kTextChild = "TaskText";

    UILevelTask() = default;

    // ---- UIWnd operations ------------------------------------------------------------------------
    // While the task is open, at most once per hover period: the task's objects highlighted.
    int OnMouseMove(int buttons, int point) override;
    // The fade-in (alpha up to 255 over the reveal period), the hover timer, then the children.
    int Update(int ms) override;
    int Draw() override; // nothing while hidden
    // Not while hidden; x in [x, x + |xs|), y in [y - 10, y + 6).
    bool HitTest(int px, int py) override;

    // ---- Own operations --------------------------------------------------------------------------
    // Nothing for an empty or missing file or a null task. The row's keys, the children, the
    // task's ids; the row hidden until Reveal. Then the kind's part.
    virtual void Build(const char* file, cLevelTask* task);
    // The dots and the text colours from the task's state, the parts counter.
    virtual void Refresh(cLevelTask* task);

    // Shown, fading in over the reveal period.
    void Reveal();

    // ---- Fields ----------------------------------------------------------------------------------
    int32_t taskId = -1;
    Core::cTimer hoverTimer;
    int32_t objectTypeId = 0;
    int32_t objectTagId = 0;
    bool done = false; // the task's done flag at the last refresh
    Core::cTimer revealTimer;
    gFixedWString<100> title;

protected:
    // The translation text of key `name` of the section of the row's layout file.
    void ReadTitle(const char* file, const char* section);
    // The base refresh, then the TaskText child: the title, a blank, the count still to go
    // (objectsMax above 1) and the objects' name in its plural form.
    void RefreshWithTaskText(cLevelTask* task);
};

// The collect-resource row: the resource's icon and the amount still missing.
class UICollectResource : public UILevelTask {
public:
    // Shows the resource's sources (done or not), at most once per hover period.
    int OnMouseMove(int buttons, int point) override;
    void Build(const char* file, cLevelTask* task) override;
    void Refresh(cLevelTask* task) override;
    // The "CollectResource" child's point and the row's size (width - 20, height).
    void GetResourcePosition(gPoint* point, gPoint* size);

    int32_t resourceKind = 4;
};

// A row titled from its own layout section, followed by the count and the objects' name.
class UICounterTask : public UILevelTask {
public:
    explicit UICounterTask(const char* section) : m_section(section) {}
    void Build(const char* file, cLevelTask* task) override;
    void Refresh(cLevelTask* task) override;

private:
    gFixedString<100> m_section;
};

// A pick row: titled "Pick" when the task picks (isRemove 0), else "RemoveObstacle".
class UIRemoveObstacle : public UILevelTask {
public:
    void Build(const char* file, cLevelTask* task) override;
    void Refresh(cLevelTask* task) override;

    bool pick = false;
};

// A story row: its title alone.
class UITitleTask : public UILevelTask {
public:
    explicit UITitleTask(const char* section) : m_section(section) {}
    void Build(const char* file, cLevelTask* task) override;

private:
    gFixedString<100> m_section;
};

// The row of the task's type (ASCII case ignored), built from "data/interface/task.ini" and named
// after the type; null for "PickBerries" and a type without a row.
UILevelTask* CreateTaskWidget(cLevelTask* task);

// The completed text colour of [TaskCompletedColor] of "data/interface/taskInterface.ini", read
// once per run.
uint32_t TaskCompletedColor();

} // namespace Task
