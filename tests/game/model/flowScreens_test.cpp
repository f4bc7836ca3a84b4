// The flow's screen openers: the loading hint of a level, the comics after the intro and after
// won levels, the win screen, and the level menu's Play.
#include "flowTestKit.h"

#include "core/util/Random.h"
#include "engine/sound/sndApi.h"
#include "game/menu/UIComics.h"
#include "game/menu/UILevelLoading.h"
#include "game/menu/UILevelMenu.h"
#include "game/menu/UIMainMenu.h"
#include "game/menu/UIWin.h"
#include "game/model/cProfile.h"

#include <set>

namespace {

class FlowScreens : public FlowTest {
protected:
    void SetUp() override
    {
        FlowTest::SetUp();
        // The number of hints is read once and then kept, so a count left by an earlier test would
        // otherwise decide the hints here.
        appForgetLoadingHints();
        ASSERT_TRUE(Launch(""));
    }
    cProfile* Profile() { return gPlayerList.GetProfile(); }
    int ComicType() const
    {
        const Menu::UIComics* comic = ScreenAs<Menu::UIComics>();
        // -1 stands for any screen that is not a comic, and for no screen at all; the tables below
        // use the same value.
        return comic ? comic->comicType : -1;
    }
};

TEST_F(FlowScreens, SomeLevelsHaveTheirOwnLoadingHint)
{
    const struct {
        int level, hint;
    } cases[] = {{23, 35}, {20, 37}, {21, 37}, {22, 37}, {24, 37}, {28, 38},
                 {44, 39}, {6, 42},  {30, 42}};
    for (const auto& c : cases) {
        // An unchanged state shows that a fixed hint uses up no random number, so the draws that
        // follow in the game stay the same.
        const uint32_t state = Random::gGameState;
        EXPECT_EQ(appChooseLoadingHint(c.level), c.hint) << c.level;
        EXPECT_EQ(Random::gGameState, state) << "no draw for level " << c.level;
    }
}

TEST_F(FlowScreens, OtherLevelsDrawTheirHintFromTheGameStream)
{
    // Without the hints file hintsMax is 0: always hint 1 (a draw all the same).
    const uint32_t state = Random::gGameState;
    EXPECT_EQ(appChooseLoadingHint(2), 1);
    EXPECT_NE(Random::gGameState, state);

    work.Write("data/menu/loadinghints/hints.ini", "[Main]\nhintsMax=5\n");
    // Both calls are needed: freeing the ini files alone does not bring the new count in, as the
    // end of this test shows.
    iniFreeAll();
    appForgetLoadingHints();
    std::set<int> hints;
    for (int seed : {12345, 999999, 31337, 4242424, 70000, 123456789}) {
        Random::Init(seed);
        const uint32_t silent = Random::gSilentState;
        // The remainder picks level 2, 3 or 4, none of which has a hint of its own: 12345 gives
        // level 2, 4242424 level 3 and 31337 level 4.
        const int hint = appChooseLoadingHint(2 + seed % 3);
        // The same seed again repeats the draw the hint was made from. It runs from 0 to 4, and
        // the added 1 makes it a hint from 1 to 5.
        Random::Init(seed);
        EXPECT_EQ(hint, 1 + Random::get(5, false)) << seed;
        hints.insert(hint);
        EXPECT_EQ(Random::gSilentState, silent) << "the silent stream is left alone";
    }
    EXPECT_GT(hints.size(), 2u) << "hints from 1 to 5";
    EXPECT_LE(*hints.rbegin(), 5);
    // Read once: a change of the file is not seen.
    work.Write("data/menu/loadinghints/hints.ini", "[Main]\nhintsMax=1\n");
    iniFreeAll();
    // With the new count of 1 each draw would give hint 1, so a single higher hint among the
    // twenty shows that the 5 read earlier is still in use.
    bool aboveOne = false;
    for (int i = 0; i < 20; ++i)
        aboveOne = aboveOne || appChooseLoadingHint(2) > 1;
    EXPECT_TRUE(aboveOne);
}

TEST_F(FlowScreens, ComicsLeadOnByTheirType)
{
    const struct {
        int type;
        int nextComic; // -1: another screen
    } cases[] = {{0, 1}, {1, -1}, {2, -1}, {3, -1}, {4, -1}, {5, -1}, {6, -1}};
    for (const auto& c : cases) {
        OnComicsFinished(c.type);
        EXPECT_EQ(ComicType(), c.nextComic) << c.type;
        // A ComicType of -1 tells only that no comic is shown, so the screen itself is checked
        // here: loading after type 1, the win screen after 6, the level menu after 2 to 5.
        if (c.type == 1) {
            EXPECT_NE(ScreenAs<Menu::UILevelLoading>(), nullptr);
        } else if (c.type == 6) {
            EXPECT_NE(ScreenAs<Menu::UIWin>(), nullptr);
        } else if (c.type > 1) {
            EXPECT_NE(ScreenAs<Menu::UILevelMenu>(), nullptr) << c.type;
        }
    }
}

TEST_F(FlowScreens, AWonLevelShowsItsComicOrTheLevelMenuOverTheGlobalMapMusic)
{
    const struct {
        int level;
        int comic; // -1: the level menu
    } cases[] = {{4, 2}, {18, 3}, {28, 4}, {37, 5}, {45, 6}, {1, -1}, {5, -1}, {44, -1}, {50, -1}};
    for (const auto& c : cases) {
        // Emptied for each level, so that the single request expected below belongs to this win.
        flowMusicRequests().clear();
        OnLevelWon(c.level);
        EXPECT_EQ(ComicType(), c.comic) << c.level;
        // Exactly one of the two is shown: the level menu appears just when the level has no
        // comic.
        EXPECT_EQ(ScreenAs<Menu::UILevelMenu>() != nullptr, c.comic < 0) << c.level;
        ASSERT_EQ(flowMusicRequests().size(), 1u) << c.level;
        EXPECT_EQ(flowMusicRequests()[0].name, "globalmap");
        EXPECT_EQ(flowMusicRequests()[0].flags, SND_MUSIC_CROSSFADE);
        EXPECT_EQ(flowMusicRequests()[0].loop, 1);
    }
}

TEST_F(FlowScreens, TheLastComicLeadsToTheWinScreenAtLevelFifty)
{
    // The profile starts at 45, so the 50 read at the end must come from the way to the win
    // screen.
    Profile()->SetCurrentLevel(45, false);
    OnLevelWon(45);
    ASSERT_EQ(ComicType(), 6);
    // Drops the "globalmap" request of the won level, so that the win screen's music is the only
    // one counted.
    flowMusicRequests().clear();
    // The comic (no animation here) is skipped once it has faded in.
    Menu::UIComics* comic = ScreenAs<Menu::UIComics>();
    // fadeState leaves 0 once the comic has faded in. The limit of 60 steps, 1.5 seconds of game
    // time, keeps a comic that does not fade from hanging the test.
    for (int step = 0; step < 60 && comic->fadeState == 0; ++step)
        Step();
    // The screen is handed a bare window with the button's name, so no real button has to be found
    // and clicked.
    UIWnd skip;
    skip.SetName("Skip");
    comic->OnCommand(&skip);
    EXPECT_NE(StepUntil<Menu::UIWin>(80), nullptr);
    EXPECT_EQ(Profile()->GetCurrentLevel(), 50);
    ASSERT_EQ(flowMusicRequests().size(), 1u);
    EXPECT_EQ(flowMusicRequests()[0].name, "OnGameWin");
    EXPECT_EQ(flowMusicRequests()[0].flags, SND_MUSIC_CROSSFADE);
    EXPECT_EQ(flowMusicRequests()[0].loop, 1);
}

TEST_F(FlowScreens, PlayShowsTheIntroOnlyBeforeLevelOne)
{
    const struct {
        int level;
        bool intro;
    } cases[] = {{1, true}, {2, false}, {45, false}};
    for (const auto& c : cases) {
        Profile()->SetCurrentLevel(c.level, false);
        // The level is not passed in: it is the profile's current one, so it must be set before
        // this call.
        StartSelectedLevel();
        EXPECT_EQ(ComicType() == 0, c.intro) << c.level;
        EXPECT_EQ(ScreenAs<Menu::UILevelLoading>() != nullptr, !c.intro) << c.level;
    }
}

TEST_F(FlowScreens, PlayOnTheMainMenuWithAModeChosenFadesToTheLevelMap)
{
    OpenMainMenu(0);
    auto* menu = ScreenAs<Menu::UIMainMenu>();
    ASSERT_NE(menu, nullptr);
    // The menu must have finished fading in, state 1, before it gets the command.
    ASSERT_TRUE(StepUntilShown(menu));
    Profile()->isChooseMode = true;
    UIWnd play;
    play.SetName("Play");
    menu->OnCommand(&play);
    // State 2 is the fade out. The level map is not opened by the command itself but comes while
    // the following steps run.
    EXPECT_EQ(menu->m_screenState, 2);
    EXPECT_NE(StepUntil<Menu::UILevelMenu>(60), nullptr);
}

} // namespace
