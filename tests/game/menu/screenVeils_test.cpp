// Every full screen's "Fade" veil covers the whole game screen, x 0 to its width, on the 1024
// screen and on the wide one, wherever the screen itself is placed.
#include "menuTestKit.h"

#include "core/ui/UILogo.h"
#include "core/util/gameScreen.h"
#include "game/menu/UIComics.h"
#include "game/menu/UIGameLoading.h"
#include "game/menu/UILast.h"
#include "game/menu/UILevelLoading.h"
#include "game/menu/UILevelMenu.h"
#include "game/menu/UIMainMenu.h"
#include "game/menu/UIPromoMenu.h"
#include "game/menu/UIWin.h"

#include <functional>
#include <memory>

namespace {

// Boots the game on the demo data, then builds each full screen fresh at two screen geometries and
// compares the rectangle of its "Fade" child with the geometry in force. A table of open functions
// supplies the screens, so one loop body serves them all. gameSetScreenValues changes state shared
// by the whole process, which is why it runs before a screen is opened and why TearDown sets it
// back.
class ScreenVeils : public MenuTest {
protected:
    void TearDown() override
    {
        // The wide geometry is the last one the test sets, so without this the tests that follow
        // would start with width 1366 and side 171.
        gameSetScreenValues(1024, 768, 0);
        MenuTest::TearDown();
    }
};

template <class T> UIWnd* LoadedScreen(const char* file)
{
    // The caller owns the returned screen.
    auto* screen = new T();
    screen->Load(file, "Main");
    return screen;
}

TEST_F(ScreenVeils, EachScreensVeilCoversTheWholeGameScreenOnBothWidths)
{
    StorePlayer(u"Ann");
    ASSERT_TRUE(LaunchOnDemoData(""));
    ASSERT_NE(StepUntil<Menu::UIGameLoading>(400), nullptr);
    const struct {
        const char* name;
        std::function<UIWnd*()> open; // as the flow opens it
    } screens[] = {
        {"logo", [] { return UILogo::Create(0); }},
        {"application loading",
         [] { return LoadedScreen<Menu::UIGameLoading>("data/menu/applicationLoading.ini"); }},
        {"main menu",
         [] {
             auto* menu = new Menu::UIMainMenu();
             menu->Layout(Menu::kMainMenuFile, "Main", 0);
             return menu;
         }},
        {"level map", [] { return LoadedScreen<Menu::UILevelMenu>("data/menu/UILevelMenu.ini"); }},
        {"level loading",
         [] {
             // The constructor takes arguments, so LoadedScreen, which default-constructs its
             // screen, cannot open this one.
             auto* screen = new Menu::UILevelLoading(1, 2, 2);
             screen->Load("data/menu/levelLoading.ini", "Main");
             return screen;
         }},
        {"comics", [] { return Menu::UIComics::Create(0); }},
        {"more games", [] { return Menu::UIPromoMenu::Create(); }},
        {"win", [] { return LoadedScreen<Menu::UIWin>("data/menu/win.ini"); }},
        {"first final screen", [] { return Menu::UILast::Create(1); }},
        {"second final screen", [] { return Menu::UILast::Create(0); }},
    };
    const struct {
        // side is the extra strip on each side of the 1024 screen: (1366 - 1024) / 2 = 171.
        int width, side;
    } widths[] = {{1024, 0}, {1366, 171}};
    for (const auto& w : widths) {
        gameSetScreenValues(w.width, 768, w.side);
        for (const auto& s : screens) {
            // Owned per round, so each screen is deleted before the next opens, also when the
            // ASSERT below leaves the test early.
            std::unique_ptr<UIWnd> screen(s.open());
            UIWnd* veil = screen->FindChild("Fade");
            ASSERT_NE(veil, nullptr) << s.name;
            EXPECT_EQ(veil->m_x, 0) << s.name << " at " << w.width;
            // Checked as a right edge: a veil still 1024 wide at x 0 passes the narrow round and
            // fails at 1366.
            EXPECT_EQ(veil->m_x + veil->m_xs, w.width) << s.name << " at " << w.width;
            EXPECT_EQ(veil->m_y, 0) << s.name << " at " << w.width;
            EXPECT_EQ(veil->m_ys, 768) << s.name << " at " << w.width;
        }
    }
}

} // namespace
