// The level menu's tests: a fresh game folder with the menu's layout files (the demo's shapes
// without pictures or fonts: fifty slots 40 pixels apart, slot k playing level k), a profile
// of mode 0 in the players list, the two remembered values forgotten, and the flow's next
// screens caught.
#pragma once

#include "core/util/gameScreen.h"
#include "engine/base/cSingleton.h"
#include "engine/config/iniApi.h"
#include "engine/config/settings.h"
#include "engine/ui/UIWnd.h"
#include "engine/ui/uiApi.h"
#include "game/gameTestFiles.h"
#include "game/menu/UILevelMenu.h"
#include "game/menu/UILevelMenuButton.h"
#include "game/menu/levelMapShown.h"
#include "game/model/cPlayerList.h"
#include "game/model/cProfile.h"
#include "support/tempWorkFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// Gives each level menu test its own temporary folder, layouts, profile and screen size, and
// undoes the shared state afterwards. SetUp writes the layouts before it starts the profile layer;
// a test then sets progress, calls Open and Shown, and moves time on with Step. Slot and Scroll
// look into the opened menu, so they need Open first. Calls that would leave the menu are recorded
// as strings in one list shared by the whole program, which SetUp empties.
std::vector<std::string>& levelMenuFlowCalls(); // "StartSelectedLevel", "OpenMainMenu(<flag>)"

class LevelMenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        WriteLayouts("");
        // The user folder is set before profileInit, so that the profile layer starts inside the
        // temporary folder.
        profileSetUserFolder((work.Path() / "user").string().c_str());
        profileInit();
        // The list is a global and outlives a test, so it is replaced both here and in TearDown.
        gPlayerList = cPlayerList();
        Menu::levelMapForgetShown();
        levelMenuFlowCalls().clear();
        gameSetScreenValues(1024, 768, 0);
    }
    void TearDown() override
    {
        // The menu goes first, while the screen values, layouts and singletons it was built on
        // still exist.
        menu.reset();
        gameSetScreenValues(1024, 768, 0);
        Menu::levelMapForgetShown();
        gPlayerList = cPlayerList();
        if (switchesSet)
            testSetSwitches(work, "");
        iniFreeAll();
        appDestroySingletons();
    }

    // The layout with more lines appended (a later "[lvl<k>]" section's keys win); the file
    // layer started again so that it sees the files.
    void Relayout(const std::string& more)
    {
        WriteLayouts(more);
        // Same order as in SetUp: files first, then the user folder, then profileInit. An already
        // open menu is left as it was, so call Relayout before Open.
        appDestroySingletons();
        profileSetUserFolder((work.Path() / "user").string().c_str());
        profileInit();
    }
    // The extra lines go at the end of the menu's own layout only; the button and panel layouts
    // are the same for every test.
    void WriteLayouts(const std::string& more)
    {
        // The scroll area is 2048 wide in a 1024 window, so there is room to scroll. Both arrows
        // start off the screen: the left one spans -106 to -42 and the right one begins at 1024.
        std::string layout =
            "[Main]\nx=0\ny=0\nxs=1024\nys=768\n"
            "[CollectionFrame]\ntype=sprite\nx=235\ny=700\nxs=560\nys=70\nstage=1\n"
            "[Menu]\ntype=sprite\nx=20\ny=705\nxs=160\nys=50\nstage=1\n"
            "[Play]\ntype=sprite\nx=844\ny=705\nxs=160\nys=50\nstage=1\n"
            "[StarNum]\ntype=text\nx=412\ny=44\nxs=200\nys=24\nstage=1\n"
            "[StarBar]\ntype=progress\nx=412\ny=20\nxs=200\nys=20\nstage=1\n"
            "[LeftArrow]\ntype=sprite\nx=-106\ny=300\nxs=64\nys=96\nstage=1\n"
            "[LeftArrowGlow]\ntype=sprite\nx=0\ny=0\nxs=64\nys=96\nstage=1\n"
            "[RightArrow]\ntype=sprite\nx=1024\ny=300\nxs=64\nys=96\nstage=1\n"
            "[ScrollFrame]\ntype=scrollWnd\nx=0\ny=0\nxs=1024\nys=700\nstage=1\nisHorisontal=1\n"
            "DontMoveOutOfBounds=1\npadXS=2048\npadYS=700\n"
            "[Back]\ntype=newAnim\nx=0\ny=0\nxs=2048\nys=700\nstage=1\n"
            "[Babulka]\ntype=sprite\nx=10\ny=10\nxs=10\nys=10\nstage=1\n"
            "[russalko]\ntype=sprite\nx=10\ny=10\nxs=10\nys=10\nstage=1\n"
            "[Dragon]\ntype=sprite\nx=10\ny=10\nxs=10\nys=10\nstage=1\n";
        // Slot k stands at x = 100 + 40 * k, so slot 1 is at 140 and slot 50 at 2100; tests that
        // point at a slot rely on this spacing.
        for (int k = 1; k <= 50; ++k)
            layout += "[lvl" + std::to_string(k) + "]\nx=" + std::to_string(100 + 40 * k) +
                      "\ny=300\nl=" + std::to_string(k) + "\n";
        work.Write("data/menu/uilevelmenu.ini", layout + more);
        // Ordinary and bonus buttons share one layout, so positions worked out for one kind hold
        // for the other.
        const std::string button = "[Main]\nx=0\ny=0\nxs=160\nys=160\nradius=44\n"
                                   "[Level]\ntype=text\nx=50\ny=62\nxs=60\nys=36\nstage=1\n"
                                   "[Star11]\ntype=sprite\nxs=24\nys=24\nstage=1\n"
                                   "[Star12]\ntype=sprite\nxs=24\nys=24\nstage=1\n"
                                   "[Star13]\ntype=sprite\nxs=24\nys=24\nstage=1\n"
                                   "[Star21]\ntype=sprite\nxs=24\nys=24\nstage=1\n"
                                   "[Star22]\ntype=sprite\nxs=24\nys=24\nstage=1\n"
                                   "[Glow1]\ntype=sprite\nxs=160\nys=160\nstage=1\n"
                                   "[Glow2]\ntype=sprite\nxs=160\nys=160\nstage=1\n"
                                   "[Highlight]\ntype=sprite\nxs=160\nys=160\nstage=1\n"
                                   "[Button]\ntype=sprite\nxs=160\nys=160\nstage=1\n";
        work.Write("data/interface/uilevelmenubutton.ini", button);
        work.Write("data/interface/uilevelmenubonusbutton.ini", button);
        // A radius of 26 in a 52 pixel box puts the middle at +26, +26, where the hover test
        // points.
        std::string collection = "[Main]\nx=0\ny=0\nxs=52\nys=52\nradius=26\n";
        for (int n = 1; n <= 9; ++n)
            collection +=
                "[Button" + std::to_string(n) + "]\ntype=sprite\nxs=52\nys=52\nstage=1\n";
        work.Write("data/interface/uicollectionbutton.ini", collection);
        // The time row is 20 high and comes last, which is why the tests expect a frame of 90
        // instead of 110 without a time.
        work.Write("data/menu/globaltoteminfo.ini",
                   "[Main]\nx=0\ny=0\nxs=240\nys=110\n"
                   "[LevelName]\ntype=text\nx=10\ny=8\nxs=220\nys=24\nstage=1\n"
                   "[Stars]\ntype=text\nx=10\ny=34\nxs=120\nys=20\nstage=1\n"
                   "[StarsNum]\ntype=text\nx=140\ny=34\nxs=90\nys=20\nstage=1\n"
                   "[Scores]\ntype=text\nx=10\ny=58\nxs=120\nys=20\nstage=1\n"
                   "[ScoresNum]\ntype=text\nx=140\ny=58\nxs=90\nys=20\nstage=1\n"
                   "[Time]\ntype=text\nx=10\ny=82\nxs=120\nys=20\nstage=1\n"
                   "[TimeNum]\ntype=text\nx=140\ny=82\nxs=90\nys=20\nstage=1\n"
                   "[Frame]\ntype=sprite\nx=0\ny=0\nxs=240\nys=110\nstage=1\n");
        // Hint and Stars share the row at y 30, so the panel must show one or the other.
        work.Write("data/menu/collectioniteminfo.ini",
                   "[Main]\nx=0\ny=0\nxs=260\nys=60\n"
                   "[Name]\ntype=text\nx=10\ny=6\nxs=240\nys=22\nstage=1\n"
                   "[Hint]\ntype=text\nx=10\ny=30\nxs=240\nys=22\nstage=1\n"
                   "[Stars]\ntype=text\nx=10\ny=30\nxs=160\nys=22\nstage=1\n"
                   "[StarsNum]\ntype=text\nx=170\ny=30\nxs=80\nys=22\nstage=1\n"
                   "[Frame]\ntype=sprite\nx=0\ny=0\nxs=260\nys=60\nstage=1\n");
        // Comes after the last write, so that layouts read earlier do not stand in for the new
        // files.
        iniFreeAll();
    }

    // Fetched anew on each call, because Relayout destroys the singletons and a kept pointer could
    // go stale.
    cProfile* Profile() { return cProfile::Instance(); }
    // Best stars of levels (1-based) of mode 0; levelMax and the label.
    void SetStars(int level, int stars) { Profile()->lp.At(0).At(level - 1) = stars; }
    void SetProgress(int levelMax, int label)
    {
        // SetStars and the lines below write to entry 0, so mode 0 has to be the current one for
        // them to count.
        Profile()->mode = 0;
        Profile()->levelMax.At(0) = levelMax;
        Profile()->levelLabel.At(0) = label;
    }
    void SetSwitches(const std::string& lines)
    {
        // Raised before the switches are written, so TearDown resets them even if the test stops
        // early.
        switchesSet = true;
        testSetSwitches(work, lines);
    }

    // The fixture owns the menu; the returned pointer is good until the next Open or TearDown.
    Menu::UILevelMenu* Open()
    {
        menu = std::make_unique<Menu::UILevelMenu>();
        menu->Load("data/menu/UILevelMenu.ini", "Main");
        return menu.get();
    }
    UIWnd* Scroll() { return menu->FindChild("ScrollFrame"); }
    // Slot k's button (1..50): the scroll frame's child k.
    Menu::UILevelMenuButton* Slot(int k)
    {
        // Slots count from 1 and so do these child indexes, so nothing is subtracted, unlike in
        // SetStars. The result is null if that child is not a level button.
        return dynamic_cast<Menu::UILevelMenuButton*>(Scroll()->ChildAt(k));
    }
    // Each step is 25 ms, so 20 steps make up a 500 ms fade.
    void Step(int steps = 1)
    {
        for (int i = 0; i < steps; ++i)
            menu->Update(25);
    }
    // Kept apart from Open, so a test can change or check the loaded menu before it is told that
    // it is shown.
    void Shown()
    {
        menu->OnShown();
    }

    // Declared before the menu and so destroyed after it: the folder outlasts whatever was loaded
    // from it.
    TempWorkFolder work;
    std::unique_ptr<Menu::UILevelMenu> menu;
    bool switchesSet = false;
};
