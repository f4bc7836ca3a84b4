// The final screens: variant 1, then variant 0, then the program's end (the root taken away in
// the last screen's own update and deleted after the step); five seconds or a press each; a
// screen without its picture is skipped; the layout for 1366 pixels moved on a 1024 screen; the
// game logo widget of the second screen's corner.
#include "menuTestKit.h"

#include "core/ui/uiScreenSwitch.h"
#include "core/util/gameScreen.h"
#include "engine/app/appInput.h"
#include "engine/ui/uiApi.h"
#include "game/menu/UIGameLoading.h"
#include "game/menu/UIGameLogo.h"
#include "game/menu/UILast.h"

#include <memory>

namespace {

// Start launches on the demo data and waits for the loading screen, so that Open has a running
// program whose screen it can replace. The tests then drive time only through steps, which makes
// each duration an exact number of frames.
class FinalScreens : public MenuTest {
protected:
    void TearDown() override
    {
        // The layout test changes these program-wide screen values, so the 1024 wide screen with
        // no side is put back before the next test.
        gameSetScreenValues(1024, 768, 0);
        MenuTest::TearDown();
    }
    void Start()
    {
        ASSERT_TRUE(LaunchOnDemoData(""));
        ASSERT_NE(StepUntil<Menu::UIGameLoading>(400), nullptr);
    }
    Menu::UILast* Open(int variant)
    {
        uiSwitchScreen(Menu::UILast::Create(variant), false);
        return ScreenAs<Menu::UILast>();
    }
    // Steps until the screen fades out; how many from now.
    int StepsUntilFadeOut(Menu::UILast* screen)
    {
        int frames = 0;
        // State 2 is the fade out. The cap of 400 frames makes a screen that never fades fail the
        // caller's comparison with 200 instead of hanging the test.
        while (screen->m_screenState != 2 && frames < 400) {
            Step();
            ++frames;
        }
        return frames;
    }
};

TEST_F(FinalScreens, TwoScreensOfFiveSecondsThenTheProgramEnds)
{
    Start();
    Menu::UILast* first = Open(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->variant, 1);
    ASSERT_TRUE(StepUntilTrue([first] { return first->m_screenState == 1; }, 40));
    // A step is 25 ms, so 200 steps make the 5000 ms. The count starts once state 1 is reached,
    // which leaves the fade in out of it.
    EXPECT_EQ(StepsUntilFadeOut(first), 200) << "5000 ms";
    Menu::UILast* second = nullptr;
    // The current screen is fetched anew after every step and the old pointer is only compared,
    // never read, because the switch may already have deleted the first screen.
    ASSERT_TRUE(StepUntilTrue(
        [&] {
            second = ScreenAs<Menu::UILast>();
            return second && second != first;
        },
        40));
    EXPECT_EQ(second->variant, 0);
    ASSERT_TRUE(StepUntilTrue([second] { return second->m_screenState == 1; }, 40));
    GameOnInput(kInputPress, 1, uiMakePoint(500, 300));
    EXPECT_EQ(second->m_screenState, 2) << "a press while showing fades out at once";
    EXPECT_TRUE(second->showTimer.IsStopped());
    EXPECT_TRUE(StepUntilTrue([] { return !gameHasRootWindow(); }, 40)) << "the program ends";
    EXPECT_EQ(uiRootWnd, nullptr);
    EXPECT_EQ(uiRetiredWindowCount(), 0) << "the root deleted after the step";
    EXPECT_EQ(GameUpdate(), 1) << "no root: the frame ends the program";
}

TEST_F(FinalScreens, APressWhileFadingInDoesNotShortenTheShow)
{
    Start();
    Menu::UILast* screen = Open(1);
    Step();
    // After one step the screen is still fading in (state 0). The full 200 steps counted below
    // show that the press is not kept for later either.
    GameOnInput(kInputPress, 32, 0);
    EXPECT_EQ(screen->m_screenState, 0);
    ASSERT_TRUE(StepUntilTrue([screen] { return screen->m_screenState == 1; }, 40));
    EXPECT_EQ(StepsUntilFadeOut(screen), 200);
}

TEST_F(FinalScreens, AScreenWithoutItsPictureIsSkippedAtOnce)
{
    LinkDemoDataWithOwnMenu({"last2.ini"}); // its Back has no picture
    // Variant 1 reads this layout, so only the first screen lacks its picture and variant 0 still
    // shows.
    work.Write("data/menu/last2.ini", "[Main]\nxs=1366\nys=768\n\n[Back]\ntype=sprite\n");
    ASSERT_TRUE(Launch(""));
    ASSERT_NE(StepUntil<Menu::UIGameLoading>(400), nullptr);
    Menu::UILast* first = Open(1);
    Step();
    Menu::UILast* second = ScreenAs<Menu::UILast>();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->variant, 0) << "skipped in its first update, without its fades";
}

TEST_F(FinalScreens, LaidOutForTheWideScreenAndMovedOnTheNarrowOne)
{
    Start();
    // The layout is 342 pixels wider than the narrow screen. Back moves left by half of that, 171,
    // and stays centred; Corner moves by all of it to 658, which keeps it 366 pixels from the
    // right edge on both screens (1366 - 1000 and 1024 - 658).
    const struct {
        int width, side, backX, cornerX;
    } cases[] = {{1024, 0, -171, 1000 - 342}, {1366, 171, 0, 1000}};
    for (const auto& c : cases) {
        gameSetScreenValues(c.width, 768, c.side);
        // The screen values have to be set before Create, which places the children. The screen is
        // never switched to, so the test deletes it itself.
        Menu::UILast* screen = Menu::UILast::Create(0);
        UIWnd* back = screen->FindChild("Back");
        UIWnd* corner = screen->FindChild("Corner");
        ASSERT_NE(back, nullptr);
        ASSERT_NE(corner, nullptr);
        EXPECT_EQ(back->m_x, c.backX) << c.width;
        EXPECT_EQ(corner->m_x, c.cornerX) << c.width;
        EXPECT_EQ(screen->showTimer.period, 5000);
        delete screen;
    }
}

TEST_F(FinalScreens, TheLogoWidgetTakesItsLayersAndTheFrontsSize)
{
    Start();
    std::unique_ptr<Menu::UILast> screen(Menu::UILast::Create(0));
    auto* logo = dynamic_cast<Menu::UIGameLogo*>(screen->FindChild("Corner"));
    ASSERT_NE(logo, nullptr) << "the factory's gameLogo";
    const char* layers[] = {"Glow1", "Glow2", "Front"};
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(logo->ChildAt(i), nullptr);
        EXPECT_STREQ(logo->ChildAt(i)->GetName(), layers[i]);
        EXPECT_EQ(logo->ChildAt(i)->m_x, logo->m_x) << "moved by the widget's position";
        EXPECT_EQ(logo->ChildAt(i)->m_y, logo->m_y);
    }
    UIWnd* front = logo->FindChild("Front");
    EXPECT_EQ(logo->m_xs, front->m_xs);
    EXPECT_EQ(logo->m_ys, front->m_ys);
    // The fixed number keeps the two comparisons above from passing on sizes that are both zero.
    EXPECT_EQ(logo->m_xs, 320);
    EXPECT_STREQ(logo->GetIniName(), "data/menu/gameLogo.ini");
}

} // namespace
