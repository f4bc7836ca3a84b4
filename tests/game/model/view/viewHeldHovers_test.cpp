// The game view ends the hovers as play becomes held: a tooltip shown when a dialog, the quest
// window or a tip opens goes at once with its hover ring (the level stands still under them, so
// it would stay drawn beside and under them), and once the dialog closes the same object shows
// it again when pointed at. A must-click tip keeps only its own object hovered. The dialogs open
// from outside the view's step (a press, a call) and from inside it, as the level opens them
// (an object's step asking for its quest, the level's end showing its result).
#include "viewTestKit.h"

#include "game/interface/UIQuestWnd.h"
#include "game/interface/cObjectInfo.h"
#include "game/map/cSubjectObject.h"
#include "game/rules/cEventRegistry.h"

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

// A map object that asks for quest 1 in its first step, as a level's object asks for its quest.
class QuestAsker : public Map::cObject {
public:
    bool Update(int dt) override
    {
        if (!asked)
            gamePostEvent(GameEvent::ShowQuestDialog, [](Game::cEvent& e) { e.param0 = 1; });
        asked = true;
        return Map::cObject::Update(dt);
    }
    bool asked = false;
};

// Play is held by a dialog, the quest window or a tip.
bool playHeld(Game::cGameView& view)
{
    return view.InterfaceDialogOpen() || !view.questWnd->IsHidden() || view.tips.IsTipShown();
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
    // Checked in the very step that holds play: a dialog the level opens inside its step stands
    // beside the tooltip for a frame unless the step itself ends the hovers.
    int steps = 0;
    do {
        view->Update(25);
    } while (!playHeld(*view) && ++steps < 400);
    ASSERT_TRUE(playHeld(*view)) << "nothing opened";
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
        sHoldCase{"the lose screen", [](Game::cGameView&) { gInterface->ShowLoseScreen("P"); }, {}},
        sHoldCase{"a quest dialog an object asks for in the level's step",
                  [](Game::cGameView&) { gMap->AddObject(new QuestAsker()); },
                  [](Game::cGameView& view) { view.questWnd->Close(); }},
        sHoldCase{"the result the level shows in its step as its time runs out",
                  [](Game::cGameView&) {
                      gGameModel->levelTimer.SetPeriod(50);
                      gGameModel->levelTimer.Start(0);
                  },
                  {}}),
    [](const ::testing::TestParamInfo<sHoldCase>& info) {
        return "Case" + std::to_string(info.index);
    });

} // namespace
