// The in-level interface root: its children from the layout, pause with the dimming veil and
// GameEvent::InputLock, the game menu, result screens and their commands, the start message against
// tips, the book, hit testing for the map, mouse focus, events passed to the panels, the refresh
// for a level and the global life.
//
// Panels whose classes join later are stood for by plain windows named as the root finds them.
#include "core/ui/UIFade.h"
#include "core/util/gameScreen.h"
#include "engine/base/cSingleton.h"
#include "engine/config/iniApi.h"
#include "engine/ui/uiApi.h"
#include "game/interface/UIInterface.h"
#include "game/model/cProfile.h"
#include "game/rules/cEventRegistry.h"
#include "support/tempWorkFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Builds the real interface root from a small layout in a temporary folder and puts it under a
// double of the game view. Commands go in by name through a throwaway sender; what the root passes
// upward ends in the parent's list, and InputLock events end in an observer subscribed to the
// registry. Where a test has to count restarts, draws or mouse moves, a double takes over the real
// panel's name. The root is a global that outlives the fixture's windows, so it must be detached
// from the parent before it is destroyed, and the globals are put back after each test.
constexpr const char* kRootLayout = "[Interface]\nx=0\ny=0\nxs=1024\nys=768\n"
                                    "[Fade]\ntype=fade\nperiod=300\nstart=0\nfin=140\n"
                                    "[TaskInterface]\nx=358\ny=600\nxs=300\nys=150\n"
                                    "[Menu]\ntype=sprite\nx=900\ny=6\nxs=110\nys=36\nstage=1\n"
                                    "[Level]\ntype=text\nx=412\ny=8\nxs=200\nys=30\n";

// A window standing for a panel: counts restarts, mouse moves, hears events, records commands.
class PanelDouble : public UIWnd, public Game::cObserver {
public:
    // A zero-sized double is enough as a sender or an observer; the hit and focus tests pass a
    // real rectangle. The geometry is narrowed to 16 bits, so the arguments have to fit that
    // range.
    explicit PanelDouble(const char* name, int x = 0, int y = 0, int xs = 0, int ys = 0)
    {
        SetName(name);
        m_x = static_cast<int16_t>(x);
        m_y = static_cast<int16_t>(y);
        m_xs = static_cast<int16_t>(xs);
        m_ys = static_cast<int16_t>(ys);
    }
    void Restart() override { ++restarts; }
    // Records the point and then lets the base window handle the move, so the double still behaves
    // as an ordinary child.
    int OnMouseMove(int buttons, int point) override
    {
        moves.push_back(point);
        return UIWnd::OnMouseMove(buttons, point);
    }
    // Copies the name into a string, because the sender may be a local that dies right after the
    // call, as in Command(). The sender must not be null. Returning 0 leaves the command
    // unconsumed.
    int OnCommand(UIWnd* sender) override
    {
        commands.push_back(sender->GetName());
        return 0;
    }
    // Counts the call and draws nothing, so a test can tell which children the root reached.
    int Draw() override
    {
        ++draws;
        return 0;
    }
    // The event is stored before the hook runs, so a hook sees it already in the list.
    void OnEvent(const Game::cEvent& event) override
    {
        heard.push_back({event.type, event.param0});
        if (onEvent)
            onEvent();
    }

    int restarts = 0;
    int draws = 0;
    std::vector<int> moves;
    std::vector<std::string> commands;
    std::vector<std::pair<int, int>> heard; // type, param0
    std::function<void()> onEvent;          // called as each event is heard
};

class InterfaceRoot : public ::testing::Test {
protected:
    // The files and the screen size have to be in place before CreateInterface, since the
    // children's positions come from both. A width of 1366 against the layout's 1024 leaves 342
    // pixels, 171 on each side.
    void SetUp() override
    {
        work.Write("data/interface/main.ini", kRootLayout);
        work.Write("data/translation.ini", "#LEVEL=Level\n");
        gameSetScreenValues(1366, 768, 171);
        CreateInterface();
        root = gInterface;
        gEventRegistry = &registry;
        registry.Subscribe(GameEvent::InputLock, &pauses);
        // AddChild exists in both bases, the window and the observer, so the call has to name the
        // one it means.
        parent.UIWnd::AddChild(root); // the game view's place
    }
    void TearDown() override
    {
        // The root outlives the view: take it back before the view goes.
        parent.ChildAt(0) = nullptr;
        root->m_parent = nullptr;
        DestroyInterface();
        // The registry is a member of the fixture, so the global must stop pointing at it before
        // the fixture goes.
        gEventRegistry = nullptr;
        gameSetScreenValues(1024, 768, 0);
        iniFreeAll();
        appDestroySingletons();
    }
    // Renames a real child of that name first, so that FindChild(name) gives the double; the real
    // panel stays in the root under its new name. The double is handed to the root and is not
    // deleted here.
    PanelDouble* AddPanel(const char* name, int x = 0, int y = 0, int xs = 0, int ys = 0)
    {
        if (UIWnd* real = root->FindChild(name))
            real->SetName("StoodIn"); // the double stands in for the real panel
        auto* panel = new PanelDouble(name, x, y, xs, ys);
        root->AddChild(panel);
        return panel;
    }
    // The sender lives on the stack only for this call, and the root acts on its name. The root's
    // answer stays in lastCommand, which is -1 until a first command.
    void Command(const char* name)
    {
        PanelDouble sender(name);
        lastCommand = root->OnCommand(&sender);
    }
    // Null when there is no such child or it is of another class, so tests check it before relying
    // on it.
    Core::UIFade* Fade() { return dynamic_cast<Core::UIFade*>(root->FindChild("Fade")); }
    // Stops at the first null child, so an empty slot in the middle would cut the list short.
    std::vector<std::string> ChildNames()
    {
        std::vector<std::string> names;
        for (int i = 0; UIWnd* child = root->ChildAt(i); ++i)
            names.push_back(child->GetName());
        return names;
    }

    TempWorkFolder work;
    // Declared before the doubles, so it is destroyed after them and outlives the observer
    // subscribed to it.
    Game::cEventRegistry registry;
    PanelDouble pauses{"pauses"};
    PanelDouble parent{"view"};
    Interface::UIInterface* root = nullptr;
    int lastCommand = -1;
};

// Only Fade, TaskInterface, Menu and Level have a section in kRootLayout; the other ten children
// appear without one, and their places among the four are part of the expected order.
TEST_F(InterfaceRoot, LoadMakesTheLayoutChildrenInOrder)
{
    EXPECT_EQ(ChildNames(),
              (std::vector<std::string>{"LoseScreen", "Statistics", "LevelUp", "GameMenu",
                                        "CollectionMenu", "Fade", "ResourceInterface",
                                        "AchievementInterface", "TaskInterface", "TimeInterface",
                                        "Menu", "BonusInterface", "Message", "Level"}));
    EXPECT_EQ(root->achievementPanel, root->FindChild("AchievementInterface"));
    for (const char* hidden : {"LoseScreen", "Statistics", "GameMenu", "CollectionMenu"})
        EXPECT_TRUE(root->FindChild(hidden)->IsHidden()) << hidden;
    // The side offset works differently by child: the tasks move by both margins, 358 + 342 = 700,
    // and so does the level title, 412 to 754. The message moves by one margin and the menu button
    // stays at 900.
    EXPECT_EQ(root->FindChild("TaskInterface")->m_x, 358 + 2 * 171);
    EXPECT_TRUE(root->FindChild("LevelUp")->IsHidden());
    EXPECT_TRUE(root->FindChild("Message")->IsHidden());
    EXPECT_EQ(root->FindChild("Message")->m_x, 171) << "moved by the side offset";
    ASSERT_NE(Fade(), nullptr);
    EXPECT_EQ(root->FindChild("Level")->m_x, 412 + 2 * 171);
    EXPECT_EQ(root->FindChild("Menu")->m_x, 900);
    EXPECT_NE(gInterfaceMarker, nullptr);
    EXPECT_FALSE(root->paused || root->gameMenuOpen || root->resultShown || root->messageWanted);

    CreateInterface();
    EXPECT_EQ(gInterface, root) << "one root for the run";
}

TEST_F(InterfaceRoot, TheGameMenuPausesDimsAndItsCloseResumes)
{
    UIWnd* menu = root->FindChild("GameMenu");
    root->OpenGameMenu();
    EXPECT_TRUE(root->paused);
    EXPECT_TRUE(root->gameMenuOpen);
    EXPECT_FALSE(menu->IsHidden()) << "shown";
    EXPECT_EQ(root->GetFocusedChild(), menu) << "keys reach it";
    EXPECT_EQ(pauses.heard, (std::vector<std::pair<int, int>>{{GameEvent::InputLock, 1}}));
    // 140 is the fin value of the layout's Fade section. Only the target of the fade is compared,
    // because no time passes in this test.
    EXPECT_FLOAT_EQ(Fade()->m_alpha.end, 140.0f) << "dimming";
    EXPECT_TRUE(Fade()->m_isFreeze);
    EXPECT_TRUE(root->IsDialogOpen());

    // Hidden by hand while the root still counts the menu as open: a second opening would show
    // itself by unhiding it and by another InputLock event.
    menu->SetHidden(true);
    root->OpenGameMenu();
    Command("Menu");
    EXPECT_TRUE(menu->IsHidden()) << "no second menu";
    EXPECT_EQ(pauses.heard.size(), 1u);
    EXPECT_EQ(parent.commands, (std::vector<std::string>{"Menu"})) << "still passed on";

    // A command with the menu's own name is how the root learns that the menu has closed; it
    // resumes the game and still passes the command up.
    Command("GameMenu");
    EXPECT_FALSE(root->paused);
    EXPECT_FALSE(root->gameMenuOpen);
    EXPECT_EQ(pauses.heard.back(), (std::pair<int, int>{GameEvent::InputLock, 0}));
    EXPECT_FLOAT_EQ(Fade()->m_alpha.end, 0.0f) << "undimming";
    EXPECT_FALSE(Fade()->m_isFreeze);
    EXPECT_EQ(parent.commands.back(), "GameMenu");

    Command("Menu");
    EXPECT_TRUE(root->gameMenuOpen) << "the menu button opens it";
    EXPECT_FALSE(menu->IsHidden());
}

// A result screen locks the input without setting paused, so the two are checked apart. The double
// is unhidden by hand, which makes the root's hiding of it on the answer visible.
TEST_F(InterfaceRoot, ResultScreensBlockMenusUntilTheirCommand)
{
    PanelDouble* statistics = AddPanel("Statistics");
    for (const char* answer : {"StatisticsOK", "StatisticsRestart"}) {
        SCOPED_TRACE(answer);
        pauses.heard.clear();
        statistics->SetHidden(false);
        root->ShowStatistics(1, 1, "Test", nullptr, nullptr);
        EXPECT_FALSE(root->paused);
        EXPECT_TRUE(root->resultShown);
        EXPECT_TRUE(root->IsDialogOpen());
        root->OpenGameMenu();
        root->OpenCollectionMenu(2);
        EXPECT_FALSE(root->gameMenuOpen);
        // One event only: the two refused menus must not lock the input a second time.
        EXPECT_EQ(pauses.heard, (std::vector<std::pair<int, int>>{{GameEvent::InputLock, 1}}));

        Command(answer);
        EXPECT_FALSE(root->resultShown);
        EXPECT_TRUE(statistics->IsHidden());
        EXPECT_EQ(pauses.heard.back(), (std::pair<int, int>{GameEvent::InputLock, 0}));
        EXPECT_EQ(parent.commands.back(), answer);
        EXPECT_FALSE(root->IsDialogOpen());
    }
    root->ShowLoseScreen("Lost");
    EXPECT_TRUE(root->resultShown);
    EXPECT_FALSE(root->paused);
    EXPECT_FALSE(root->FindChild("LoseScreen")->IsHidden());
    EXPECT_EQ(root->GetFocusedChild(), root->FindChild("LoseScreen")) << "keys reach it";
}

// Without the child the call has to leave everything as it was, the lock included; otherwise the
// game would stay paused with no window to close. With the child, the panel is restarted once and
// the item number is kept.
TEST_F(InterfaceRoot, TheCollectionMenuNeedsItsChild)
{
    root->RemoveChild(root->FindChild("CollectionMenu"));
    root->OpenCollectionMenu(3);
    EXPECT_FALSE(root->collectionMenuOpen);
    EXPECT_TRUE(pauses.heard.empty());
    PanelDouble* collection = AddPanel("CollectionMenu");
    root->OpenCollectionMenu(3);
    EXPECT_TRUE(root->collectionMenuOpen);
    EXPECT_TRUE(root->paused);
    EXPECT_EQ(collection->restarts, 1);
    EXPECT_EQ(root->collectionItem, 3);
    Command("CollectionMenu");
    EXPECT_FALSE(root->collectionMenuOpen);
    EXPECT_FALSE(root->paused);
}

TEST_F(InterfaceRoot, TheStartMessageWaitsForTheTipToClose)
{
    UIWnd* message = root->FindChild("Message");
    ASSERT_NE(message, nullptr);
    // Focus 0 is a precondition of the steps, since SetMessageVisible leaves the message alone in
    // another focus state, as the end of the test shows.
    ASSERT_EQ(message->GetFocus(), 0);
    // Read in order: 17 does not show the message while 21 is in force, and 22 then lets it
    // appear. The next 21 hides it and 22 brings it back without another 17, so the wish is
    // remembered until 76 drops it.
    struct Step {
        int event;
        bool hidden;
    } steps[] = {{21, true}, {17, true}, {22, false}, {21, true}, {22, false}, {76, true}};
    for (const Step& step : steps) {
        root->OnEvent(Game::cEvent(step.event));
        EXPECT_EQ(message->IsHidden(), step.hidden) << "after " << step.event;
    }
    root->SetMessageVisible(true);
    EXPECT_FALSE(message->IsHidden());
    message->m_focus = 1;
    root->SetMessageVisible(false);
    EXPECT_FALSE(message->IsHidden()) << "a message not in its normal state is left alone";
}

TEST_F(InterfaceRoot, ClosingTheBookUnpausesWithoutTouchingTheFade)
{
    // The second argument asks for the dimming veil; the book pauses without it.
    root->SetPaused(true, false);
    // There is no Book child yet, so the command has to unpause even with no book to remove.
    Command("BookClose");
    EXPECT_EQ(lastCommand, 1) << "consumed";
    EXPECT_TRUE(parent.commands.empty());
    EXPECT_FALSE(root->paused);
    EXPECT_EQ(pauses.heard, (std::vector<std::pair<int, int>>{{GameEvent::InputLock, 1},
                                                              {GameEvent::InputLock, 0}}));

    PanelDouble* book = AddPanel("Book");
    PanelDouble* button = AddPanel("BookButton");
    button->m_state = UI_STATE_PRESS;
    ASSERT_EQ(root->FindChild("Book"), book);
    root->Draw();
    EXPECT_EQ(book->draws, 1);
    EXPECT_EQ(button->draws, 0) << "only the book is drawn";
    // Takes the book out of the root and frees the button that was left pressed. The book pointer
    // is not used after this, only its name.
    root->CloseBook();
    EXPECT_EQ(root->FindChild("Book"), nullptr);
    EXPECT_EQ(button->GetState(), UI_STATE_NORMAL);
    root->Draw();
    EXPECT_EQ(button->draws, 1);
}

TEST_F(InterfaceRoot, HitTestTakesPanelsOnlyAndEveryPointWhilePaused)
{
    AddPanel("Other", 100, 100, 100, 100);
    // The first point lies in Menu (900 to 1010 by 6 to 42) and the second in TaskInterface, which
    // starts at x 700 after the offset. The third is inside Other, yet a child the root does not
    // know as a panel leaves the point to the map. The last is over no child.
    struct Case {
        int x, y;
        bool hit;
    } cases[] = {{950, 20, true}, {800, 700, true}, {150, 150, false}, {500, 400, false}};
    for (const Case& c : cases)
        EXPECT_EQ(root->HitTest(c.x, c.y), c.hit) << c.x << "," << c.y;
    root->OpenGameMenu();
    for (const Case& c : cases)
        EXPECT_TRUE(root->HitTest(c.x, c.y)) << c.x << "," << c.y;
}

TEST_F(InterfaceRoot, PauseChangesReachTheResourceCountersAndCloseTheBonusHint)
{
    PanelDouble* counters = AddPanel("ResourceInterface");
    PanelDouble* bonuses = AddPanel("BonusInterface");
    root->SetPaused(true, true);
    root->SetPaused(false, false);
    EXPECT_EQ(counters->heard, (std::vector<std::pair<int, int>>{{GameEvent::InputLock, 1},
                                                                 {GameEvent::InputLock, 0}}));
    // Each change sends the bonus panel a mouse move to point 0, which takes the mouse off it and
    // so closes its hint.
    EXPECT_EQ(bonuses->moves, (std::vector<int>{0, 0}));

    // Without a registry the pause flag still changes, but the counters get no third event.
    gEventRegistry = nullptr;
    root->SetPaused(true, true);
    EXPECT_TRUE(root->paused);
    EXPECT_EQ(counters->heard.size(), 2u) << "no level, no event";
}

TEST_F(InterfaceRoot, EventsReachTheChildObserversFirst)
{
    PanelDouble tasks("TaskInterface");
    // The root keeps window children and observer children apart; this adds to the observers, so
    // the double hears events without being drawn or hit.
    root->Game::cObserver::AddChild(&tasks);
    Game::cEvent event(31);
    event.param0 = 5;
    root->OnEvent(event);
    EXPECT_EQ(tasks.heard, (std::vector<std::pair<int, int>>{{GameEvent::BuildingBuilt, 5}}));

    // The root handles a shown tip itself: the child hears it before that handling.
    std::vector<bool> rootSawTheTip;
    tasks.onEvent = [&] { rootSawTheTip.push_back(root->tipShown); };
    ASSERT_FALSE(root->tipShown);
    root->OnEvent(Game::cEvent(GameEvent::TipShown));
    EXPECT_EQ(rootSawTheTip, std::vector<bool>{false}) << "the child first";
    EXPECT_TRUE(root->tipShown);
}

TEST_F(InterfaceRoot, TheMouseFocusesThePanelUnderIt)
{
    PanelDouble* left = AddPanel("Left", 0, 200, 100, 100);
    PanelDouble* right = AddPanel("Right", 200, 200, 100, 100);
    // Both start in the normal state, so an active one can only come from the root's handling of
    // the move.
    left->m_state = right->m_state = UI_STATE_NORMAL;
    EXPECT_EQ(root->OnMouseMove(0, uiMakePoint(50, 250)), 0);
    EXPECT_EQ(root->GetFocusedChild(), left);
    EXPECT_EQ(left->GetState(), UI_STATE_ACTIVE);

    root->OnMouseMove(0, uiMakePoint(250, 250));
    EXPECT_EQ(root->GetFocusedChild(), right);
    EXPECT_EQ(left->GetState(), UI_STATE_NORMAL);
    EXPECT_FALSE(right->moves.empty());

    root->OnMouseMove(0, uiMakePoint(500, 600));
    EXPECT_EQ(root->GetFocusedChild(), nullptr);
    EXPECT_EQ(right->GetState(), UI_STATE_NORMAL);

    root->SetPaused(true, false);
    EXPECT_EQ(root->OnMouseMove(0, uiMakePoint(50, 250)), 1) << "consumed while paused";
}

TEST_F(InterfaceRoot, RefreshTitlesTheLevelAndUndimsTheScreen)
{
    UIWnd* levelUp = root->FindChild("LevelUp");
    ASSERT_NE(levelUp, nullptr);
    levelUp->SetHidden(false);
    cProfile* profile = cProfile::Instance();
    ASSERT_NE(profile, nullptr);
    // The label is stored per mode, so it is set for the mode the profile is in now. With the
    // translation of #LEVEL the title becomes "Level 7".
    profile->levelLabel.At(static_cast<unsigned>(profile->mode)) = 7;
    // Dims the screen first, so that the fade target of 0 after the refresh is a real change.
    root->SetPaused(true, true);
    RefreshInterface();
    char title[64];
    root->FindChild("Level")->GetTextUtf8(title, sizeof(title));
    EXPECT_STREQ(title, "Level 7") << "the profile's level label";
    EXPECT_TRUE(levelUp->IsHidden());
    EXPECT_FLOAT_EQ(Fade()->m_alpha.end, 0.0f);
    EXPECT_FALSE(Fade()->m_isFreeze);
    EXPECT_EQ(root->refreshes, 1);

    root->ShowLevelUp();
    EXPECT_EQ(root->levelUpShown, 1);
    EXPECT_TRUE(levelUp->IsHidden()) << "no font: nothing falls";
    PanelDouble* achievements = AddPanel("AchievementInterface");
    achievements->SetHidden(true);
    root->ShowAchievementPanel();
    EXPECT_FALSE(achievements->IsHidden());
}

TEST_F(InterfaceRoot, DestroyDropsTheRootAndTheMarker)
{
    // Detached from both sides as in TearDown, because the parent double lives on after the root
    // is destroyed.
    parent.ChildAt(0) = nullptr;
    root->m_parent = nullptr;
    DestroyInterface();
    EXPECT_EQ(gInterface, nullptr);
    EXPECT_EQ(gInterfaceMarker, nullptr);
    RefreshInterface(); // nothing without a root
    // TearDown expects a live root under the parent, so a new one is made and attached.
    CreateInterface();
    root = gInterface;
    parent.UIWnd::AddChild(root);
    EXPECT_NE(gInterfaceMarker, nullptr);
}

} // namespace
