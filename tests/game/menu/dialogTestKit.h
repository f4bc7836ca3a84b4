// Shared pieces of the dialog, options, pause menu and collection tests: a fresh game folder with small layouts written by the tests,
// the demo's menu files linked beside them where a test asks, the recorder device with draw
// capture, the screen values, a window that owns dialogs as the menus do and records the commands
// it hears, the pointer moved as the input callback moves it, and the sounds played (caught at
// the link).
#pragma once

#include "core/ui/uiScreenSwitch.h"
#include "core/util/gameScreen.h"
#include "engine/base/cSingleton.h"
#include "engine/config/iniApi.h"
#include "engine/config/settings.h"
#include "engine/graphics/grDevice.h"
#include "engine/sound/sndApi.h"
#include "engine/ui/UIWnd.h"
#include "engine/ui/uiApi.h"
#include "engine/ui/uiKeys.h"
#include "game/interface/cGameCursor.h"
#include "game/menu/cDialogOwner.h"
#include "platform/os/osMessageBox.h"
#include "support/rdDrawCapture.h"
#include "support/tempWorkFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

std::vector<std::string>& menuPlayedSounds(); // menuSoundCapture.cpp

constexpr int kMenuStep = 25;

// A question's layout: the window at (232, 254), a text, the answers and a panel.
inline const std::string kMenuDialogLayout =
    "[Main]\nx=232\ny=254\nxs=560\nys=260\n"
    "[Exit]\ntype=text\nx=40\ny=40\nxs=480\nys=120\nname=Leave?\n"
    "[Abort]\ntype=text\nx=40\ny=40\nxs=480\nys=120\nname=Give up?\n"
    "[Restart]\ntype=text\nx=40\ny=40\nxs=480\nys=120\nname=Again?\n"
    "[DialogYes]\ntype=sprite\nstage=1\nx=24\ny=186\nxs=240\nys=48\n"
    "[DialogNo]\ntype=sprite\nstage=1\nx=296\ny=186\nxs=240\nys=48\n"
    "[DialogCancel]\ntype=sprite\nstage=1\nx=296\ny=130\nxs=240\nys=48\n"
    "[WarningOk]\ntype=sprite\nstage=1\nx=160\ny=186\nxs=240\nys=48\n"
    "[Back]\ntype=sprite\nx=0\ny=0\nxs=560\nys=260\n";

// The pointer as the input callback moves it: first the game cursor's place (a cursor of the
// test's own while none exists), then the move handler of the window that takes the input.
class cTestPointer {
public:
    cTestPointer()
    {
        if (!gGameCursor)
            gGameCursor = &m_cursor;
    }
    ~cTestPointer()
    {
        if (gGameCursor == &m_cursor)
            gGameCursor = nullptr;
    }
    cTestPointer(const cTestPointer&) = delete;
    cTestPointer& operator=(const cTestPointer&) = delete;

    // Onto the middle of target, through input's handler; the packed point.
    int MoveOnto(UIWnd* input, const UIWnd* target)
    {
        gGameCursor->x = target->m_x + target->m_xs / 2;
        gGameCursor->y = target->m_y + target->m_ys / 2;
        const int point = uiMakePoint(gGameCursor->x, gGameCursor->y);
        input->OnMouseMove(0, point);
        return point;
    }
    // Onto target, then button 1 pressed and released there.
    void Click(UIWnd* input, const UIWnd* target)
    {
        const int point = MoveOnto(input, target);
        input->OnPress(UI_MOUSE_LEFT, point);
        input->OnRelease(UI_MOUSE_LEFT, point);
    }
    bool IsOver(UIWnd* window) const { return window->HitTest(gGameCursor->x, gGameCursor->y); }

private:
    cGameCursor m_cursor;
};

// A window that owns dialogs through the owner helper, drops one on its answer and records the
// commands and presses it hears.
class MenuOwner : public UIWnd {
public:
    MenuOwner() { SetName("Owner"); }
    int OnCommand(UIWnd* sender) override
    {
        commands.push_back(sender ? sender->GetName() : "(null)");
        if (sender && dialog.Get() && sender == dialog.Get()->answer)
            dialog.Drop();
        return 1;
    }
    int OnPress(int code, int) override
    {
        presses.push_back(code);
        return 1;
    }
    Menu::cDialogOwner dialog{this};
    std::vector<std::string> commands;
    std::vector<int> presses;
};

class DialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        osSetMessageBoxHook([](const std::string&, const std::string&, unsigned) { return 1; });
        gameSetScreenValues(1366, 768, 171);
        rdUseDrawCapture();
        ASSERT_EQ(grInit(1366, 768, 32, 0, 0, &windowToken), GR_INIT_OK);
        work.Write("data/menu/dialog.ini", kMenuDialogLayout);
        menuPlayedSounds().clear();
    }
    void TearDown() override
    {
        uiDeleteRetiredWindows();
        grDone(false);
        rdSetSystemFactory(nullptr);
        gameSetScreenValues(1024, 768, 0);
        iniFreeAll();
        appDestroySingletons();
        osSetMessageBoxHook({});
    }
    // The demo's menu files (layouts and pictures) linked beside those the test wrote.
    void LinkDemoMenu()
    {
        namespace fs = std::filesystem;
        const fs::path menu = work.Path() / "data" / "menu";
        fs::create_directories(menu);
        for (const fs::directory_entry& entry :
             fs::directory_iterator(fs::path(BRASK_DATA_DIR) / "menu"))
            if (!fs::exists(menu / entry.path().filename()))
                fs::create_symlink(entry.path(), menu / entry.path().filename());
    }
    // The demo's menu files with the demo's data entries named linked in (not the test's dialog
    // layout), and a player folder of the test's own.
    void UseDemoMenu(std::initializer_list<const char*> entries)
    {
        namespace fs = std::filesystem;
        fs::remove(work.Path() / "data/menu/dialog.ini");
        LinkDemoMenu();
        for (const char* entry : entries)
            fs::create_symlink(fs::path(BRASK_DATA_DIR) / entry, work.Path() / "data" / entry);
        profileSetUserFolder((work.Path() / "user").string().c_str());
        profileInit();
    }
    // The fills of one drawing of the window.
    std::vector<sCapturedFill> Fills(UIWnd* window)
    {
        rdCapturedDraws().clear();
        EXPECT_TRUE(grBeginScene());
        window->Draw();
        grEndScene();
        return rdCapturedFills();
    }

    TempWorkFolder work;
    int windowToken = 0;
};
