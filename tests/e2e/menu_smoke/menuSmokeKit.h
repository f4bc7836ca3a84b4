// The demo's menus driven headless through the program's own code from its real start: a
// temporary program folder (the source game.ini, the built data, an empty data/test.ini), fresh
// user folders, the recorder render device, SDL's dummy audio driver and the manual clock
// advanced 25 ms before each GameUpdate. Presses go to the centre of a named window of the
// current screen, or of the main menu's open dialog; characters and keys go in through
// GameOnInput. Every wait polls a condition frame by frame with a frame limit.
#pragma once

#include "core/anim/cAnimationManager.h"
#include "core/ui/UILogo.h"
#include "engine/app/appClock.h"
#include "engine/app/appGame.h"
#include "engine/app/appInput.h"
#include "engine/app/appMain.h"
#include "engine/base/cSingleton.h"
#include "engine/config/iniApi.h"
#include "engine/config/settings.h"
#include "engine/ui/uiApi.h"
#include "game/menu/UIComics.h"
#include "game/menu/UIGameLoading.h"
#include "game/menu/UILevelMenu.h"
#include "game/menu/UIMainMenu.h"
#include "game/menu/UIPlayerName.h"
#include "game/model/cPlayerList.h"
#include "game/model/gameMain.h"
#include "platform/os/osClock.h"
#include "platform/os/osMessageBox.h"
#include "platform/os/osWindow.h"
#include "platform/render/cRenderCallLog.h"
#include "platform/render/recorder/rdRecorder.h"
#include "support/tempWorkFolder.h"
#include "e2e/inProcessKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

class MenuSmoke : public ::testing::Test {
protected:
    static constexpr int kKeyEnter = 13;
    static constexpr int kKeyEscape = 27;

    void SetUp() override
    {
        osSetMessageBoxHook([](const std::string&, const std::string&, unsigned) { return 1; });
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        e2eMakeProgramFolder(work.Path(), TestIni());
        ASSERT_TRUE(e2eStartProgram(&calls, (work.Path() / "user").string(), 1024, 768));
        started = true;
        gameSetAccumulator(-25.0f);
    }
    void TearDown() override { e2eEndProgram(started); }
    virtual std::string TestIni() const { return ""; } // lines for data/test.ini

    // One frame: 25 ms on the clock, GameUpdate; false once the program asked to end.
    bool Frame()
    {
        calls.Clear();
        osClockAdvance(25);
        ended = GameUpdate() != 0;
        return !ended;
    }
    // Frames until the condition holds; false after limit frames or when the program ended.
    bool RunUntil(const std::function<bool()>& condition, int limit, const char* what)
    {
        for (int i = 0; i < limit; ++i) {
            if (condition())
                return true;
            if (!Frame())
                break;
        }
        if (condition())
            return true;
        ADD_FAILURE() << "waited " << limit << " frames for " << what;
        return false;
    }
    UIWnd* Screen() const
    {
        UIWnd* root = uiRootWnd;
        return root && root->GetChildCount() > 0 ? root->ChildAt(0) : nullptr;
    }
    template <class T> T* ScreenAs() const { return dynamic_cast<T*>(Screen()); }
    // The main menu once it is the screen and has faded in.
    Menu::UIMainMenu* ShownMenu()
    {
        Menu::UIMainMenu* menu = nullptr;
        RunUntil(
            [&] {
                menu = ScreenAs<Menu::UIMainMenu>();
                return menu && menu->m_screenState == 1;
            },
            2000, "the main menu shown");
        return menu;
    }
    // The open dialog of the main menu, once it has appeared; null when none.
    UIWnd* ShownDialog()
    {
        UIWnd* dialog = nullptr;
        RunUntil(
            [&] {
                auto* menu = ScreenAs<Menu::UIMainMenu>();
                dialog = menu ? menu->dialog.GetWindow() : nullptr;
                return menu && menu->dialog.Get() && menu->dialog.Get()->state == 1;
            },
            200, "the dialog shown");
        return dialog;
    }
    // The named window: in the main menu's open dialog, else a child of the screen.
    UIWnd* Named(const char* name) const
    {
        auto* menu = ScreenAs<Menu::UIMainMenu>();
        if (menu && menu->dialog.IsOpen())
            return menu->dialog.GetWindow()->FindChild(name);
        UIWnd* screen = Screen();
        return screen ? screen->FindChild(name) : nullptr;
    }
    // A left press and release on the middle of the named window, after the mouse moved there.
    void Press(const char* name)
    {
        const UIWnd* window = Named(name);
        ASSERT_NE(window, nullptr) << name;
        PressWindow(window);
    }
    void PressWindow(const UIWnd* window)
    {
        ASSERT_NE(window, nullptr);
        const int point = uiMakePoint(window->m_x + window->m_xs / 2, window->m_y + window->m_ys / 2);
        GameOnInput(kInputMove, 0, point);
        GameOnInput(kInputPress, 1, point);
        GameOnInput(kInputRelease, 1, point);
    }
    void PressKey(int key)
    {
        GameOnInput(kInputPress, key, 0);
        GameOnInput(kInputRelease, key, 0);
    }
    void Type(const char* text)
    {
        for (const char* c = text; *c; ++c)
            GameOnInput(kInputChar, static_cast<unsigned char>(*c), 0);
    }
    // The name typed into the open name entry, then run until its OK has come with the text.
    void TypeName(const char* name)
    {
        Type(name);
        auto* entry = dynamic_cast<Menu::UIPlayerName*>(ScreenAs<Menu::UIMainMenu>()->dialog.Get());
        ASSERT_NE(entry, nullptr) << "the name entry";
        ASSERT_TRUE(RunUntil([entry] { return entry->OkShows(); }, 200, "OK shown"));
    }
    // The first player made through the name entry that the first start opens.
    void EnterFirstPlayer(const char* name)
    {
        ASSERT_NE(ShownMenu(), nullptr);
        ASSERT_NE(ShownDialog(), nullptr) << "the name entry";
        TypeName(name);
        PressKey(kKeyEnter);
        ASSERT_TRUE(RunUntil([this] { return !ScreenAs<Menu::UIMainMenu>()->dialog.IsOpen(); },
                             200, "the name entry closed"));
    }

    // The logo shown, a key, the application loading with its bar followed to its end, the
    // main menu with the name entry: "Ann" and Enter.
    void StartAsAnn()
    {
        ::UILogo* logo = nullptr;
        ASSERT_TRUE(RunUntil([&] { return (logo = ScreenAs<::UILogo>()) && logo->m_screenState == 1; },
                             400, "the logo shown"));
        PressKey(' ');
        float bar = -1.0f;
        Menu::UIGameLoading* loading = nullptr;
        ASSERT_TRUE(RunUntil(
            [&] {
                if (auto* shown = ScreenAs<Menu::UIGameLoading>()) {
                    loading = shown;
                    if (UIWnd* fill = shown->FindChild("Bar"))
                        bar = std::max(bar, fill->GetValue());
                }
                return loading && ScreenAs<Menu::UIMainMenu>();
            },
            2000, "the loading through to the main menu"));
        EXPECT_EQ(bar, 1.0f) << "the bar reaches its end exactly";
        Menu::UIMainMenu* menu = ShownMenu();
        ASSERT_NE(menu, nullptr);
        UIWnd* entry = ShownDialog();
        ASSERT_NE(entry, nullptr) << "the name entry";
        const UIWnd* cancel = entry->FindChild("EditPlayerCancel");
        EXPECT_TRUE(!cancel || cancel->IsHidden()) << "no Cancel on the first start";
        TypeName("Ann");
        PressKey(kKeyEnter);
        ASSERT_TRUE(RunUntil([this] { return !ScreenAs<Menu::UIMainMenu>()->dialog.IsOpen(); }, 200,
                             "the name entry closed"));
    }
    // Play, the mode dialog answered with Enter; the level map once shown.
    Menu::UILevelMenu* PlayToTheLevelMap()
    {
        Press("Play");
        UIWnd* modes = ShownDialog();
        EXPECT_NE(modes, nullptr) << "the mode dialog";
        if (!modes)
            return nullptr;
        RunUntil([modes] { return modes->FindChild("NoTime") && !modes->FindChild("NoTime")->IsHidden(); },
                 100, "the mode switches");
        Frame();
        PressKey(kKeyEnter);
        Menu::UILevelMenu* map = nullptr;
        RunUntil([&] { return (map = ScreenAs<Menu::UILevelMenu>()) && map->m_screenState == 1; }, 400,
                 "the level map shown");
        return map;
    }
    // Frames until the comic of the type has faded in; then Skip.
    void SkipComic(int type)
    {
        Menu::UIComics* shown = nullptr;
        ASSERT_TRUE(RunUntil(
            [&] { return (shown = ScreenAs<Menu::UIComics>()) && shown->comicType == type &&
                         shown->fadeState == 1; },
            400, "a comic shown"));
        Press("Skip");
    }
    std::filesystem::path UserFolder() const { return work.Path() / "user"; }

    TempWorkFolder work;
    cRenderCallLog calls;
    bool started = false;
    bool ended = false;
};
