// The loading screens: the application loading runs the start-up stages one per step once it
// is shown and drawn, moves its bar, waits and fades out into the main menu; a "PressAnyKey"
// layout waits for a key; the level loading prepares the level, runs its stages with the
// animation following, and hands over to the game view; the loading hint.
#include "menuTestKit.h"

#include "core/ui/uiLoader.h"
#include "core/ui/uiScreenSwitch.h"
#include "core/util/gameScreen.h"
#include "engine/app/appInput.h"
#include "engine/config/locText.h"
#include "engine/ui/uiApi.h"
#include "game/menu/UIGameLoading.h"
#include "game/menu/UILevelLoading.h"
#include "game/menu/UILoadingHint.h"
#include "game/menu/UIMainMenu.h"
#include "game/model/appFlow.h"

#include <memory>
#include <string>

namespace {

// Shared base of the loading tests, which also serves the level loading's suite further down.
class LoadingScreens : public MenuTest {
protected:
    void TearDown() override
    {
        // The screen size is global and some tests widen it; it is put back so that the next test
        // starts at 1024 with no side bands.
        gameSetScreenValues(1024, 768, 0);
        MenuTest::TearDown();
    }
    // Steps while the screen fades in; false when it is not shown after 60.
    bool UntilShown(Core::UIMenuWithFade* screen)
    {
        return StepUntilTrue([screen] { return screen->m_screenState == 1; }, 60);
    }
};

TEST_F(LoadingScreens, ApplicationLoadingRunsAStagePerStepOnceShownThenWaitsAndOpensTheMainMenu)
{
    ASSERT_TRUE(LaunchOnDemoData(""));
    Menu::UIGameLoading* loading = StepUntil<Menu::UIGameLoading>(400);
    ASSERT_NE(loading, nullptr) << "the loading screen follows the logo";
    const int n = appAnimationStageCount();
    ASSERT_GT(n, 0);
    // Eight stages of other work are added to the animation stages, so the total follows the
    // number of animations.
    EXPECT_EQ(loading->stageTotal, n + 8);
    UIWnd* bar = loading->FindChild("Bar");
    ASSERT_NE(bar, nullptr);
    while (loading->m_screenState == 0) {
        EXPECT_EQ(loading->stagesDone, 0) << "no stage while fading in";
        Step();
        // Bounds the loop by the game's clock, so a screen that never finishes its fade-in fails
        // the test instead of hanging it.
        ASSERT_LT(gameGetClock(), 60000);
    }
    const int total = loading->stageTotal;
    for (int k = 1; k <= total; ++k) {
        Step();
        ASSERT_EQ(loading->stagesDone, k);
        if (k < total) {
            // The bar runs from 0 at the first stage to 1 at the last: with a total of 11, stage 1
            // shows 0 and stage 6 shows 0.5.
            EXPECT_FLOAT_EQ(bar->GetValue(),
                            static_cast<float>(k - 1) / static_cast<float>(total - 1));
        }
    }
    EXPECT_EQ(bar->GetValue(), 1.0f) << "the last stage fills the bar";
    EXPECT_EQ(loading->phase, 1);
    // Eleven steps of 25 ms are 275 ms, so the wait of 300 ms is not over. The twelfth step, after
    // the loop, ends it and starts the fade-out.
    for (int step = 1; step < 12; ++step) {
        Step();
        ASSERT_EQ(loading->phase, 1) << "waitPeriod 300: still waiting after " << step << " steps";
    }
    Step();
    EXPECT_EQ(loading->phase, 2);
    EXPECT_EQ(loading->m_screenState, 2);
    int frames = 0;
    // Asks for the current screen instead of reading the old pointer, since the loading screen is
    // replaced when its fade-out ends. 500 ms are 20 steps, and the upper bound of 23 leaves a few
    // for the switch.
    while (ScreenAs<Menu::UIGameLoading>() && frames < 60) {
        Step();
        ++frames;
    }
    EXPECT_NE(ScreenAs<Menu::UIMainMenu>(), nullptr);
    EXPECT_GE(frames, 20) << "the 500 ms fade-out";
    EXPECT_LE(frames, 23);
}

TEST_F(LoadingScreens, TheBackEndsLeftOfItsLayoutOnBothScreenWidths)
{
    ASSERT_TRUE(LaunchOnDemoData(""));
    const struct {
        int width, side, backX;
    } cases[] = {{1024, 0, -171}, {1366, 171, 0}};
    for (const auto& c : cases) {
        // Must come before Load, which places the windows with the side offset of that moment.
        gameSetScreenValues(c.width, 768, c.side);
        Menu::UIGameLoading screen;
        screen.Load("data/menu/applicationLoading.ini", "Main");
        UIWnd* back = screen.FindChild("Back");
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->m_x, c.backX) << c.width << ": 171 left of 0, then the shift by " << c.side;
        EXPECT_EQ(screen.FindChild("Bar")->m_x, 312 + c.side);
    }
}

// A loading screen of three stages whose next screen is counted.
class cThreeStages : public Menu::UILoadingMenu {
public:
    // Calls the fade menu's Load directly and then adds the two things this test needs: the prompt
    // from its section and the wait period.
    void Load(const char* file, const char* section) override
    {
        Core::UIMenuWithFade::Load(file, section);
        uiCreateChildFromIni(this, file, "PressAnyKey", false);
        ReadWaitPeriod(file, section);
    }
    // Does the counting itself and returns true on the third call, which tells the base that the
    // loading is done.
    bool RunStage() override { return ++stagesDone == 3; }
    // Opens nothing, so this screen stays in place after its fade-out and the test can still read
    // its members.
    void OpenNextScreen() override { ++opened; }
    int opened = 0;
};

TEST_F(LoadingScreens, WithPressAnyKeyTheScreenWaitsForAKeyAfterLoading)
{
    ASSERT_TRUE(LaunchOnDemoData(""));
    StepUntil<Menu::UIGameLoading>(400); // the logo's sounds are gone
    work.Write("anykey.ini", "[Main]\nxs=1024\nys=768\n\n[PressAnyKey]\ntype=text\nx=312\ny=700\n"
                             "xs=400\nys=30\nisIgnore=1\nname=press a key\n");
    auto* screen = new cThreeStages();
    screen->Load("anykey.ini", "Main");
    uiSwitchScreen(screen, false);
    UIWnd* prompt = screen->FindChild("PressAnyKey");
    ASSERT_NE(prompt, nullptr);
    EXPECT_TRUE(prompt->IsHidden());
    menuPlayedSounds().clear();
    // A key pressed during the fade-in must not be kept and taken later as the answer to the
    // prompt.
    GameOnInput(kInputPress, 32, 0);
    ASSERT_TRUE(UntilShown(screen));
    EXPECT_EQ(screen->opened, 0) << "the fade-in's report opens nothing";
    EXPECT_EQ(screen->phase, 0);
    // One of the three stages is done here, so the click falls in the middle of the loading. The
    // two steps after it run the rest.
    Step();
    GameOnInput(kInputPress, 1, uiMakePoint(500, 300));
    EXPECT_EQ(screen->phase, 0) << "a press while loading only reaches the children";
    EXPECT_EQ(Played("menu_click"), 0);
    Step();
    Step();
    EXPECT_EQ(screen->phase, 1);
    EXPECT_FALSE(prompt->IsHidden());
    // Two seconds, far more than a timed wait such as the 300 ms of the application loading.
    for (int i = 0; i < 80; ++i)
        Step();
    EXPECT_EQ(screen->phase, 1) << "no timer: it waits for the key";
    GameOnInput(kInputPress, 32, 0);
    EXPECT_EQ(Played("menu_click"), 1);
    EXPECT_EQ(screen->phase, 2);
    EXPECT_EQ(screen->m_screenState, 2);
    // The next screen is opened at the end of the fade-out, not by the key itself, and exactly
    // once.
    EXPECT_TRUE(StepUntilTrue([screen] { return screen->opened > 0; }, 30));
    EXPECT_EQ(screen->opened, 1);
}

TEST_F(LoadingScreens, TheLoadingHintShowsItsNumberedText)
{
    ASSERT_TRUE(LaunchOnDemoData(""));
    StepUntil<Menu::UIGameLoading>(400);
    // The caller owns the window that Create returns, hence the unique_ptr.
    std::unique_ptr<Menu::UILoadingHint> two(Menu::UILoadingHint::Create(2));
    EXPECT_STREQ(two->GetName(), "Hint");
    UIWnd* text = two->FindChild("text");
    ASSERT_NE(text, nullptr);
    char utf8[128];
    text->GetTextUtf8(utf8, sizeof(utf8));
    // Compared with the lookup and then with the literal text: if the key were missing, both sides
    // of the first comparison could be the fallback "?".
    EXPECT_STREQ(utf8, locGetTextUtf8("#HINT2", "?"));
    EXPECT_STREQ(utf8, "Repair the road to reach the mine.");
    EXPECT_EQ(text->m_x, two->m_x) << "moved by the window's position";

    std::unique_ptr<Menu::UILoadingHint> none(Menu::UILoadingHint::Create(0));
    EXPECT_STREQ(none->GetName(), "Hint");
    EXPECT_EQ(none->FindChild("text"), nullptr) << "hint 0: no text";
}

class LevelLoading : public LoadingScreens {
protected:
    // The direct start on level 1 (its comic first), then the level loading opened.
    Menu::UILevelLoading* Open()
    {
        // A fatal assertion needs a function returning void, so this one just records the failure.
        // Callers check the returned pointer, which is null when another screen is showing.
        EXPECT_TRUE(LaunchOnDemoData("Game_No_Menu=1\nGame_Test_Level=1\n"));
        OpenLevelLoading();
        return ScreenAs<Menu::UILevelLoading>();
    }
    // Follows a shown or still fading loading screen up to the game view. The screen is replaced
    // at the end, so callers must not use the pointer afterwards.
    void LoadsToTheView(Menu::UILevelLoading* loading)
    {
        ASSERT_TRUE(UntilShown(loading));
        EXPECT_TRUE(loading->firstStagePending);
        Step();
        EXPECT_FALSE(loading->firstStagePending);
        EXPECT_EQ(loading->stagesDone, 0) << "the first step only prepares";
        // Read after the preparing step, since the number of stages depends on the level that step
        // prepares. The literal 24 on the next line catches a change in the count itself.
        EXPECT_EQ(loading->stageTotal, appLevelStageCount());
        EXPECT_EQ(loading->stageTotal, 24) << "level 1: 13 sections and 11 steps more";
        const float duration = loading->animation.Duration();
        for (int k = 1; k <= loading->stageTotal; ++k) {
            Step();
            ASSERT_EQ(loading->stagesDone, k);
            // The animation follows the share of stages done, not the time: after 12 of 24 it
            // stands at half its duration.
            EXPECT_FLOAT_EQ(loading->animPosition,
                            duration * static_cast<float>(k) / static_cast<float>(loading->stageTotal));
        }
        EXPECT_EQ(loading->phase, 1);
        Step();
        EXPECT_EQ(loading->phase, 2) << "the fade-out starts on the step after the last stage";
        // The view must exist and also be the current screen. The 30 steps are 750 ms, enough for
        // a 500 ms fade-out, and the condition does not touch the loading screen.
        EXPECT_TRUE(StepUntilTrue([this] { return gameLevelView() && Screen() == gameLevelView(); }, 30));
    }
};

TEST_F(LevelLoading, LevelOneLoadsAStagePerStepWithItsAnimationAndTitle)
{
    Menu::UILevelLoading* loading = Open();
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->level, 1);
    UIWnd* title = loading->FindChild("Level");
    ASSERT_NE(title, nullptr);
    char utf8[64];
    title->GetTextUtf8(utf8, sizeof(utf8));
    EXPECT_STREQ(utf8, "Loading... Level 1");
    ASSERT_NE(loading->animation.anim, nullptr);
    EXPECT_STREQ(loading->animation.name, "data/anim/ui/loading.anm2");
    EXPECT_GT(loading->animation.Duration(), 0.0f);
    EXPECT_NE(loading->FindChild("Hint"), nullptr);
    LoadsToTheView(loading);
}

TEST_F(LevelLoading, WithoutAnAnimationTheLevelStillLoads)
{
    Menu::UILevelLoading* shown = Open();
    ASSERT_NE(shown, nullptr);
    work.Write("noanim.ini", "[Main]\nxs=1024\nys=768\n\n[Level]\ntype=text\nxs=400\nys=40\n"
                             "name=#LOADING\n\n[Anim]\n");
    // The hint number and label are taken from the screen now showing, before the switch below
    // replaces it.
    auto* loading = new Menu::UILevelLoading(shown->hintNumber, 1, shown->levelLabel);
    // The layout has an empty Anim section, so no animation is bound, yet the stages must run and
    // hand over just the same.
    loading->Load("noanim.ini", "Main");
    uiSwitchScreen(loading, false);
    EXPECT_EQ(loading->animation.anim, nullptr);
    LoadsToTheView(loading);
}

} // namespace
