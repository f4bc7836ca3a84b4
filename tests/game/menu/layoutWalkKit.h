// Every layout of the demo data walked window by window: the demo data linked into a fresh game
// folder, the recorder device with draw capture (at 1024 x 768), the game's widget makers, and
// each section of every INI file below data/ handed to the layout loader. A section that makes
// no window (no type, or a map object's) is passed over; a switch's or a bar's items come with
// their owner only. Message boxes (a missing picture) are caught.
#pragma once

#include "core/ui/uiLoader.h"
#include "core/ui/uiScreenSwitch.h"
#include "core/util/gameScreen.h"
#include "engine/app/appVersion.h"
#include "engine/base/cSingleton.h"
#include "engine/config/iniApi.h"
#include "engine/graphics/grDevice.h"
#include "engine/ui/UISwitchBase.h"
#include "game/interface/interfaceWidgets.h"
#include "game/menu/menuWidgets.h"
#include "platform/os/osMessageBox.h"
#include "support/rdDrawCapture.h"
#include "support/tempWorkFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

inline std::string layoutLower(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The vertices of one drawing of the window on the capturing recorder, in order.
inline std::vector<sCapturedVertex> layoutDrawnVertices(UIWnd* window)
{
    rdCapturedDraws().clear();
    if (grBeginScene()) {
        window->Draw();
        grEndScene();
    }
    std::vector<sCapturedVertex> vertices;
    for (const sCapturedDraw& draw : rdCapturedDraws())
        vertices.insert(vertices.end(), draw.vertices.begin(), draw.vertices.end());
    return vertices;
}

inline std::vector<std::string>& layoutWalkMessages()
{
    static std::vector<std::string> messages;
    return messages;
}

class LayoutWalk : public ::testing::Test {
protected:
    using tVisit = std::function<void(const std::string& file, const std::string& section,
                                      UIWnd* window)>;

    void SetUp() override
    {
        layoutWalkMessages().clear();
        osSetMessageBoxHook([](const std::string& text, const std::string&, unsigned) {
            layoutWalkMessages().push_back(text);
            return 1;
        });
        namespace fs = std::filesystem;
        fs::create_directories(work.Path() / "data");
        for (const fs::directory_entry& entry : fs::directory_iterator(BRASK_DATA_DIR))
            if (entry.path().filename() != "test.ini")
                fs::create_symlink(entry.path(), work.Path() / "data" / entry.path().filename());
        gameSetScreenValues(1024, 768, 0);
        appBraskEngineInit(BRASKENGINE_VERSION);
        rdUseDrawCapture();
        ASSERT_EQ(grInit(1024, 768, 32, 0, 0, &windowToken), GR_INIT_OK);
        Interface::RegisterWidgets();
        Menu::RegisterWidgets();
    }
    void TearDown() override
    {
        EXPECT_TRUE(layoutWalkMessages().empty()) << layoutWalkMessages().front();
        uiDeleteRetiredWindows();
        grDone(false);
        rdSetSystemFactory(nullptr);
        iniFreeAll();
        appDestroySingletons();
        osSetMessageBoxHook({});
    }

    // Every INI file of the demo data, below data/ ("menu/options.ini"), in name order.
    static std::vector<std::string> LayoutFiles()
    {
        namespace fs = std::filesystem;
        std::vector<std::string> files;
        const fs::path root(BRASK_DATA_DIR);
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root))
            if (entry.is_regular_file() && entry.path().extension() == ".ini")
                files.push_back(fs::relative(entry.path(), root).generic_string());
        std::sort(files.begin(), files.end());
        return files;
    }
    static std::vector<std::string> Sections(const std::string& path)
    {
        std::vector<char> buffer(1 << 18);
        iniListSections(path.c_str(), buffer.data(), static_cast<int>(buffer.size()));
        std::vector<std::string> sections;
        for (const char* s = buffer.data(); *s; s += std::strlen(s) + 1)
            sections.push_back(s);
        return sections;
    }
    // Each window of every layout, loaded apart from the others under a bare screen; the
    // windows of one file live until the file's last visit.
    static void ForEachWindow(const tVisit& visit)
    {
        for (const std::string& file : LayoutFiles()) {
            const std::string path = "data/" + file;
            UIWnd screen;
            std::vector<std::pair<std::string, UIWnd*>> windows;
            std::set<std::string> items;
            for (const std::string& section : Sections(path)) {
                UIWnd* window =
                    uiCreateChildFromIni(&screen, path.c_str(), section.c_str(), false);
                if (!window)
                    continue;
                windows.emplace_back(section, window);
                if (dynamic_cast<UISwitchBase*>(window))
                    for (int i = 0; UIWnd* item = window->ChildAt(i); ++i)
                        items.insert(layoutLower(item->GetIniSection()));
            }
            for (const auto& [section, window] : windows)
                if (!items.count(layoutLower(section)))
                    visit(file, section, window);
        }
    }

    TempWorkFolder work;
    int windowToken = 0;
};
