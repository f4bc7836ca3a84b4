// The root window in the game's callbacks: made by GameInit, stepped, drawn, fed the input
// through the routers and deleted by GameDone.
#include "core/ui/UILogo.h"
#include "core/ui/uiGameFactory.h"
#include "core/ui/uiScreenSwitch.h"
#include "engine/app/appGame.h"
#include "engine/app/appState.h"
#include "engine/ui/UIWnd.h"
#include "engine/ui/uiApi.h"
#include "game/model/gameMain.h"
#include "game/interface/UIResourceValue.h"
#include "game/menu/UICaustic.h"
#include "game/menu/UIGameLogo.h"
#include "engine/graphics/grDevice.h"
#include "game/menu/UIMainMenu.h"
#include "game/menu/UIMainMenuButton.h"
#include "game/menu/UIWaterMenu.h"
#include "gameStartKit.h"
#include "platform/os/osIcon.h"
#include "support/tempWorkFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Records every input operation that reaches it.
class cRecorder : public UIWnd {
public:
    int OnPress(int code, int point) override { return Note("press", code, point); }
    int OnRelease(int code, int point) override { return Note("release", code, point); }
    int OnChar(int character, int lParam) override { return Note("char", character, lParam); }
    int OnMouseMove(int buttons, int point) override { return Note("move", buttons, point); }
    int OnWheel(float notches, int raw, int point) override
    {
        this->notches = notches;
        return Note("wheel", raw, point);
    }
    int Note(const char* what, int a, int b)
    {
        // One event becomes one line of text, so OnChar('z', 7) is stored as "char 122 7" and
        // whole sequences can be compared at once.
        events.push_back(std::string(what) + " " + std::to_string(a) + " " + std::to_string(b));
        return 0;
    }
    std::vector<std::string> events;
    float notches = 0.0f;
};

class GameWindows : public GameStartTest {
protected:
    void TearDown() override
    {
        // The base class ends the game first. The outlines flag is a global that one test turns
        // on, so it is put back here for tests that expect it to be off after a start.
        GameStartTest::TearDown();
        uiShowBounds = false;
    }
    void Start(const std::string& testIni = "")
    {
        // A failed assert leaves only Start, not the test that called it, and it needs Start to
        // return void.
        ASSERT_TRUE(Launch(testIni));
        ASSERT_NE(gameRootWindow(), nullptr);
    }
};

TEST_F(GameWindows, TheRootWindowLivesFromInitToDone)
{
    Start();
    UIWnd* root = gameRootWindow();
    // The global and the accessor must name the same window, and after GameDone both must be null
    // rather than point at a deleted one.
    EXPECT_EQ(uiRootWnd, root);
    EXPECT_STREQ(root->GetTypeName(), "not specified");
    ASSERT_EQ(root->GetChildCount(), 1);
    EXPECT_NE(dynamic_cast<UILogo*>(root->ChildAt(0)), nullptr) << "the flow starts on the logo";
    EXPECT_FALSE(uiShowBounds);
    // TearDown calls GameDone again, so the test also relies on a second call being accepted after
    // the game has ended.
    GameDone();
    EXPECT_EQ(uiRootWnd, nullptr);
    EXPECT_EQ(gameRootWindow(), nullptr);
}

TEST_F(GameWindows, TheStartGivesTheWindowTheProgramIconAsItsBigIcon)
{
    Start();
    const osIcon* icon = appFrame().bigIcon;
    ASSERT_NE(icon, nullptr);
    int w = 0, h = 0;
    osIconGetSize(icon, w, h);
    EXPECT_EQ(w, 32);
    EXPECT_EQ(h, 32);
    EXPECT_EQ(appFrame().smallIcon, nullptr);
}

TEST_F(GameWindows, TheMenuBoundsSwitchTurnsTheOutlinesOn)
{
    // The switch goes in through Start because Launch writes test.ini just before GameInit;
    // setting it later would not be part of the start-up.
    Start("Game_Show_Menu_Bounds=1\n");
    EXPECT_TRUE(uiShowBounds);
}

TEST_F(GameWindows, EachStepUpdatesTheRootWindow)
{
    Start();
    // The logo is switched off and the retired windows are deleted before the child is added, so
    // the steps below run without the logo under the root.
    uiSwitchScreen(nullptr, false); // no logo
    uiDeleteRetiredWindows();
    UIWnd* child = gameRootWindow()->AddChild(new UIWnd());
    gameSetAccumulator(-25.0f);
    EXPECT_EQ(gameAdvance(100.0f), 4);
    // Four steps of 25 give the child 100, which shows that it was updated in each step and not
    // just once per gameAdvance.
    EXPECT_EQ(child->m_time, 100);
}

TEST_F(GameWindows, InputReachesTheWindowsThroughTheRouters)
{
    Start();
    // The test keeps a plain pointer and does not delete the recorder itself, so its events have
    // to be read before TearDown ends the game.
    auto* recorder = new cRecorder();
    gameRootWindow()->AddChild(recorder);
    const int point = uiMakePoint(30, 40);
    // As the expected list shows, 0x100 arrives as a press, 0x101 as a release, 0x102 as a
    // character, 0x200 as a move and 0x20A as a wheel turn.
    GameOnEvent(0x100, 1, point);
    GameOnEvent(0x101, 1, point);
    GameOnEvent(0x102, 'z', 7);
    GameOnEvent(0x200, 1, point);
    // The wheel amount sits in the upper 16 bits, hence the factor 65536. An amount of -240 is
    // reported as -2 notches, so 120 makes one notch; the handler also gets the undivided number.
    GameOnEvent(0x20A, -240 * 65536, point);
    GameOnEvent(0x100, 13, 1 << 29); // Alt+Enter stays with the game
    GameOnEvent(0, 3, 1);            // notifications do not reach the windows
    GameOnEvent(0x301, 1, point);    // nor touches
    const std::vector<std::string> expected = {
        "press 1 " + std::to_string(point), "release 1 " + std::to_string(point), "char 122 7",
        "move 1 " + std::to_string(point),
        "wheel " + std::to_string(-240 * 65536) + " " + std::to_string(point)};
    // Comparing the whole list checks the order too, and proves that the last three events left no
    // entry.
    EXPECT_EQ(recorder->events, expected);
    EXPECT_EQ(recorder->notches, -2.0f);
}

// Past the start-up stages the main menu's layout is the screen under the root: its window,
// the veil, the player pad and the sections the menu names, each made by its type name; other
// sections and unknown types make nothing.
TEST_F(GameWindows, TheMainMenuLayoutIsShownUnderTheRoot)
{
    // The layout has to be on disk before the menu is built. Version, Play and Exit should become
    // widgets; Mode has a type the factory does not know and Notes has no type at all.
    work.Write("data/menu/uimainmenu.ini", "[Main]\nx=0\ny=0\nxs=1024\nys=768\n"
                                           "[Version]\ntype=label\nx=10\ny=20\nxs=200\nys=30\n"
                                           "[Play]\ntype=sprite\nx=30\ny=190\nxs=200\nys=46\n"
                                           "[Exit]\ntype=ieButton\n[Edit]\ntype=ieEdit\n"
                                           "[Sound]\ntype=switch\n[Mode]\ntype=nosuchwidget\n"
                                           "[Notes]\nx=5\n");
    Start();
    // An accumulator of -25 with an advance of 25 gives a single step, which is the one update the
    // logo needs to end.
    gameSetAccumulator(-25.0f);
    gameAdvance(25.0f); // no logo file: the first logo ends the chain at its first update
    UIWnd* root = gameRootWindow();
    // The loading screen's fade-in, its stages and its fade-out, one drawn frame a step.
    for (int step = 0; step < 100 && !dynamic_cast<Menu::UIMainMenu*>(root->ChildAt(0)); ++step) {
        gameAdvance(25.0f);
        gameDrawScene();
        grEndScene();
    }
    ASSERT_EQ(root->GetChildCount(), 1);
    UIWnd* screen = root->ChildAt(0);
    ASSERT_NE(dynamic_cast<Menu::UIMainMenu*>(screen), nullptr);
    EXPECT_STREQ(screen->GetName(), "Main");
    EXPECT_STREQ(screen->ChildAt(0)->GetName(), "Fade");
    // The five are Fade, PlayerPad, Version, Play and Exit, so a widget made for one of the other
    // sections would change the count.
    EXPECT_EQ(screen->GetChildCount(), 5) << "the veil, the pad and three named sections";
    const struct {
        const char* name;
        const char* type;
    } widgets[] = {{"Version", "label"}, {"Play", "sprite"}, {"Exit", "ieButton"}};
    for (const auto& w : widgets) {
        UIWnd* widget = screen->FindChild(w.name);
        ASSERT_NE(widget, nullptr) << w.name;
        EXPECT_STREQ(widget->GetTypeName(), w.type) << w.name;
    }
    EXPECT_NE(screen->FindChild("PlayerPad"), nullptr);
    for (const char* absent : {"Edit", "Sound", "Mode", "Notes"})
        EXPECT_EQ(screen->FindChild(absent), nullptr) << absent;
    // The x from the layout is moved by the side offset, while y stays at the 190 written in the
    // file.
    EXPECT_EQ(screen->FindChild("Play")->m_x, 30 + gameSideOffset());
    EXPECT_EQ(screen->FindChild("Play")->m_y, 190);
}

TEST_F(GameWindows, TheStartFillsTheGameRowsOfTheWidgetFactory)
{
    Start();
    // The factory hands back a plain pointer. The unique_ptr takes it over, so each widget made
    // for a check is deleted when that check ends.
    const auto made = [](const char* name) {
        return std::unique_ptr<UIWnd>(Core::CreateWidgetByType(name));
    };
    EXPECT_NE(dynamic_cast<Interface::UIResourceValue*>(made("resourceValue").get()), nullptr);
    EXPECT_NE(dynamic_cast<Menu::UIGameLogo*>(made("gameLogo").get()), nullptr);
    EXPECT_NE(dynamic_cast<Menu::UIMainMenuButton*>(made("MenuButton").get()), nullptr);
    EXPECT_NE(dynamic_cast<Menu::UIWaterMenu*>(made("caustic").get()), nullptr);
    EXPECT_NE(dynamic_cast<Menu::UICaustic*>(made("fxcaustic").get()), nullptr);
    // The names "caustic" and "fxcaustic" differ only by a prefix but make different classes; this
    // check catches the two rows being swapped.
    EXPECT_EQ(dynamic_cast<Menu::UICaustic*>(made("caustic").get()), nullptr);
    EXPECT_STREQ(made("sprite")->GetTypeName(), "sprite");
    // An unknown name gives null and not a plain window, so callers have to test the result.
    EXPECT_EQ(made("nosuchwidget"), nullptr);
}

} // namespace
