// The collection screen: the delayed reveal of the stored item only, the closing before the
// reveal, a layout lacking children, an item outside 0..8, and the interface root that pauses
// for it, gives it the keys and resumes on its report.
#include "dialogTestKit.h"

#include "game/interface/UIInterface.h"
#include "game/menu/UICollectionMenu.h"
#include "game/rules/cEventRegistry.h"

namespace {

using Menu::UICollectionMenu;

// The layout: the page, "Continue" and the three children of every item.
std::string CollectionLayout(const std::string& skip = "")
{
    std::string text = "[Main]\nx=-171\ny=0\nxs=1366\nys=768\n"
                       "[Continue]\ntype=sprite\nstage=1\nx=392\ny=556\nxs=240\nys=48\n"
                       "[Back]\ntype=sprite\nx=262\ny=134\nxs=500\nys=500\n";
    // The sections count from 1 while the screen's arrays count from 0, so "CollectionHint5" is
    // the child that fills hints[4]. A test that leaves a section out has to name it by the higher
    // number.
    for (int i = 1; i <= 9; ++i)
        for (const char* kind : {"CollectionImage", "CollectionHint", "CollectionTitle"}) {
            const std::string section = kind + std::to_string(i);
            if (section != skip)
                text += "[" + section + "]\ntype=sprite\nx=432\ny=170\nxs=160\nys=160\n";
        }
    return text;
}

class CollectionScreen : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        // Make loads this file, so a test that wants another layout must write over it before it
        // calls Make.
        work.Write("data/menu/collectionmenu.ini", CollectionLayout());
    }
    // The screen becomes a child of parent before it loads its layout, and the tests never delete
    // it themselves. What it reports ends up in parent.commands.
    UICollectionMenu* Make()
    {
        auto* screen = new UICollectionMenu();
        parent.UIWnd::AddChild(screen);
        screen->Load(Menu::kCollectionMenuFile, "Main");
        return screen;
    }
    // The alpha is the top byte of the colour. A missing child gives -1, so it can't be mistaken
    // for a transparent one, which gives 0.
    static int Alpha(const UIWnd* window) { return window ? int(window->GetColor() >> 24) : -1; }
    // Time passes only through these steps of 25 ms: 1775 ms are 71 steps, and the next 25 ms are
    // the 72nd, which completes 1800.
    void Run(UICollectionMenu* screen, int ms)
    {
        for (int t = 0; t < ms; t += kMenuStep)
            screen->Update(kMenuStep);
    }

    MenuOwner parent;
};

TEST_F(CollectionScreen, RevealsOnlyTheStoredItemAfter1800Ms)
{
    UICollectionMenu* screen = Make();
    EXPECT_STREQ(screen->GetName(), "CollectionMenu");
    // The expected 563 is the layout's 392 plus the side offset of 171 that the base fixture sets
    // for the 1366 wide screen.
    EXPECT_EQ(screen->FindChild("Continue")->m_x, 392 + 171);
    // With all 27 children known to exist, no alpha below can be -1. The sums of three in the next
    // loop are therefore 0 only if each of the three is 0.
    for (int i = 0; i < 9; ++i)
        ASSERT_TRUE(screen->pictures[i] && screen->hints[i] && screen->titles[i]) << i;
    screen->SetItem(3);
    screen->Restart();
    EXPECT_FALSE(screen->IsHidden());
    Run(screen, 1775);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(Alpha(screen->pictures[i]) + Alpha(screen->hints[i]) + Alpha(screen->titles[i]),
                  0)
            << "only the page for 1800 ms: " << i;
    // This single step crosses the 1800 ms. The reveal has no fade: the alpha goes from 0 to 255
    // within it.
    Run(screen, 25);
    for (int i = 0; i < 9; ++i) {
        const int expected = i == 3 ? 255 : 0;
        EXPECT_EQ(Alpha(screen->pictures[i]), expected) << i;
        EXPECT_EQ(Alpha(screen->hints[i]), expected) << i;
        EXPECT_EQ(Alpha(screen->titles[i]), expected) << i;
    }
    // A later showing hides the item found before.
    screen->SetItem(5);
    // Restart has to start the delay anew and also clear item 3, which is still at full alpha from
    // the first showing.
    screen->Restart();
    Run(screen, 1800);
    EXPECT_EQ(Alpha(screen->pictures[3]), 0);
    EXPECT_EQ(Alpha(screen->pictures[5]), 255);
}

TEST_F(CollectionScreen, ContinueOrEscDuringTheDelayCloseBeforeTheReveal)
{
    UICollectionMenu* screen = Make();
    // Both rounds use the same screen, so the second also proves that Restart brings back a screen
    // that was closed in the middle of its delay.
    for (const bool esc : {false, true}) {
        SCOPED_TRACE(esc ? "Esc" : "Continue");
        parent.commands.clear();
        screen->SetItem(2);
        screen->Restart();
        Run(screen, 500);
        if (esc)
            EXPECT_EQ(screen->OnPress(27, 0), 1);
        else
            screen->OnCommand(screen->FindChild("Continue"));
        EXPECT_TRUE(screen->IsHidden());
        EXPECT_EQ(parent.commands.front(), "CollectionMenu");
        // Both ways report the screen's own name first. Continue sends one command more, Esc does
        // not.
        EXPECT_EQ(parent.commands.size(), esc ? 1u : 2u) << "Continue also goes on";
        // 500 ms before the closing and 2000 after it make 2500, well past 1800, so a delay that
        // went on running behind the hidden screen would show up here.
        Run(screen, 2000);
        EXPECT_EQ(Alpha(screen->pictures[2]), 0) << "never revealed";
        EXPECT_TRUE(Fills(screen).empty());
    }
    // The Esc round came last and left the screen hidden, so this press meets a closed screen.
    parent.commands.clear();
    screen->OnPress(27, 0);
    EXPECT_TRUE(parent.commands.empty()) << "a hidden screen reports nothing";
}

TEST_F(CollectionScreen, ALayoutLackingOneChildRevealsTheOthers)
{
    work.Write("data/menu/collectionmenu.ini", CollectionLayout("CollectionHint5"));
    UICollectionMenu* screen = Make();
    EXPECT_EQ(screen->hints[4], nullptr);
    // Item 4 is the one whose hint is missing. The reveal has to pass over the null entry and
    // still reach the picture and the title.
    screen->SetItem(4);
    screen->Restart();
    Run(screen, 1800);
    EXPECT_EQ(Alpha(screen->pictures[4]), 255);
    EXPECT_EQ(Alpha(screen->titles[4]), 255);
}

TEST_F(CollectionScreen, AnItemOutsideTheNineRevealsNothing)
{
    UICollectionMenu* screen = Make();
    // The values just below and just above the valid range, and one far outside it. Each is stored
    // as -1 rather than clamped to the nearest item.
    for (const int bad : {-1, 9, 1000}) {
        screen->SetItem(bad);
        EXPECT_EQ(screen->item, -1) << bad;
        screen->Restart();
        Run(screen, 1800);
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ(Alpha(screen->pictures[i]), 0) << bad << " " << i;
    }
}

// The interface root with the real pause menu and collection screen.
class InterfaceMenus : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        // Both layouts must be on disk before the interface is created below.
        work.Write("data/menu/collectionmenu.ini", CollectionLayout());
        work.Write("data/interface/main.ini", "[Interface]\nxs=1024\nys=768\n"
                                              "[Fade]\ntype=fade\nperiod=300\nstart=0\nfin=140\n");
        CreateInterface();
        // The registry belongs to the fixture, so the global pointer is set here and cleared again
        // in TearDown before the registry goes.
        gEventRegistry = &registry;
        registry.Subscribe(GameEvent::InputLock, &pauses);
        view.UIWnd::AddChild(gInterface);
    }
    void TearDown() override
    {
        // The view is a member and outlives the interface, so the link is cut on both sides before
        // DestroyInterface. Otherwise the view would keep a pointer to a destroyed child.
        view.ChildAt(0) = nullptr;
        gInterface->m_parent = nullptr;
        DestroyInterface();
        gEventRegistry = nullptr;
        DialogTest::TearDown();
    }
    // Keeps the first parameter of each event it hears. It is subscribed to InputLock alone, where
    // 1 stands for the pause and 0 for the resume.
    struct PauseRecorder : Game::cObserver {
        void OnEvent(const Game::cEvent& event) override { values.push_back(event.param0); }
        std::vector<int> values;
    };

    Game::cEventRegistry registry;
    PauseRecorder pauses;
    MenuOwner view;
};

TEST_F(InterfaceMenus, TheOpenedMenuTakesTheKeysAndItsReportResumes)
{
    Interface::UIInterface* root = gInterface;
    ASSERT_NE(root->FindChild("GameMenu"), nullptr);
    auto* collection = dynamic_cast<UICollectionMenu*>(root->FindChild("CollectionMenu"));
    ASSERT_NE(collection, nullptr);
    EXPECT_TRUE(collection->IsHidden());
    EXPECT_TRUE(root->FindChild("GameMenu")->IsHidden());

    root->OpenCollectionMenu(6);
    EXPECT_EQ(collection->item, 6);
    EXPECT_FALSE(collection->IsHidden());
    EXPECT_EQ(root->GetFocusedChild(), collection);
    root->OnPress(27, 0); // the view routes the key through its focused child, the root
    EXPECT_FALSE(root->collectionMenuOpen);
    EXPECT_FALSE(root->paused);
    // Opening and closing give exactly one pair. A second 1 or 0 would mean that the pause was
    // sent twice.
    EXPECT_EQ(pauses.values, (std::vector<int>{1, 0}));

    root->OpenGameMenu();
    EXPECT_EQ(root->GetFocusedChild(), root->FindChild("GameMenu"));
    root->OnPress(27, 0);
    EXPECT_FALSE(root->gameMenuOpen);
    EXPECT_TRUE(root->FindChild("GameMenu")->IsHidden());
    EXPECT_EQ(pauses.values, (std::vector<int>{1, 0, 1, 0}));
    // The root acts on a menu's report and also passes it up, so the view hears one command per
    // closed menu, in the order of closing.
    EXPECT_EQ(view.commands, (std::vector<std::string>{"CollectionMenu", "GameMenu"}));
}

} // namespace
