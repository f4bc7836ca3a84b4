// The comics on the demo data (comic 0, comic.anm2: "track1" 0-3 s, "track2" 3-6 s):
// the 1000 ms fade-in, pages turning with their tracks, the paging buttons, Skip and Esc, the
// clicks, a comic without animation, and the screen that follows each type.
#include "menuTestKit.h"

#include "core/ui/UINewAnimSwitch.h"
#include "game/menu/UIComics.h"
#include "game/menu/UILevelLoading.h"
#include "game/menu/UILevelMenu.h"
#include "game/menu/UIWin.h"
#include "game/model/appFlow.h"
#include "tools/demodata/anm2Description.h"

#include <string>
#include <vector>

namespace {

constexpr int kEsc = 27;

class Comics : public MenuTest {
protected:
    // Launching already opens comic 0. Open then replaces it with the type a test wants.
    void SetUp() override
    {
        MenuTest::SetUp();
        // The direct start on level 1 shows comic 0.
        ASSERT_TRUE(LaunchOnDemoData("Game_No_Menu=1\nGame_Test_Level=1\n"));
    }
    Menu::UIComics* Open(int type)
    {
        OpenComics(type);
        Menu::UIComics* comic = ScreenAs<Menu::UIComics>();
        EXPECT_NE(comic, nullptr);
        return comic;
    }
    // The fade state is 0 while fading in, 1 while shown and 2 while fading out. A step is 25 ms,
    // so 60 steps give the 1000 ms fade-in half as much time again.
    bool UntilShown(Menu::UIComics* comic)
    {
        return StepUntilTrue([comic] { return comic->fadeState == 1; }, 60);
    }
    // Gives -1 when the child is missing or is not a switch of this class.
    static int Look(Menu::UIComics* comic, const char* button)
    {
        auto* b = dynamic_cast<Core::UINewAnimSwitch*>(comic->FindChild(button));
        return b ? b->GetLook() : -1;
    }
    // Hands the comic the command a clicked button would send, without moving a pointer, so the
    // button's own look or position plays no part.
    static void Command(Menu::UIComics* comic, const char* child)
    {
        comic->OnCommand(comic->FindChild(child));
    }
};

TEST_F(Comics, EachTypeLeadsOnAfterItsFadeOut)
{
    // Most followers are known by their class alone. Comic 1 is of the same class as comic 0, so
    // that check compares the type as well.
    const struct {
        int type;
        const char* next;
        std::function<bool(UIWnd*)> is;
    } cases[] = {
        {0, "comic 1", [](UIWnd* s) { auto* c = dynamic_cast<Menu::UIComics*>(s); return c && c->comicType == 1; }},
        {1, "the level loading", [](UIWnd* s) { return dynamic_cast<Menu::UILevelLoading*>(s) != nullptr; }},
        {6, "the win screen", [](UIWnd* s) { return dynamic_cast<Menu::UIWin*>(s) != nullptr; }},
        {2, "the level menu", [](UIWnd* s) { return dynamic_cast<Menu::UILevelMenu*>(s) != nullptr; }},
    };
    for (const auto& c : cases) {
        Menu::UIComics* comic = Open(c.type);
        ASSERT_NE(comic, nullptr);
        ASSERT_TRUE(UntilShown(comic)) << c.type;
        Command(comic, "Skip");
        ASSERT_EQ(comic->fadeState, 2) << c.type;
        // The end of the fade-out only sets finished, and the screen changes on the step after it.
        // That is why comic can still be read here and is not touched after the next Step.
        ASSERT_TRUE(StepUntilTrue([comic] { return comic->finished; }, 60)) << c.type;
        EXPECT_EQ(Screen(), comic) << "the fade-out's end: still the comic";
        Step();
        EXPECT_TRUE(c.is(Screen())) << c.type << " leads to " << c.next;
    }
}

TEST_F(Comics, PagesFollowTheirTracksAndTheButtonsFollowThePages)
{
    Menu::UIComics* comic = Open(0);
    ASSERT_NE(comic, nullptr);
    ASSERT_NE(comic->animation.anim, nullptr);
    EXPECT_STREQ(comic->GetName(), "Comics");
    EXPECT_EQ(comic->page, 1);
    int frames = 0;
    // The limit of 60 ends the loop if the fade never finishes. 1000 ms are 40 steps of 25 ms, and
    // the checks below allow up to three more.
    while (comic->fadeState == 0 && frames < 60) {
        Step();
        ++frames;
    }
    EXPECT_GE(frames, 40) << "1000 ms fade-in";
    EXPECT_LE(frames, 43);
    EXPECT_EQ(comic->time, 0.0f) << "nothing plays while fading in";
    EXPECT_EQ(Look(comic, "Prev"), Core::UI_LOOK_IGNORE) << "page 1: Prev disabled";
    EXPECT_NE(Look(comic, "Next"), Core::UI_LOOK_IGNORE);
    // 119 steps are 2.975 s, one step short of the end of track1 at 3 s.
    for (int i = 0; i < 119; ++i)
        Step();
    EXPECT_EQ(comic->page, 1);
    Step(); // 3 s: track1 ends
    EXPECT_EQ(comic->page, 2);
    // The page turns as the time reaches 3 s, and track2 begins at that same moment, so the turn
    // makes no jump in time.
    EXPECT_FLOAT_EQ(comic->time, 3.0f) << "track2's start";
    EXPECT_NE(Look(comic, "Prev"), Core::UI_LOOK_IGNORE);
    EXPECT_EQ(Look(comic, "Next"), Core::UI_LOOK_IGNORE) << "no track3";
    EXPECT_TRUE(StepUntilTrue([comic] { return comic->fadeState == 2; }, 130)) << "the last track finishes";
    // Finishing counts the page on past the last one, so a comic of two pages ends at page 3.
    EXPECT_EQ(comic->page, 3);
}

TEST_F(Comics, PagingBackRestartsTheEarlierTrack)
{
    Menu::UIComics* comic = Open(0);
    ASSERT_TRUE(UntilShown(comic));
    // 20 steps bring the time to 0.5 s, so Next really jumps: from 0.5 to 3.0, the start of
    // track2.
    for (int i = 0; i < 20; ++i)
        Step();
    Command(comic, "Next");
    EXPECT_EQ(comic->page, 2);
    EXPECT_FLOAT_EQ(comic->time, 3.0f);
    for (int i = 0; i < 20; ++i)
        Step();
    // Prev goes to the start of track1, not back to the 0.5 s where it was left. The last drawn
    // time has to go back with it, or it would stay in track2.
    Command(comic, "Prev");
    EXPECT_EQ(comic->page, 1);
    EXPECT_EQ(comic->time, 0.0f);
    EXPECT_EQ(comic->lastDrawnTime, 0.0f);
    Step();
    EXPECT_EQ(comic->lastDrawnTime, 0.025f) << "drawn from the track's start";
}

TEST_F(Comics, NextOnTheLastPageLeavesThePageBeyondAndTheTrackStillEnds)
{
    Menu::UIComics* comic = Open(0);
    ASSERT_TRUE(UntilShown(comic));
    Command(comic, "Next");
    // The second Next finds no track3. It raises the page to 3 but does not start the fade-out,
    // which still waits for the end of track2.
    Command(comic, "Next");
    EXPECT_EQ(comic->page, 3);
    EXPECT_EQ(comic->fadeState, 1);
    EXPECT_TRUE(StepUntilTrue([comic] { return comic->fadeState == 2; }, 130));
    // The end of the track adds one more to the page, so it is now 4, two beyond the last real
    // page.
    EXPECT_EQ(comic->page, 4);
}

TEST_F(Comics, SkipEscAndClicksOnlyWhenShown)
{
    Menu::UIComics* comic = Open(0);
    // Sounds played while the game was starting must not count here.
    menuPlayedSounds().clear();
    Command(comic, "Skip");
    comic->OnRelease(kEsc, 0);
    comic->OnRelease(32, 0);
    EXPECT_EQ(comic->fadeState, 0) << "fading in: Skip and Esc do nothing";
    EXPECT_EQ(comic->page, 1);
    EXPECT_EQ(Played("menu_click"), 0);
    ASSERT_TRUE(UntilShown(comic));
    // A key other than Esc gives only the click while the comic is shown, and neither turns the
    // page nor closes the comic.
    comic->OnRelease(32, 0);
    EXPECT_EQ(Played("menu_click"), 1);
    EXPECT_EQ(comic->fadeState, 1);
    // Esc acts from page 1 here, so the check for page 2 below shows the jump.
    comic->OnRelease(kEsc, 0);
    EXPECT_EQ(Played("menu_click"), 2);
    EXPECT_EQ(comic->page, 2) << "Esc jumps to the last page";
    EXPECT_EQ(comic->fadeState, 2) << "and finishes";
    comic->OnRelease(32, 0);
    EXPECT_EQ(Played("menu_click"), 2) << "no click while fading out";
}

TEST_F(Comics, AComicWithoutAnimationFinishesOnlyOnSkipOrEsc)
{
    for (const bool esc : {false, true}) {
        Menu::UIComics* comic = Open(7); // no section "Comics7"
        ASSERT_EQ(comic->animation.anim, nullptr);
        ASSERT_TRUE(UntilShown(comic));
        // 400 steps are 10 s. Without an animation no track can end, so time alone never closes
        // this comic.
        for (int i = 0; i < 400; ++i)
            Step();
        EXPECT_EQ(comic->fadeState, 1);
        if (esc)
            comic->OnRelease(kEsc, 0);
        else
            Command(comic, "Skip");
        EXPECT_EQ(comic->fadeState, 2) << esc;
    }
}

// A comic of two one-second pages whose sound node has a key in the middle of each page.
class ComicSounds : public MenuTest {
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        // The demo data is linked except for comics.ini, which the test writes itself. It must be
        // in place before Launch, because the start opens comic 0 at once.
        LinkDemoDataWithOwnMenu({"comics.ini"});
        work.Write("data/menu/comics.ini", "[Main]\nxs=1024\nys=768\n\n[Comics0]\n"
                                           "animationDirectory=testcomics/\n"
                                           "anim=testcomics/sounds.anm2\n");
        std::vector<std::string> written;
        std::string error;
        // The tracks run from 0 to 1 s and from 1 to 2 s, with the sound keys at 0.5 and 1.5 s.
        // Each key is therefore half a second away from a page turn.
        ASSERT_TRUE(anm2MakeAll("anm2 testcomics/sounds.anm2\ntrack track1 0 1\ntrack track2 1 2\n"
                                "node comic\n  node bell\n    kind 1\n    channels 10\n"
                                "    sound 0.5 page1_bell\n    sound 1.5 page2_bell\n  end\nend\n",
                                work.Path().string(), written, error))
            << error;
        ASSERT_TRUE(Launch("Game_No_Menu=1\nGame_Test_Level=1\n"));
    }
};

TEST_F(ComicSounds, EachSoundKeyPlaysOnceAndPagingBackPlaysItAgain)
{
    auto* comic = ScreenAs<Menu::UIComics>();
    ASSERT_NE(comic, nullptr);
    ASSERT_NE(comic->animation.anim, nullptr);
    // The comic is still fading in, so the counts below start from zero before any key can be
    // reached.
    menuFetchedSounds().clear();
    ASSERT_TRUE(StepUntilTrue([comic] { return comic->fadeState == 1; }, 60));
    EXPECT_EQ(Fetched("page1_bell"), 0) << "nothing while fading in";
    // A page lasts 40 steps, so 50 are enough to reach the turn.
    ASSERT_TRUE(StepUntilTrue([comic] { return comic->page == 2; }, 50));
    EXPECT_EQ(Fetched("page1_bell"), 1);
    EXPECT_EQ(Fetched("page2_bell"), 0);
    // Waiting until 1.6 s passes the key at 1.5 but stays short of the end at 2 s, so the comic is
    // not yet closing.
    ASSERT_TRUE(StepUntilTrue([comic] { return comic->time > 1.6f; }, 40));
    EXPECT_EQ(Fetched("page2_bell"), 1);
    EXPECT_EQ(Fetched("page1_bell"), 1) << "each key once";
    EXPECT_EQ(comic->page, 2);
    // The comic tells its buttons apart by name, so a plain window called "Prev" is enough.
    UIWnd prev; // this layout has no buttons: the command a "Prev" button sends
    prev.SetName("Prev");
    comic->OnCommand(&prev);
    EXPECT_EQ(comic->page, 1);
    // Paging back set the time to 0, so passing 0.6 s crosses the first key a second time, while
    // the key at 1.5 s is not reached again.
    ASSERT_TRUE(StepUntilTrue([comic] { return comic->time > 0.6f; }, 40));
    EXPECT_EQ(Fetched("page1_bell"), 2) << "the earlier track's sound again";
    EXPECT_EQ(Fetched("page2_bell"), 1);
}

} // namespace
