// Shared pieces of the task panel and task row tests: the layout files of the panel and of its
// rows, the translation texts, an intro animation of eight 400 ms tracks, and a fixture over the
// level-task kit that holds the in-level interface's marker.
#pragma once

#include "game/interface/UIInterface.h"
#include "game/interface/UILevelTask.h"
#include "game/interface/UITaskInterface.h"
#include "game/model/gameLevel.h"
#include "taskTestKit.h"

#include <cstdint>
#include <string>

// The rows' layout: plain texts stand for the pictures; "Ore" is a second colour text.
inline constexpr const char* kTestRowLayout = "[Task]\nx=0\ny=0\nxs=260\nys=28\n"
                                              "[TaskText]\ntype=colorText\nx=24\ny=2\nxs=190\nys=24\n"
                                              "[DotRed]\ntype=text\nx=2\ny=6\nxs=16\nys=16\n"
                                              "[DotGreen]\ntype=text\nx=2\ny=6\nxs=16\nys=16\n"
                                              "[DotEmpty]\ntype=text\nx=0\ny=4\nxs=20\nys=20\n"
                                              "[Parts]\ntype=text\nx=214\ny=2\nxs=44\nys=24\n"
                                              "[CollectResource]\ntype=text\nx=110\ny=0\nxs=28\nys=28\n"
                                              "[Ore]\ntype=colorText\nx=112\ny=2\nxs=24\nys=24\n"
                                              "[Food]\ntype=text\nx=112\ny=2\nxs=24\nys=24\n"
                                              "[ResourceValue]\ntype=text\nx=144\ny=2\nxs=50\nys=24\n";

// The completed colour: the same in every test of the run, as it is read once per run.
inline constexpr const char* kTestCompletedColor =
    "[TaskCompletedColor]\nr=120\ng=255\nb=120\na=255\n";
inline constexpr uint32_t kTestCompletedArgb = 0xFF78FF78u;

// The text of a row's child, "<no name>" without that child.
inline std::string taskRowText(UIWnd* row, const char* child)
{
    UIWnd* window = row ? row->FindChild(child) : nullptr;
    if (!window)
        return "<no " + std::string(child) + ">";
    char text[256];
    window->GetTextUtf8(text, sizeof(text));
    return text;
}

// A little-endian int or float appended to a byte string.
template <class T> void taskTestPut(std::string& bytes, T value)
{
    bytes.append(reinterpret_cast<const char*>(&value), sizeof(value));
}

class TaskPanelTest : public TaskTest {
protected:
    static constexpr const char* kIntroFile = "data/anim/ui/intro.anm2";

    void SetUp() override
    {
        TaskTest::SetUp();
        gameBalanceDefaults(&balance);
        gInterfaceMarker = &m_marker;
        work.Write("data/interface/task.ini", std::string(kTestRowLayout) + m_titles);
        WritePanelLayout("anim=data/anim/ui/intro.anm2\nanimationDirectory=data/anim/ui/\n");
        WriteIntro(8);
    }
    void TearDown() override
    {
        gInterfaceMarker = nullptr;
        TaskTest::TearDown();
    }
    // taskInterface.ini with these [Pad] keys.
    void WritePanelLayout(const std::string& pad)
    {
        work.Write("data/interface/taskinterface.ini",
                   "[Pad]\n" + pad +
                       "[Table]\ntype=table\nx=10\ny=14\nrows=8\nstepY=32\nlayout=1\n" +
                       kTestCompletedColor);
        iniFreeAll();
    }
    // A timing-only intro: tracks "1_Task" .. "<n>_Task" of 0.4 s each, one after the other.
    void WriteIntro(int tracks)
    {
        std::string node;
        for (const int value : {999, 0, 0, 0})
            taskTestPut(node, value);
        work.Write(kIntroFile, node);
        std::string list;
        taskTestPut(list, tracks);
        for (int i = 1; i <= tracks; ++i) {
            const std::string name = std::to_string(i) + "_Task";
            taskTestPut(list, static_cast<int32_t>(name.size()));
            list += name;
            taskTestPut(list, 0);
            taskTestPut(list, 0);
            taskTestPut(list, 0.4f * static_cast<float>(i - 1));
            taskTestPut(list, 0.4f * static_cast<float>(i));
        }
        work.Write("data/anim/ui/intro.apl", list);
    }
    // Translation texts: the titles and objects' names the tests use.
    void WriteTexts(const std::string& more = "")
    {
        work.Write("data/translation.ini",
                   "#T_REPAIR=Repair\n#T_PICK=Pick up\n#T_REMOVE=Drive away\n#T_BUILD=Build\n"
                   "#T_HEART=Find the heart\n#OBJ_BRIDGE=bridge\n#OBJ_BRIDGE4=bridges\n"
                   "#OBJ_BRIDGE5=many bridges\n#OBJ_BAG=the bag\n" +
                       more);
        iniFreeAll();
    }

    uint8_t m_marker = 1;
    std::string m_titles = "[RepairObject]\nname=#T_REPAIR\n[Pick]\nname=#T_PICK\n"
                           "[RemoveObstacle]\nname=#T_REMOVE\n[Build]\nname=#T_BUILD\n"
                           "[PickaHeart]\nname=#T_HEART\n";
};
