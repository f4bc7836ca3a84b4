// The level map's info panels: their texts, frames, placement inside the screen and fades;
// the hover over level and collection buttons.
#include "levelMenuTestKit.h"

#include "game/menu/UICollectionButton.h"
#include "game/menu/UICollectionItemInfo.h"
#include "game/menu/UIGlobalMapTotemInfo.h"

namespace {

// Drives the level panel and the collection item panel, first alone under a plain owner window,
// then through a whole level menu. The fixture's two builders load a panel from the layouts its
// base class writes and hide it; the tests then show it and read its child windows by name.
// Expected sizes and places follow from those layouts, so a number changed there must be changed
// here too. Fades are stepped by hand with Update calls of 25 ms.
std::string Text(UIWnd* w)
{
    char utf8[128];
    w->GetTextUtf8(utf8, sizeof(utf8));
    return utf8;
}

class LevelMapInfo : public LevelMenuTest {
protected:
    Menu::UIGlobalMapTotemInfo* LevelPanel()
    {
        auto* panel = new Menu::UIGlobalMapTotemInfo();
        panel->Load("data/menu/globalTotemInfo.ini", "Main");
        panel->SetHidden(true);
        owner.AddChild(panel);
        return panel;
    }
    Menu::UICollectionItemInfo* ItemPanel()
    {
        auto* panel = new Menu::UICollectionItemInfo();
        panel->Load("data/menu/CollectionItemInfo.ini", "Main");
        panel->SetHidden(true);
        owner.AddChild(panel);
        return panel;
    }
    UIWnd owner;
};

TEST_F(LevelMapInfo, LevelPanelShowsScoreTimeAndBonusStars)
{
    for (int level = 1; level <= 20; ++level)
        SetStars(level, 3); // 60
    auto* panel = LevelPanel();
    panel->Show(12, 4321, 125, 300, 300);
    panel->Draw();
    EXPECT_EQ(Text(panel->FindChild("ScoresNum")), "4321");
    EXPECT_EQ(Text(panel->FindChild("TimeNum")), "02:05");
    EXPECT_FALSE(panel->FindChild("TimeNum")->IsHidden());
    EXPECT_EQ(panel->FindChild("Frame")->m_ys, 110);
    EXPECT_TRUE(panel->FindChild("StarsNum")->IsHidden());

    // With 60 stars held, the first number stops at the need: label 46 shows 30/30, while label 48
    // needs 90 and shows 60/90.
    const struct {
        int label;
        std::string stars;
    } cases[] = {{46, "30/30"}, {47, "60/60"}, {48, "60/90"}, {50, "60/147"}};
    // One panel serves all the cases, so a frame shortened again from its last height would fail
    // at the second.
    for (const auto& c : cases) {
        panel->Show(c.label, 0, 0, 300, 300);
        EXPECT_FALSE(panel->FindChild("StarsNum")->IsHidden()) << c.label;
        EXPECT_EQ(Text(panel->FindChild("StarsNum")), c.stars) << c.label;
        EXPECT_TRUE(panel->FindChild("Time")->IsHidden());
        EXPECT_EQ(panel->FindChild("Frame")->m_ys, 90) << "20 shorter without a time";
    }
}

TEST_F(LevelMapInfo, PanelsStayInsideTheScreen)
{
    auto* panel = LevelPanel(); // 240 wide
    // The sides keep a margin of 20 and y is at least 100: x 900 gives 1024 - 240 - 20 = 764, and
    // y 60 gives 100.
    const struct {
        int x, y, wantX, wantY;
    } cases[] = {{5, 300, 20, 300}, {900, 300, 1024 - 260, 300}, {400, 60, 400, 100},
                 {400, 100, 400, 100}};
    for (const auto& c : cases) {
        panel->Show(3, 0, 0, c.x, c.y);
        EXPECT_EQ(panel->m_x, c.wantX) << c.x << "," << c.y;
        EXPECT_EQ(panel->m_y, c.wantY) << c.x << "," << c.y;
        // Children hold screen positions, so the name, at x 10 in the layout, has to move with its
        // panel.
        EXPECT_EQ(panel->FindChild("LevelName")->m_x, c.wantX + 10);
    }
    auto* item = ItemPanel(); // 260 wide, 20 higher
    item->ShowFound("Coin", 900, 60);
    EXPECT_EQ(item->m_x, 1024 - 280);
    EXPECT_EQ(item->m_y, 80);
    EXPECT_EQ(item->m_ys, 40);
}

TEST_F(LevelMapInfo, ItemPanelShowsNeedHintOrFound)
{
    // The 12 in "12/15" comes from this count; the profile has no stars set here.
    Menu::gLevelMapStarsShown = 12;
    auto* item = ItemPanel();
    item->ShowNeed("Bell", 15, 300, 300);
    EXPECT_EQ(Text(item->FindChild("Name")), "Bell");
    EXPECT_EQ(Text(item->FindChild("StarsNum")), "12/15");
    EXPECT_FALSE(item->FindChild("Stars")->IsHidden());
    EXPECT_EQ(item->FindChild("Frame")->m_ys, 60);
    item->ShowHint("Bell", "Under the bridge", 300, 300);
    EXPECT_EQ(Text(item->FindChild("Hint")), "Under the bridge");
    EXPECT_TRUE(item->FindChild("StarsNum")->IsHidden());
    item->ShowFound("Bell", 300, 300);
    // The same panel held a hint just before, so ShowFound has to clear it.
    EXPECT_EQ(Text(item->FindChild("Hint")), "");
    EXPECT_EQ(item->FindChild("Frame")->m_ys, 40);
}

TEST_F(LevelMapInfo, LeavingDuringTheFadeInReversesOverTheTimeRun)
{
    auto* panel = LevelPanel();
    panel->Show(3, 0, 0, 300, 300);
    for (int i = 0; i < 8; ++i)
        panel->Update(25); // 200 of 500 ms
    panel->Hide();
    EXPECT_EQ(panel->fade.timer.period, 200);
    // At 200 of 500 ms the fade has reached 255 * 200 / 500 = 102, and the way back starts there
    // without a jump.
    EXPECT_NEAR(panel->fade.start, 102.0f, 0.5f);
    for (int i = 0; i < 8; ++i)
        panel->Update(25);
    EXPECT_TRUE(panel->IsHidden());

    panel->Show(3, 0, 0, 300, 300);
    for (int i = 0; i < 20; ++i)
        panel->Update(25);
    panel->Hide();
    EXPECT_EQ(panel->fade.timer.period, 500) << "a shown panel fades out in full";
}

TEST_F(LevelMapInfo, HoverShowsTheLevelOrItemPanel)
{
    SetProgress(10, 1);
    Profile()->sl.At(0).At(0) = 999;
    Profile()->t.At(0).At(0) = 61;
    Open();
    menu->OnShown();
    // Neighbouring buttons overlap, being 160 wide and 40 apart. This point is 10 from the middle
    // of slot 1 and 50 from that of slot 2, beyond the radius of 44.
    menu->OnMouseMove(0, uiMakePoint(Slot(1)->m_x + 70, Slot(1)->m_y + 80));
    EXPECT_FALSE(menu->levelInfo->IsHidden());
    EXPECT_EQ(menu->levelInfo->label, 1);
    EXPECT_EQ(menu->levelInfo->bestScore, 999);
    EXPECT_EQ(menu->levelInfo->bestTime, 61);

    // Collection item 2 (15 stars) with 0 stars shown: the stars needed.
    auto* c = dynamic_cast<Menu::UICollectionButton*>(menu->ChildAt(2));
    ASSERT_NE(c, nullptr);
    c->Trigger(0, 2, 0);
    menu->OnMouseMove(0, uiMakePoint(c->m_x + 26, c->m_y + 26));
    EXPECT_FALSE(menu->itemInfo->IsHidden());
    EXPECT_FALSE(menu->itemInfo->FindChild("StarsNum")->IsHidden());
    EXPECT_EQ(Text(menu->itemInfo->FindChild("StarsNum")), "0/15");
    // No Update has run since the move, so the fade's target is checked, not the panel being
    // hidden.
    EXPECT_EQ(menu->levelInfo->fade.end, 0.0f) << "the level panel fades out";
}

} // namespace
