// The upgrade icons of a building: the plate's marks, bound and clicks, the barn's plate counting
// free Workers, the upgrade hint filling the tooltip panel, and the trumpets' fade and effect. On
// demo level 1 through the scenario kit with the interface.
#include "hintTestKit.h"

#include "core/fx/cSimplePyro.h"
#include "core/util/gameScreen.h"
#include "game/interface/cUpgradeInfo.h"
#include "game/interface/cUpgradeLevel.h"
#include "game/interface/cUpgradeTrumpets.h"
#include "game/model/cWorkersController.h"
#include "game/objects/buildings/cBuilding.h"
#include "game/rules/cResourceStore.h"
#include "game/rules/gameEvents.h"

#include <string>

namespace {

using hinttest::LevelOneHints;

// The buffer starts zeroed, so a null window reads as an empty string. GetTextUtf8 is not callable
// on a const window, hence the cast.
std::string upgradeUtf8(const UIWnd* window)
{
    char text[128] = {};
    if (window)
        const_cast<UIWnd*>(window)->GetTextUtf8(text, sizeof(text));
    return text;
}

// A null window counts as not shown, so a child the layout lacks reads the same as a hidden one.
bool upgradeShown(const UIWnd* window)
{
    return window && !window->IsHidden();
}

// Adds to the level 1 kit what the icon tests share: typed lookup of a building's child icons, a
// farm put straight into a built state, and the two ways to the plate, through the model or by
// calling its handlers directly.
class UpgradeIcons : public LevelOneHints {
protected:
    Map::cBuilding* Building(const char* name) { return Get<Map::cBuilding>(name); }
    // Null when the owner is not found as well as when the child is missing or of another type,
    // since dynamic_cast passes a null pointer through.
    template <class T> T* ChildOf(const char* owner, const char* subType)
    {
        Map::cObject* object = Find(owner);
        return object ? dynamic_cast<T*>(object->FindChildByName(subType)) : nullptr;
    }
    Icon::cUpgradeLevel* PlateOf(const char* owner)
    {
        return ChildOf<Icon::cUpgradeLevel>(owner, "upgradeLevel");
    }
    // The farm built (as its build ends) at the level, with upgrades up to the maximum.
    Map::cBuilding* BuiltFarm(int level, int levelMax)
    {
        // The road is opened first. The levels are then written straight into the fields after the
        // state change, and the closing Step runs the level once with them, so the plate has had a
        // chance to pick them up.
        OpenTheRoad();
        Map::cBuilding* farm = Building("FoodGen1");
        farm->SetState(Map::BuildingState::Built, false);
        farm->upgradeLevel = level;
        farm->upgradeLevelMax = levelMax;
        Step();
        return farm;
    }
    // The map position is cut to whole pixels before the side offset is added; the offset applies
    // to x alone. Expected quads are built from this point, so they hold on a screen with side
    // margins too.
    static gPoint ScreenOf(const Map::cObject& object)
    {
        return gPoint{static_cast<int>(object.x) + gameSideOffset(), static_cast<int>(object.y)};
    }
    // The model's hover on the object of the id, as the view hands it over.
    static void HoverId(const Map::cObject& object)
    {
        // Goes in through the model with the object's id, so finding the object and passing the
        // hover on to it are exercised, unlike a direct OnMouseOver call.
        Game::cAction action;
        action.kind = Game::ActionKind::HoverObject;
        action.objectId = object.id;
        action.x = static_cast<int32_t>(object.x);
        action.y = static_cast<int32_t>(object.y);
        gGameModel->OnAction(action);
    }
    // Counts the clicks posted so far, so the tests compare against an earlier count instead of
    // expecting zero.
    int IconClicks() const { return static_cast<int>(Posted(GameEvent::IconClicked).size()); }
};

TEST_F(UpgradeIcons, MarkOffsetsHoldTheColumnInsideTheTable)
{
    // The last column of a row equals its level, and a greater column is held to it: at level 1,
    // column 2 gives column 1's (11, -4). Levels 3 and -1 lie outside the table and return false.
    const struct {
        int level, column;
        bool found;
        gPoint offset;
    } cases[] = {{0, 0, true, {2, -5}},    {0, 1, true, {2, -5}},   {1, 0, true, {-5, -5}},
                 {1, 1, true, {11, -4}},   {1, 2, true, {11, -4}},  {2, 1, true, {2, -5}},
                 {2, 2, true, {12, -4}},   {2, 3, true, {12, -4}},  {3, 0, false, {}},
                 {-1, 0, false, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + "/" + std::to_string(c.column));
        // Starts at a value no row holds, so a call that reports success without writing the
        // offset fails the comparison.
        gPoint offset{99, 99};
        EXPECT_EQ(Icon::upgradeMarkOffset(c.level, c.column, &offset), c.found);
        if (c.found) {
            EXPECT_EQ(offset.x, c.offset.x);
            EXPECT_EQ(offset.y, c.offset.y);
        }
    }
}

TEST_F(UpgradeIcons, APlateAtLevelTwoDrawsTheTabletAndThreeMarks)
{
    // Level 2 gives three marks, one more than the level; with the tablet drawn first that makes
    // four quads.
    Map::cBuilding* farm = BuiltFarm(2, 3);
    farm->upgradeTabletDeltaX = 4;
    farm->upgradeTabletDeltaY = -3;
    Icon::cUpgradeLevel* plate = PlateOf("FoodGen1");
    ASSERT_NE(plate, nullptr);
    EXPECT_FALSE(plate->IsHidden()) << "shown at the level's load";
    Step();
    EXPECT_EQ(plate->level, 2);
    EXPECT_EQ(plate->boundX, 12) << "the mark of column 2";
    const int tw = plate->anims[1].sprite->GetWidth(), th = plate->anims[1].sprite->GetHeight();
    const int mw = plate->anims[0].sprite->GetWidth(), mh = plate->anims[0].sprite->GetHeight();
    const gPoint p = ScreenOf(*plate);
    // The marks are placed from the shifted tablet, not from the plate's own point. Mark 1, for
    // example, has its centre at p.x + 4 + 12 and p.y - 3 - 4.
    const gPoint tablet{p.x + 4, p.y - 3};
    const std::vector<hinttest::sQuad> quads = DrawIcon(plate);
    ASSERT_EQ(quads.size(), 4u);
    EXPECT_TRUE(hinttest::isQuad(quads[0], tablet.x - tw / 2, tablet.y - th / 2, tw, th));
    // In draw order: column 2, at (12, -4), comes before column 1, at (2, -5), so the quads do not
    // run from left to right.
    const gPoint marks[] = {{-8, -6}, {12, -4}, {2, -5}};
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(hinttest::isQuad(quads[1 + i], tablet.x + marks[i].x - mw / 2,
                                     tablet.y + marks[i].y - mh / 2, mw, mh))
            << "mark " << i;
}

TEST_F(UpgradeIcons, ThePlateDrawsNothingWhileTheBuildingIsNotStanding)
{
    Map::cBuilding* farm = BuiltFarm(1, 2);
    Icon::cUpgradeLevel* plate = PlateOf("FoodGen1");
    // At level 1 a drawn plate is the tablet and two marks, three quads. States 0, 3 and 10 draw
    // it; 1, 2, 4 and 5 draw nothing.
    const struct {
        int state;
        size_t quads;
    } cases[] = {{0, 3u}, {1, 0u}, {2, 0u}, {3, 3u}, {4, 0u}, {5, 0u}, {10, 3u}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        // The field is written directly instead of through SetState, so the drawing is tested
        // against the state alone, without the effects of a state change.
        farm->state = c.state;
        EXPECT_EQ(DrawIcon(plate).size(), c.quads);
    }
}

TEST_F(UpgradeIcons, TheBarnsPlateDrawsAMarkPerFreeWorkerAndHoldsItsColumnAtEveryLevel)
{
    Icon::cUpgradeLevel* plate = PlateOf("Barn1");
    ASSERT_NE(plate, nullptr);
    ASSERT_TRUE(plate->forBarn);
    // The barn's two Workers and the lazy worker roused in the level's opening scene.
    ASSERT_TRUE(RunUntil([] { return gWorkersController->CountFreeWorkers(0, false) == 3; }, 10000,
                         "three free Workers"));
    const gPoint p = ScreenOf(*plate);
    const int mw = plate->anims[0].sprite->GetWidth(), mh = plate->anims[0].sprite->GetHeight();
    const std::vector<hinttest::sQuad> quads = DrawIcon(plate);
    // Three marks and no tablet, unlike the farm's plate.
    ASSERT_EQ(quads.size(), 3u);
    // The marks stand 32 apart and centred on the plate: for three Workers at -32, 0 and 32 from
    // its point.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(hinttest::isQuad(quads[i], p.x - 32 + 32 * i - mw / 2, p.y - mh / 2, mw, mh))
            << "mark " << i;

    // Workers 1 to 4: level 0 to 3, column level + 1 held inside the table.
    while (gWorkersController->CountWorkers(0) > 1)
        gWorkersController->RemoveIdleWorker();
    // One Worker is level 0, where column 1 is held to column 0 and gives 2. Two are level 1,
    // column 2 held to 1, giving 11; three are level 2, column 3 held to 2, giving 12. Four make
    // level 3, past the table's last row, and the bound is still 12.
    const int bounds[] = {2, 11, 12, 12};
    for (int workers = 1; workers <= 4; ++workers) {
        SCOPED_TRACE(workers);
        // The loop above left one Worker, so the first pass adds none and each later pass adds
        // one.
        if (workers > 1)
            gWorkersController->AddWorker(false);
        ASSERT_EQ(gWorkersController->CountWorkers(0), workers);
        Step();
        EXPECT_EQ(plate->level, workers - 1);
        EXPECT_EQ(plate->boundX, bounds[workers - 1]);
    }
}

TEST_F(UpgradeIcons, PointingAndClickingNeedAnUpgradePossibleNow)
{
    Map::cBuilding* farm = Building("FoodGen1");
    Icon::cUpgradeLevel* plate = PlateOf("FoodGen1");
    auto* hint = ChildOf<Icon::cUpgradeInfo>("FoodGen1", "upgradeHint");
    ASSERT_NE(hint, nullptr);
    ASSERT_EQ(farm->state, Map::BuildingState::NotBuilt);
    // The hover is reported as handled even when no hint comes up; the return value does not tell
    // whether an upgrade is possible.
    EXPECT_TRUE(plate->OnMouseOver(gPoint{})) << "handled";
    EXPECT_TRUE(hint->IsHidden()) << "no upgrade of an unbuilt farm";
    const int clicks = IconClicks();
    EXPECT_FALSE(plate->OnClick(true));
    EXPECT_EQ(IconClicks(), clicks);

    // Built and one level below its maximum, the farm can now be upgraded, so the same calls show
    // the hint and post the click.
    BuiltFarm(0, 1);
    EXPECT_TRUE(plate->OnMouseOver(gPoint{}));
    EXPECT_FALSE(hint->IsHidden());
    plate->OnMouseOut(gPoint{});
    EXPECT_TRUE(hint->IsHidden());
    plate->OnClick(false);
    EXPECT_EQ(IconClicks(), clicks) << "not a click of the player's";
    plate->OnClick(true);
    ASSERT_EQ(IconClicks(), clicks + 1);
    // The event's second id names the building to upgrade, not the plate that was clicked.
    EXPECT_EQ(Posted(GameEvent::IconClicked).back().event.objectId2, farm->id);
}

TEST_F(UpgradeIcons, EventThirtyForAnotherBuildingIsIgnored)
{
    Map::cBuilding* farm = BuiltFarm(0, 2);
    Icon::cUpgradeLevel* plate = PlateOf("FoodGen1");
    // No Step follows, so the plate still holds its old level 0 and a change can come from the
    // event alone.
    farm->upgradeLevel = 1;
    Game::cEvent upgraded(GameEvent::BuildingUpgraded);
    upgraded.objectId = Find("OreMine1")->id;
    plate->OnEvent(upgraded);
    EXPECT_EQ(plate->level, 0);
    // The same event with just the id changed, so the id is what decides whether the plate reads
    // the farm's new level.
    upgraded.objectId = farm->id;
    plate->OnEvent(upgraded);
    EXPECT_EQ(plate->level, 1);
}

TEST_F(UpgradeIcons, TrumpetsFadeInPlayAndFadeOut)
{
    BuiltFarm(1, 2);
    auto* trumpets = ChildOf<Icon::cUpgradeTrumpets>("FoodGen1", "UpgradeTrumpets");
    ASSERT_NE(trumpets, nullptr);
    EXPECT_TRUE(trumpets->IsHidden());
    EXPECT_FALSE(trumpets->HasFlag(Map::OBJECT_CLICKABLE));
    EXPECT_TRUE(trumpets->effect->IsStopped(true));

    // Showing the object is what starts everything: it counts the trumpets, starts the effect and
    // begins the fade-in. At farm level 1 the count is 2.
    trumpets->SetHidden(false);
    EXPECT_EQ(trumpets->trumpets, 2);
    EXPECT_FALSE(trumpets->effect->IsStopped(false)) << "the effect starts on showing";
    const gPoint p{static_cast<int>(trumpets->x) + gameSideOffset(),
                   static_cast<int>(trumpets->y)};
    const int w = trumpets->anims[2].sprite->GetWidth(), h = trumpets->anims[2].sprite->GetHeight();
    // Drawn before any time has run, so the first quad shows the fade at its very start.
    const std::vector<hinttest::sQuad> quads = DrawIcon(trumpets);
    ASSERT_EQ(quads.size(), 4u) << "banner, two trumpets, the shine";
    // The offsets (-8, -5) and (12, -5) are the row for two trumpets, checked on its own in
    // TrumpetRowsByCount.
    EXPECT_TRUE(hinttest::isQuad(quads[1], p.x - 8 - w / 2, p.y - 5 - h / 2, w, h));
    EXPECT_TRUE(hinttest::isQuad(quads[2], p.x + 12 - w / 2, p.y - 5 - h / 2, w, h));
    EXPECT_EQ(quads[0].colour >> 24, 0u) << "the fade-in begins at alpha 0";

    Run(300);
    EXPECT_EQ(trumpets->shownOnce, 1);
    // The top byte of the colour is alpha; 300 ms after showing, the banner is fully opaque.
    EXPECT_EQ(DrawIcon(trumpets)[0].colour >> 24, 255u);
    Run(1700);
    EXPECT_FLOAT_EQ(trumpets->fadeEnd, 0.0f) << "the fade-out starts at 2000 ms";
    EXPECT_TRUE(trumpets->effect->IsStopped(false)) << "and the effect stops";
    // 2275 ms after showing, the fade-out is still running and the object must stay visible; the
    // next 25 ms complete its 300 ms.
    Run(275);
    EXPECT_FALSE(trumpets->IsHidden());
    Run(25);
    EXPECT_TRUE(trumpets->IsHidden()) << "hidden at 2300 ms";
}

TEST_F(UpgradeIcons, TrumpetRowsByCount)
{
    // Rows exist for one to three trumpets, and k counts from 0 up to one below the count, so 3/3
    // is refused just as the counts 0 and 4 are.
    const struct {
        int count, k;
        bool found;
        gPoint offset;
    } cases[] = {{1, 0, true, {2, -5}},  {2, 0, true, {-8, -5}}, {2, 1, true, {12, -5}},
                 {3, 2, true, {2, -10}}, {3, 3, false, {}},      {0, 0, false, {}},
                 {4, 0, false, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + "/" + std::to_string(c.k));
        gPoint offset;
        EXPECT_EQ(Icon::upgradeTrumpetOffset(c.count, c.k, &offset), c.found);
        if (c.found) {
            EXPECT_EQ(offset.x, c.offset.x);
            EXPECT_EQ(offset.y, c.offset.y);
        }
    }
}

TEST_F(UpgradeIcons, TheUpgradeHintShowsTheFarmsNextLevel)
{
    Map::cBuilding* farm = Building("FoodGen1");
    Icon::cUpgradeLevel* plate = PlateOf("FoodGen1");
    auto* hint = ChildOf<Icon::cUpgradeInfo>("FoodGen1", "upgradeHint");
    Icon::cHintInfo* panel = Panel();
    ASSERT_NE(hint, nullptr);
    // The upgrade hint and the objects' tooltips fill one shared panel, so rows left by one could
    // show up in the other.
    ASSERT_EQ(hint->panel, panel);

    // Another object's contents first.
    Hover("Food1");
    Run(1000);
    ASSERT_FALSE(DrawIcon(HintOf("Food1")).empty());
    Hover(nullptr);

    // An ASSERT that fails inside a helper ends just the helper; this wrapper ends the test as
    // well.
    ASSERT_NO_FATAL_FAILURE(OpenTheRoad());
    // Stock for building the farm. The build uses it up, which is why the upgrade's price is
    // reported missing further down.
    gResourceStore->amounts[ResourceKind::Ore] = 5;
    gResourceStore->amounts[ResourceKind::Gold] = 5;
    ASSERT_TRUE(Click("FoodGen1"));
    ASSERT_TRUE(RunUntil([&] { return farm->state == Map::BuildingState::Built; }, 30000,
                         "the farm built"));
    HoverId(*plate);
    EXPECT_FALSE(hint->IsHidden());
    Run(1000);
    ASSERT_FALSE(DrawIcon(hint).empty());
    EXPECT_EQ(upgradeUtf8(panel->nameText), "Farm Upgrade");
    EXPECT_EQ(upgradeUtf8(panel->cells[ResourceKind::Ore][Icon::HintCellSpend]), "5");
    EXPECT_EQ(upgradeUtf8(panel->cells[ResourceKind::Gold][Icon::HintCellSpend]), "5");
    EXPECT_TRUE(upgradeShown(panel->cells[ResourceKind::Ore][Icon::HintCellSpend]));
    EXPECT_FALSE(upgradeShown(panel->cells[ResourceKind::Food][Icon::HintCellSpend]));
    EXPECT_TRUE(upgradeShown(panel->shortFall)) << "the price is missing";
    for (int kind = 0; kind < 4; ++kind)
        EXPECT_FALSE(upgradeShown(panel->cells[kind][Icon::HintCellGet]))
            << "nothing left of the bush's rows";
    EXPECT_FALSE(panel->showProgress);

    // The pointer has not moved: drawing the hint again is enough to refill the panel from the
    // current stock.
    gResourceStore->amounts[ResourceKind::Ore] = 5;
    gResourceStore->amounts[ResourceKind::Gold] = 5;
    ASSERT_FALSE(DrawIcon(hint).empty());
    EXPECT_FALSE(upgradeShown(panel->shortFall)) << "paid now";
    EXPECT_TRUE(upgradeShown(panel->cells[ResourceKind::Gold][Icon::HintCellSpend]));

    plate->OnClick(true); // GameEvent::IconClicked reaches the farm through the model
    ASSERT_TRUE(RunUntil([&] { return farm->state == Map::BuildingState::Upgrading; }, 10000,
                         "the upgrade begun"));
    // The Upgrading state can begin before the work does, so the test waits for the timer too;
    // otherwise the progress could still be 0.
    ASSERT_TRUE(RunUntil([&] { return !farm->operation.progressTimer.IsStopped(); }, 30000,
                         "the upgrade's work"));
    Run(1000);
    // False means the panel was filled; true means nothing was.
    EXPECT_FALSE(hint->FillHint(gPoint{600, 300}, 255));
    EXPECT_TRUE(panel->showProgress) << "the bar while it upgrades";
    EXPECT_GT(panel->progress, 0.0f);
    EXPECT_LT(panel->progress, 1.0f);
    EXPECT_EQ(upgradeUtf8(panel->nameText), "Farm 1") << "upgrading: the name alone";
}

TEST_F(UpgradeIcons, TheUpgradeHintFillsNothingWithoutOwnerOrController)
{
    auto* hint = ChildOf<Icon::cUpgradeInfo>("FoodGen1", "upgradeHint");
    ASSERT_NE(hint, nullptr);
    const int32_t owner = hint->parentId;
    // An id meant to match no object, so the hint finds no owner.
    hint->parentId = 9999;
    EXPECT_TRUE(hint->FillHint(gPoint{500, 300}, 255));
    hint->parentId = owner;
    Game::cWorkersController* controller = gWorkersController;
    // The global is put back before the last checks, and EXPECT is used in between because an
    // ASSERT that failed there would leave it null for the teardown.
    gWorkersController = nullptr;
    EXPECT_TRUE(hint->FillHint(gPoint{500, 300}, 255));
    gWorkersController = controller;
    // With both back in place the same call fills the panel, so the two refusals came from what
    // was taken away.
    EXPECT_FALSE(hint->FillHint(gPoint{500, 300}, 255));
    EXPECT_TRUE(hint->OnMouseOver(gPoint{}));
}

} // namespace
