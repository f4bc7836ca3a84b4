// The game view ends the hovers as play becomes held: a tooltip shown when a dialog, the quest
// window or a tip opens goes at once with its hover ring (the level stands still under them, so
// it would stay drawn beside and under them), and once the dialog closes the same object shows
// it again when pointed at. A must-click tip keeps only its own object hovered.
#include "viewTestKit.h"

#include "game/interface/UIQuestWnd.h"
#include "game/interface/cObjectInfo.h"
#include "game/map/cSubjectObject.h"

#include <functional>
#include <ostream>

namespace {

struct sHoldCase {
    const char* what;
    std::function<void(Game::cGameView&)> open;
    std::function<void(Game::cGameView&)> close; // empty: the level ends behind it
};

void PrintTo(const sHoldCase& c, std::ostream* out)
{
    *out << c.what;
}

void closeInterfaceDialog(const char* name)
{
    gInterface->OnCommand(gInterface->FindChild(name));
}

void showTip(Game::cGameView& view, int tip)
{
    view.tips.enabled = true;
    view.tips.ShowTip(tip, Game::tipTargetNameId(tip), 0, 0);
}

// The object's tooltip, shown and faded in.
bool tooltipShown(const Icon::cObjectInfo& hint)
{
    return !hint.IsHidden() && hint.delayTimer.IsStopped() && hint.fadeTimer.IsStopped();
}

class ViewHeldHovers : public ViewLevelTest, public ::testing::WithParamInterface<sHoldCase> {};
using ViewHeldHoversMustClick = ViewLevelTest;

TEST_P(ViewHeldHovers, TheTooltipGoesAsPlayIsHeldAndComesBackAfter)
{
    const sHoldCase& c = GetParam();
    TipsOff();
    LoadReady();
    // The barn: neither the must-click tip's object nor under a tip's panel.
    auto* barn = dynamic_cast<Map::cSubjectObject*>(Object("Barn1"));
    ASSERT_NE(barn, nullptr);
    auto* hint = dynamic_cast<Icon::cObjectInfo*>(barn->FindHintChild());
    ASSERT_NE(hint, nullptr);
    Map::cObject* ring = barn->FindChildByName(Map::cSubjectObject::kFocusMarkerChild);
    ASSERT_NE(ring, nullptr);
    const int point = GamePointOf(barn);
    view->OnMouseMove(0, point);
    ASSERT_EQ(view->hoveredId, barn->id);
    ASSERT_TRUE(StepUntil([&] { return tooltipShown(*hint); }, 100));
    ASSERT_FALSE(ring->IsHidden());

    c.open(*view);
    view->Update(25);
    ASSERT_TRUE(view->InterfaceDialogOpen() || !view->questWnd->IsHidden() ||
                view->tips.IsTipShown())
        << "nothing opened";
    EXPECT_TRUE(hint->IsHidden()) << "the tooltip stays drawn";
    EXPECT_TRUE(ring->IsHidden()) << "the hover ring stays drawn";
    EXPECT_FALSE(barn->HasFlag(Map::OBJECT_HOVERED));
    EXPECT_EQ(view->hoveredId, -1);
    for (int i = 0; i < 20; ++i)
        view->Update(25);
    EXPECT_TRUE(hint->IsHidden()) << "back while play is held";
    if (!c.close)
        return;

    c.close(*view);
    view->Update(25);
    view->OnMouseMove(0, point);
    EXPECT_EQ(view->hoveredId, barn->id) << "the pointer over the barn hovers it again";
    EXPECT_TRUE(StepUntil([&] { return tooltipShown(*hint); }, 100)) << "no tooltip after";
}

// The must-click tip asks for a click on its own object: pointed at, it keeps its tooltip.
TEST_F(ViewHeldHoversMustClick, ItsOwnObjectKeepsItsTooltip)
{
    TipsOff();
    LoadReady();
    auto* food = dynamic_cast<Map::cSubjectObject*>(Food1());
    ASSERT_NE(food, nullptr);
    auto* hint = dynamic_cast<Icon::cObjectInfo*>(food->FindHintChild());
    ASSERT_NE(hint, nullptr);
    view->OnMouseMove(0, GamePointOf(food));
    ASSERT_TRUE(StepUntil([&] { return tooltipShown(*hint); }, 100));
    showTip(*view, 0);
    ASSERT_TRUE(view->tips.IsMustClickShown());
    for (int i = 0; i < 20; ++i)
        view->Update(25);
    EXPECT_TRUE(tooltipShown(*hint));
    EXPECT_EQ(view->hoveredId, food->id);
}

INSTANTIATE_TEST_SUITE_P(
    Holds, ViewHeldHovers,
    ::testing::Values(
        sHoldCase{"the pause menu (Escape)",
                  [](Game::cGameView& view) { view.OnPress(27, ViewPoint(600, 400)); },
                  [](Game::cGameView&) { closeInterfaceDialog("GameMenu"); }},
        sHoldCase{"the collection menu", [](Game::cGameView& view) { view.OpenCollectionMenu(0); },
                  [](Game::cGameView&) { closeInterfaceDialog("CollectionMenu"); }},
        sHoldCase{"a quest dialog", [](Game::cGameView& view) { view.ShowQuest(1); },
                  [](Game::cGameView& view) { view.questWnd->Close(); }},
        sHoldCase{"a tip", [](Game::cGameView& view) { showTip(view, 1); },
                  [](Game::cGameView& view) { view.tips.Close(); }},
        sHoldCase{"a must-click tip for another object",
                  [](Game::cGameView& view) { showTip(view, 0); },
                  [](Game::cGameView& view) { view.tips.Close(); }},
        sHoldCase{"the statistics",
                  [](Game::cGameView&) { gInterface->ShowStatistics(1, 1, "P", nullptr, nullptr); },
                  {}},
        sHoldCase{
            "the lose screen", [](Game::cGameView&) { gInterface->ShowLoseScreen("P"); }, {}}),
    [](const ::testing::TestParamInfo<sHoldCase>& info) {
        return "Case" + std::to_string(info.index);
    });

} // namespace
