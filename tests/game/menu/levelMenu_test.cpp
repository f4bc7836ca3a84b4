// The level menu: what Load opens, selects and reveals, the selection and Play, the screen
// shift of a wide screen.
#include "levelMenuTestKit.h"

#include "core/ui/UINewAnimWnd.h"
#include "core/ui/UIScrollWnd.h"
#include "game/menu/UICollectionButton.h"
#include "tools/demodata/anm2Description.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <cmath>

namespace {

using Menu::UILevelMenuButton;

class LevelMenu : public LevelMenuTest {};

TEST_F(LevelMenu, CollectionButtonsStandInItemOrderAndOpenWhenFound)
{
    // The outer index is 0 in this suite's profile data and the inner one is the item, so items 2
    // and 8 are the two whose buttons must open. Both are set before Open, which builds the
    // buttons.
    Profile()->collectionFound.At(0).At(2) = 1;
    Profile()->collectionFound.At(0).At(8) = 1;
    Open();
    // Position p holds item items[p]. Position 1 holds item 2, for example, and stands at x = 245
    // + 58 = 303. The menu's child 0 is no collection button, hence the 1 + p below.
    const int items[9] = {0, 2, 3, 1, 6, 4, 5, 7, 8};
    for (int p = 0; p < 9; ++p) {
        auto* button = dynamic_cast<Menu::UICollectionButton*>(menu->ChildAt(1 + p));
        ASSERT_NE(button, nullptr) << p;
        EXPECT_EQ(button->item, items[p]) << p;
        EXPECT_EQ(button->m_x, 245 + 58 * p);
        EXPECT_EQ(button->m_y, 710);
        EXPECT_EQ(button->IsLocked(), items[p] != 2 && items[p] != 8) << p;
    }
}

// A slot's place and the buttons' radius at the integer's ends are held in the window range where
// the layouts are read: the moves, the radius squared and the hit test stay inside the integer.
TEST_F(LevelMenu, SlotPlacesAndTheRadiusAtTheIntegerLimitsAreHeldInTheWindowRange)
{
    // Swaps the first occurrence of a piece of a layout in the work directory. The assertion
    // inside ends just this lambda, but it keeps replace from being called with npos, which would
    // throw.
    const auto replaced = [this](const char* file, const std::string& from, const std::string& to) {
        std::ifstream in(work.Path() / file, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        work.Write(file, text.replace(at, from.size(), to));
    };
    replaced("data/menu/uilevelmenu.ini", "[lvl1]\nx=140\ny=300\n",
             "[lvl1]\nx=2147483647\ny=-2147483648\n");
    replaced("data/interface/uilevelmenubutton.ini", "radius=44", "radius=2147483647");
    // Comes after both rewrites and before Open, so that the layouts are read with the new values
    // and not from ini data loaded earlier.
    iniFreeAll();
    Open();
    Menu::UILevelMenuButton* slot = Slot(1);
    ASSERT_NE(slot, nullptr);
    // 32767 squared is 1073676289. Even two such squares added, as a distance test needs, give
    // 2147352578, which still fits below 2147483647.
    EXPECT_EQ(slot->radiusSq, 32767 * 32767);
    const int centreX = slot->m_x + slot->m_xs / 2, centreY = slot->m_y + slot->m_ys / 2;
    EXPECT_TRUE(slot->HitTest(centreX, centreY));
    // The point lies 32766 from the centre, just inside the held radius; the next one lies 32867
    // away and is outside.
    EXPECT_TRUE(slot->HitTest(centreX - 32767 + 1, centreY));
    EXPECT_FALSE(slot->HitTest(centreX - 32767 - 100, centreY));
    EXPECT_FALSE(slot->HitTest(-2147483647, 2147483647)) << "any point, no overflow";
    EXPECT_EQ(Slot(2)->radiusSq, 32767 * 32767);
}

TEST_F(LevelMenu, StarsAddUpOverTheMapSlots)
{
    SetProgress(12, 1);
    // The remainders run 1, 2, 3, 0, so twelve levels give three rounds of 6, or 18 stars. With
    // the one star of level 13 the total is 19 and the text reads "19/150".
    for (int level = 1; level <= 12; ++level)
        SetStars(level, level % 4);
    SetStars(13, 1); // level 13 has no slot below: still counted through slot 13
    Open();
    int total = 0;
    for (int level = 1; level <= 13; ++level)
        total += level == 13 ? 1 : level % 4;
    EXPECT_EQ(menu->FindChild("StarBar")->GetValue(), static_cast<float>(total) / 150);
    char utf8[32];
    menu->FindChild("StarNum")->GetTextUtf8(utf8, sizeof(utf8));
    EXPECT_EQ(std::string(utf8), std::to_string(total) + "/150");
    EXPECT_EQ(Slot(3)->starCount, 3);
    EXPECT_EQ(Slot(4)->starCount, 0);
}

TEST_F(LevelMenu, SlotsOpenUpToLevelMaxAndBonusSlotsByTotalStars)
{
    // The totals stand on both sides of the thresholds that matter: 29 and 30 for slot 46, 119 and
    // 120 for slot 49, 146 and 147 for slot 50. Slot 47 is open at 60.
    const struct {
        int totalStars;
        int lastOpenBonus; // 45: none
    } cases[] = {{29, 45}, {30, 46}, {60, 47}, {119, 48}, {120, 49}, {146, 49}, {147, 50}};
    for (const auto& c : cases) {
        // Without this the star count remembered from the case before could start a reveal, and a
        // slot being revealed stays locked until its turn, which would upset the check of the
        // locks.
        Menu::levelMapForgetShown();
        SetProgress(7, 1);
        // Clears the stars of the case before. The total is then dealt out three to a level: 119
        // fills levels 1 to 39 with 117 stars and leaves 2 for level 40.
        for (int level = 1; level <= 50; ++level)
            SetStars(level, 0);
        // Stars on levels without a slot effect: spread them over levels 1..50 up to the total.
        for (int level = 1, left = c.totalStars; left > 0; ++level, left -= 3)
            SetStars(level, left >= 3 ? 3 : left);
        Open();
        for (int k = 1; k <= 50; ++k) {
            // Two separate rules open a slot: up to 7 by the progress set above, from 46 on by the
            // stars alone. Slots 8 to 45 stay locked whatever the total.
            const bool open = k <= 7 || (k >= 46 && k <= c.lastOpenBonus);
            EXPECT_EQ(Slot(k)->IsLocked(), !open) << "slot " << k << " total " << c.totalStars;
        }
    }
}

TEST_F(LevelMenu, OpenAllLevelsOpensEverySlot)
{
    SetSwitches("Game_Open_All_Levels=1\n");
    SetProgress(1, 1);
    Open();
    // Slots 46 to 50 are included, although no stars were set for them.
    for (int k = 1; k <= 50; ++k)
        EXPECT_FALSE(Slot(k)->IsLocked()) << k;
}

TEST_F(LevelMenu, TheLabelsSlotIsSelectedAndCentredWithinTheBounds)
{
    // Slot 20 has its centre at 100 + 40 * 20 = 900, so the map moves by 512 - 900 = -388. Slot 2
    // has its centre at 180 and would need +332, which the start bound cuts to 0. Label 40 lies
    // beyond levelMax 30, so the choice falls back to slot 1.
    const struct {
        int label, levelMax;
        int expectedSelected; // slot
        int scroll;           // the scroll frame's offset
    } cases[] = {
        {20, 30, 20, -(100 + 40 * 20 - 80 + 80 - 512)}, // centred
        {2, 30, 2, 0},                                  // kept at the start bound
        {40, 30, 1, 0},                                 // not open: the first, no scroll
    };
    for (const auto& c : cases) {
        SetProgress(c.levelMax, c.label);
        Open();
        EXPECT_EQ(menu->selected, Slot(c.expectedSelected)) << c.label;
        EXPECT_FALSE(Slot(c.expectedSelected)->highlight->IsHidden()) << c.label;
        EXPECT_EQ(static_cast<Core::UIScrollWnd*>(Scroll())->m_offsetX, c.scroll) << c.label;
        // A slot kept at the bound is not in the middle of the screen, so the centre is checked
        // just for the case that scrolled. The button's m_x already contains the scroll.
        if (c.scroll != 0) {
            UILevelMenuButton* b = menu->selected;
            EXPECT_EQ(b->m_x + b->m_xs / 2, 512);
        }
    }
}

TEST_F(LevelMenu, SlotsOfNoPlayableLevelAreLockedAndNeverSelected)
{
    // The key l gives the level a slot stands for. 51 and 0 lie on either side of the levels 1 to
    // 50, and slot 1 is included so that the fallback of the selection fails too.
    Relayout("[lvl3]\nl=51\n[lvl4]\nl=0\n[lvl1]\nl=0\n");
    SetProgress(10, 3);
    // The switch that opens the slots is on, so the locks below come from the missing level and
    // not from the progress.
    SetSwitches("Game_Open_All_Levels=1\n");
    Open();
    EXPECT_TRUE(Slot(3)->IsLocked());
    EXPECT_TRUE(Slot(4)->IsLocked());
    EXPECT_TRUE(Slot(1)->IsLocked());
    EXPECT_EQ(menu->selected, nullptr) << "label 3 names level 51; slot 1 names none";
    EXPECT_EQ(Slot(3)->starCount, 0);
    // The menu has to be fully shown first. During the fade-in commands are ignored anyway, and
    // the check of Play would prove nothing.
    Shown();
    menu->Play();
    EXPECT_EQ(menu->m_screenState, 1) << "Play without a selection does nothing";
}

TEST_F(LevelMenu, CharactersAppearOnceTheirLevelsAreWon)
{
    const struct {
        int level;
        const char* name;
    } cases[] = {{15, "Babulka"}, {5, "russalko"}, {23, "Dragon"}};
    for (const auto& c : cases) {
        // Exactly one of the three levels is won in each case, stored at level - 1. The inner loop
        // below then checks that the winner's character is there and that the other two were not
        // created at all.
        for (int level : {5, 15, 23})
            Profile()->lw.At(0).At(level - 1) = level == c.level ? 1 : 0;
        Open();
        for (const auto& other : cases)
            EXPECT_EQ(Scroll()->FindChild(other.name) != nullptr, other.level == c.level)
                << c.name << " " << other.name;
    }
}

TEST_F(LevelMenu, ClicksSelectThenASecondOneWithin300MsPlays)
{
    SetProgress(10, 1);
    Open();
    Shown();
    // The first click selects and opens the window for a second one. A step is 25 ms, so 12 steps
    // are 300 ms and already too late, while 11 steps are 275 ms and still in time.
    menu->OnCommand(Slot(5));
    EXPECT_EQ(menu->selected, Slot(5));
    EXPECT_TRUE(Slot(1)->highlight->IsHidden());
    Step(12); // 300 ms: the window has closed
    menu->OnCommand(Slot(5));
    EXPECT_EQ(menu->m_screenState, 1) << "a later click only restarts the window";
    // Counted from the late click above, which opened a new window, not from the first click.
    Step(11);
    menu->OnCommand(Slot(5));
    EXPECT_EQ(menu->m_screenState, 2);
    EXPECT_TRUE(menu->levelChosen);
    EXPECT_EQ(Profile()->GetCurrentLevel(), 5);
    EXPECT_EQ(Profile()->levelLabel.At(0), 5);
    // Called by hand in place of the end of the fade-out. levelChosen decides where it leads: to
    // the level here, to the main menu when it is false.
    menu->OnClosed();
    EXPECT_EQ(levelMenuFlowCalls(), std::vector<std::string>{"StartSelectedLevel"});
}

TEST_F(LevelMenu, MenuFadesOutToTheMainMenu)
{
    SetProgress(10, 1);
    Open();
    // The same command is sent twice: in state 0 it must be dropped, and in state 1 it starts the
    // fade-out.
    menu->OnCommand(menu->FindChild("Menu"));
    EXPECT_EQ(menu->m_screenState, 0) << "nothing while fading in";
    Shown();
    menu->OnCommand(menu->FindChild("Menu"));
    EXPECT_EQ(menu->m_screenState, 2);
    EXPECT_FALSE(menu->levelChosen);
    menu->OnClosed();
    EXPECT_EQ(levelMenuFlowCalls(), std::vector<std::string>{"OpenMainMenu(0)"});
}

TEST_F(LevelMenu, BonusSlotCrossedSinceLastShownIsRevealed)
{
    SetProgress(45, 1);
    for (int level = 1; level <= 11; ++level)
        SetStars(level, level == 11 ? 1 : 3); // 31
    // 25 stars shown before and 31 now put the threshold of 30 between the two visits, which is
    // what starts the reveal. The progress shown is set to 44, the value this progress is recorded
    // as, so it has not grown.
    Menu::gLevelMapStarsShown = 25;
    Menu::gLevelMapProgressShown = 44;
    Open();
    Shown();
    EXPECT_EQ(menu->revealState, Menu::RevealState::Scrolling);
    EXPECT_EQ(menu->revealed, Slot(46));
    EXPECT_TRUE(Slot(46)->IsLocked());
    // The new count is recorded as soon as the reveal begins, not when it ends, so a later visit
    // finds no threshold crossed.
    EXPECT_EQ(Menu::gLevelMapStarsShown, 31);
    // Taken before the scrolling goes on, because the speed formula below divides by it; hence the
    // check against zero.
    const int distance = menu->revealDistance;
    EXPECT_NE(distance, 0);

    // The first step scrolls by the eased speed.
    auto* scroll = static_cast<Core::UIScrollWnd*>(Scroll());
    const int before = scroll->m_offsetX;
    // How far the button's left edge is from where a button 160 wide stands when centred on 512.
    // The speed follows a cosine of the part still to go: 15 at half the way, and about 1 when d
    // still equals distance, as 15 * cos(-1.5) is 1.06.
    const int d = 512 - 80 - Slot(46)->m_x;
    const int speed = static_cast<int>(std::lround(15.0 * std::cos((0.5 - double(d) / distance) * 3)));
    Step();
    EXPECT_EQ(scroll->m_offsetX - before, -speed);
    // Input during the reveal must change nothing. A pointer at x 10 would otherwise scroll the
    // map from the edge, and pointerX would no longer be 512.
    menu->OnPress(1, uiMakePoint(200, 300));
    menu->OnMouseMove(0, uiMakePoint(10, 300)); // no edge scroll, no pointer
    EXPECT_EQ(menu->pointerX, 512);
    int steps = 0;
    // The limit turns a reveal that never arrives into a failed assertion instead of an endless
    // loop.
    while (menu->revealState == Menu::RevealState::Scrolling && steps < 2000) {
        Step();
        ++steps;
    }
    ASSERT_EQ(menu->revealState, Menu::RevealState::Showing);
    // The step that arrived counts as well: 1 + 78 steps are 1975 ms, so the slot is still locked.
    // The next step makes 2000 ms and unlocks it.
    Step(78); // 2000 ms from the step that reached the button
    EXPECT_EQ(menu->revealState, Menu::RevealState::Showing);
    EXPECT_TRUE(Slot(46)->IsLocked());
    Step();
    EXPECT_EQ(menu->revealState, Menu::RevealState::Settling);
    EXPECT_FALSE(Slot(46)->IsLocked());
    Step(20);
    EXPECT_EQ(menu->revealState, Menu::RevealState::None);

    // The next visit: simply open.
    Open();
    EXPECT_EQ(menu->revealState, Menu::RevealState::None);
    EXPECT_FALSE(Slot(46)->IsLocked());
}

// A bonus slot that names no level is not revealed when the stars cross its threshold: the map
// stays centred on the label's slot.
TEST_F(LevelMenu, ABonusSlotOfNoLevelIsNeverRevealed)
{
    Relayout("[lvl46]\nl=0\n[lvl47]\nl=51\n");
    SetProgress(12, 12);
    // Eleven levels of three stars make 33, so going from 25 crosses 30, just as for a slot that
    // can be revealed.
    for (int level = 1; level <= 11; ++level)
        SetStars(level, 3); // 33: slot 46's threshold crossed
    Menu::gLevelMapStarsShown = 25;
    Open();
    EXPECT_EQ(menu->revealState, Menu::RevealState::None);
    EXPECT_EQ(menu->revealed, nullptr);
    EXPECT_TRUE(Slot(46)->IsLocked());
    ASSERT_EQ(menu->selected, Slot(12));
    EXPECT_EQ(Slot(12)->m_x + Slot(12)->m_xs / 2, 512) << "centred on the label's slot";
    Shown();
    // Five seconds, well beyond the 2000 ms for which a reveal shows its button.
    Step(200);
    EXPECT_TRUE(Slot(46)->IsLocked()) << "never opened";
    EXPECT_EQ(Slot(12)->m_x + Slot(12)->m_xs / 2, 512);

    SetSwitches("Show_Bonus_Level_Open=-3\n"); // slot 47, naming level 51
    Open();
    EXPECT_EQ(menu->revealed, nullptr);
    EXPECT_TRUE(Slot(47)->IsLocked());
}

TEST_F(LevelMenu, TheFirstVisitShowsNoReveal)
{
    SetProgress(45, 1);
    for (int level = 1; level <= 11; ++level)
        SetStars(level, 3);
    // Nothing was recorded as shown before, so neither the 33 stars nor the progress counts as
    // growth: slot 46 is simply open and the track timer stays stopped. The progress of 45 is
    // recorded as 44.
    Open();
    EXPECT_EQ(menu->revealState, Menu::RevealState::None);
    EXPECT_FALSE(Slot(46)->IsLocked());
    EXPECT_EQ(Menu::gLevelMapProgressShown, 44);
    EXPECT_TRUE(menu->mapTrackTimer.IsStopped());
}

TEST_F(LevelMenu, MapTrackTimerRunsOnlyWhenTheProgressGrew)
{
    SetProgress(5, 1);
    Menu::gLevelMapProgressShown = 4;
    Open();
    EXPECT_FALSE(menu->mapTrackTimer.IsStopped());
    EXPECT_EQ(Menu::gLevelMapProgressShown, 5);
    // The first Open recorded 5, so this one finds the same progress and leaves the timer stopped.
    Open();
    EXPECT_TRUE(menu->mapTrackTimer.IsStopped());
}

// The map background's tracks on a node animation whose track "levelNN" runs from 2 NN to
// 2 NN + 1 seconds: which one Load holds, and which one plays 500 ms later.
TEST_F(LevelMenu, MapTracksHeldAndPlayedByTheProgress)
{
    // The gaps of a second between the tracks make the time alone tell which track is held or
    // played. The node's keys reach 14 s, past the end of the last track at 13 s.
    std::string description = "anm2 testmap/levelmap.anm2\n";
    for (int n = 0; n <= 6; ++n) {
        char track[48];
        std::snprintf(track, sizeof(track), "track level%02d %d %d\n", n, 2 * n, 2 * n + 1);
        description += track;
    }
    description += "node levelmap\n  key 1 0 0\n  key 1 14 0\nend\n";
    std::vector<std::string> written;
    std::string error;
    ASSERT_TRUE(anm2MakeAll(description, work.Path().string(), written, error)) << error;
    Relayout("[Back]\nanim=testmap/levelmap.anm2\nanimationDirectory=testmap/\n");

    // Without growth the map holds the start of the track after the progress: 5 after 5 gives
    // level06 at 12 s. With growth it holds the track of the progress shown before, level04 at 8
    // s, and then plays level05 from 10 s.
    const struct {
        int levelMax, shownBefore;
        float heldAt;     // the held track's start
        float playedFrom; // the played track's start; -1: none
    } cases[] = {{0, 0, 2.0f, -1.0f}, {5, 4, 8.0f, 10.0f}, {5, 5, 12.0f, -1.0f}};
    for (const auto& c : cases) {
        SetProgress(c.levelMax, 1);
        Menu::gLevelMapProgressShown = c.shownBefore;
        Open();
        auto* back = dynamic_cast<Core::UINewAnimWnd*>(Scroll()->FindChild("Back"));
        ASSERT_NE(back, nullptr);
        ASSERT_NE(back->GetAnimation(), nullptr);
        const std::string which = std::to_string(c.levelMax) + " after " + std::to_string(c.shownBefore);
        EXPECT_FLOAT_EQ(back->GetTime(), c.heldAt) << which;
        EXPECT_TRUE(back->IsStopped()) << which;
        Step(19);
        EXPECT_FLOAT_EQ(back->GetTime(), c.heldAt) << which << ": held for 475 ms";
        // The twentieth step completes the 500 ms. It may already move the animation on a little,
        // hence the 0.1 s allowed below.
        Step();
        if (c.playedFrom < 0) {
            EXPECT_TRUE(back->IsStopped()) << which;
            EXPECT_FLOAT_EQ(back->GetTime(), c.heldAt) << which;
            continue;
        }
        EXPECT_FALSE(back->IsStopped()) << which;
        EXPECT_GE(back->GetTime(), c.playedFrom) << which;
        EXPECT_LT(back->GetTime(), c.playedFrom + 0.1f) << which;
        // 1500 ms, longer than the one-second track, so the animation must have stopped at the
        // track's end and not run into the next.
        Step(60);
        EXPECT_TRUE(back->IsStopped()) << which << ": played once";
        EXPECT_FLOAT_EQ(back->GetTime(), c.playedFrom + 1.0f) << which;
    }
}

TEST_F(LevelMenu, AWideScreenShiftsAllButTheMapAndMenu)
{
    // The screen is 342 wider than 1024, which leaves a band of 171 on either side. Play moves by
    // the whole 342 to keep to the right edge, the star bar by 171 to stay in the middle.
    gameSetScreenValues(1366, 768, 171);
    SetProgress(1, 1);
    Open();
    EXPECT_EQ(menu->FindChild("Menu")->m_x, 20);
    EXPECT_EQ(menu->FindChild("Play")->m_x, 844 + 342);
    EXPECT_EQ(menu->FindChild("StarBar")->m_x, 412 + 171);
    EXPECT_EQ(Scroll()->m_x, 0);
    EXPECT_EQ(Scroll()->m_xs, 1366);
    EXPECT_EQ(Slot(1)->m_x, 100 + 40 - 80);
}

TEST_F(LevelMenu, EdgeScrollingFollowsThePointer)
{
    // Label 20 opens the map at -388, away from both ends, so neither scroll below is cut off by a
    // bound.
    SetProgress(45, 20);
    Open();
    Shown();
    auto* scroll = static_cast<Core::UIScrollWnd*>(Scroll());
    const int start = scroll->m_offsetX;
    menu->OnMouseMove(0, uiMakePoint(10, 300));
    Step();
    // The edge zone is 50 wide and the speed is half the depth of the pointer in it: at x 10 the
    // map moves by +20, at x 1020 by (4 - 50) / 2 = -23.
    EXPECT_EQ(scroll->m_offsetX - start, (50 - 10) / 2);
    menu->OnMouseMove(0, uiMakePoint(1020, 300));
    const int middle = scroll->m_offsetX;
    Step();
    EXPECT_EQ(scroll->m_offsetX - middle, (1024 - 1020 - 50) / 2);
}


// The arrows show the ways the map can still scroll: at the left end only the right one, in
// the middle both, at the right end only the left one.
TEST_F(LevelMenu, EachArrowShowsWhileTheMapCanScrollItsWay)
{
    SetProgress(1, 1);
    Open();
    Shown();
    auto* scroll = static_cast<Core::UIScrollWnd*>(Scroll());
    const struct {
        const char* where;
        int scrollTo; // the offset scrolled to (0 .. -(2048 - 1024))
        bool left, right;
    } cases[] = {{"left end", 0, false, true}, {"middle", -500, true, true},
                 {"right end", -1024, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        // ScrollBy takes a difference, so the present offset is subtracted to land exactly on the
        // wanted one.
        scroll->ScrollBy(c.scrollTo - scroll->m_offsetX, 0);
        ASSERT_EQ(scroll->m_offsetX, c.scrollTo);
        Step(40); // a second: the arrows slid in or out
        EXPECT_EQ(menu->leftArrow.state,
                  c.left ? Menu::ArrowState::Shown : Menu::ArrowState::Hidden);
        EXPECT_EQ(menu->rightArrow.state,
                  c.right ? Menu::ArrowState::Shown : Menu::ArrowState::Hidden);
        const int leftX = menu->FindChild("LeftArrow")->m_x;
        const int rightX = menu->FindChild("RightArrow")->m_x;
        // The left arrow rests hidden at about -106 and the right one at about 1024. The margin of
        // 50 tells an arrow that slid in from one still outside.
        EXPECT_EQ(leftX > -106 + 50, c.left) << "on the screen: " << leftX;
        EXPECT_EQ(rightX < 1024 - 50, c.right) << "on the screen: " << rightX;
    }
}

} // namespace
