// The tips on demo level 1: where the arrow stands and how it turns, the tip layouts, the level
// scripts, the events that close tips, the switch that turns them off, and tip 37 once per
// player.
#include "viewTestKit.h"

#include "engine/ui/UISwitchBase.h"
#include "game/model/cTips.h"
#include "game/rules/cResourceStore.h"

#include <cmath>
#include <optional>

namespace {

class TipsTest : public ViewLevelTest {
protected:
    void SetUp() override
    {
        ViewLevelTest::SetUp();
        if (HasFatalFailure())
            return;
        LoadReady({21, 22});
        tips = &view->tips;
    }
    // The tips as a new level's: no tip, nothing shown, the level's script.
    void Fresh(int level)
    {
        tips->Close(false);
        std::fill(std::begin(tips->shown), std::end(tips->shown), 0);
        tips->level = level;
        tips->enabled = true;
        notes.Clear();
    }
    Game::cTips* tips = nullptr;
};

// The first named object of the map in the left or the right half of the screen.
const Map::cObject* NamedObjectIn(bool leftHalf)
{
    for (int i = 0; i < gMap->Count(); ++i) {
        const Map::cObject* object = gMap->At(i);
        if (object->nameId != 0 && object->boundXS > 0 &&
            (object->x < gameScreenWidth() / 2) == leftHalf)
            return object;
    }
    return nullptr;
}

TEST_F(TipsTest, TheArrowStandsBesideItsObjectTurnedTowardIt)
{
    const struct {
        bool leftHalf;
    } cases[] = {{true}, {false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.leftHalf);
        Fresh(1);
        const Map::cObject* object = NamedObjectIn(c.leftHalf);
        ASSERT_NE(object, nullptr);
        tips->ShowTip(1, object->nameId, 5, -7);
        ASSERT_TRUE(tips->arrowShown);
        const int x = static_cast<int>(object->x), w = object->boundXS;
        EXPECT_EQ(tips->arrowX, (c.leftHalf ? x + w + 50 : x - w - 50) + 5);
        EXPECT_EQ(tips->arrowY, static_cast<int>(object->y) - 7);
        EXPECT_FLOAT_EQ(tips->arrowAngle, c.leftHalf ? 0.0f : 3.14159265f);
        EXPECT_FALSE(tips->arrowMirror)
            << "the image points left: turned by the angle it points back at the object";
        EXPECT_EQ(notes.types, (std::vector<int>{GameEvent::TipShown}));
    }
}

TEST_F(TipsTest, TheArrowAngleIsBroughtIntoOneTurnAndMirroredOutside46To224)
{
    const struct {
        int degrees;
        float kept;
        bool mirrored;
    } cases[] = {{-10, 350, true},  {45, 45, true},   {46, 46, false}, {90, 90, false},
                 {224, 224, false}, {225, 225, true}, {370, 10, true}, {0, 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.degrees);
        tips->SetArrowAngle(c.degrees);
        EXPECT_NEAR(tips->arrowAngle * 180.0f / 3.14159265f, c.kept, 1e-3);
        EXPECT_EQ(tips->arrowMirror, c.mirrored);
    }
}

TEST_F(TipsTest, AMustClickTipHidesOkAndDropsTheSwitch)
{
    Fresh(1);
    tips->ShowTip(1, 0, 0, 0);
    ASSERT_NE(tips->FindChild("Text1"), nullptr);
    ASSERT_NE(tips->FindChild("OK"), nullptr);
    EXPECT_FALSE(tips->FindChild("OK")->IsHidden());
    const int switchY = tips->FindChild("Tips")->m_y;
    const int labelY = tips->FindChild("TipsStr")->m_y;

    tips->ShowTip(0, Food1()->nameId, 0, 0);
    EXPECT_TRUE(tips->IsMustClickShown());
    EXPECT_EQ(tips->FindChild("Text1"), nullptr) << "the old tip's children went";
    ASSERT_NE(tips->FindChild("Text0"), nullptr);
    EXPECT_TRUE(tips->FindChild("OK")->IsHidden());
    EXPECT_EQ(tips->FindChild("Tips")->m_y, switchY + 50);
    EXPECT_EQ(tips->FindChild("TipsStr")->m_y, labelY + 50);
}

// A must-click tip whose object is not on the map (a damaged level) could never be closed: it
// is not shown, and the log names it.
TEST_F(TipsTest, AMustClickTipWhoseObjectIsMissingIsNotShown)
{
    Fresh(1);
    ::testing::internal::CaptureStderr();
    tips->ShowTip(0, Map::mapNameId("NoSuchObject"), 0, 0);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(tips->IsTipShown());
    EXPECT_FALSE(tips->IsMustClickShown());
    EXPECT_TRUE(notes.types.empty()) << "no tip shown event";
    EXPECT_NE(said.find("tip 0 not shown"), std::string::npos) << said;

    tips->ShowTip(0, Food1()->nameId, 0, 0);
    EXPECT_TRUE(tips->IsMustClickShown()) << "with its object it shows";
}

// A tip whose text the data lacks would stop the level behind a blank panel: it does not open,
// counts as shown (one log line per level, not one per event) and the log names it.
TEST_F(TipsTest, ATipWithoutItsTextDoesNotOpenAndTheLogNamesIt)
{
    namespace fs = std::filesystem;
    fs::remove(work.Path() / "data/tips");
    work.Write("data/tips/tips.ini",
               "[Main]\nx=312\ny=16\nxs=400\nys=230\n"
               "[Back]\ntype=text\nx=10\ny=20\nxs=380\nys=200\n"
               "[Text4]\ntype=text\nxs=300\nys=100\nname=Tip four\n"
               "[Text6]\ntype=text\nxs=300\nys=100\nname=#NO_SUCH_TIP_TEXT\n"
               "[Text7]\ntype=text\nxs=300\nys=100\nname=\n");
    iniFreeAll();
    const struct {
        int tip;
        const char* what;
    } cases[] = {{5, "no text section"}, {6, "a key no text sheet holds"}, {7, "an empty name"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh(2);
        ::testing::internal::CaptureStderr();
        tips->ShowTip(c.tip, 0, 0, 0);
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_FALSE(tips->IsTipShown());
        EXPECT_TRUE(notes.types.empty()) << "no tip shown event";
        EXPECT_EQ(tips->shown[c.tip], 1) << "not tried again on this level";
        const std::string line = "tip " + std::to_string(c.tip) + " not shown";
        ASSERT_NE(said.find(line), std::string::npos) << said;
        EXPECT_EQ(said.find('\n'), said.rfind('\n')) << "one line: " << said;
    }
    Fresh(2);
    tips->ShowTip(4, 0, 0, 0);
    EXPECT_EQ(tips->currentTip, 4) << "a tip with its text opens";
    EXPECT_EQ(notes.types, (std::vector<int>{GameEvent::TipShown}));
}

TEST_F(TipsTest, ATipWithItsOwnPlaceMovesEveryChildAndItsArrowComesFromTheFile)
{
    namespace fs = std::filesystem;
    fs::remove(work.Path() / "data/tips");
    work.Write("data/tips/tips.ini",
               "[Main]\nx=312\ny=16\nxs=400\nys=230\n"
               "[OK]\ntype=text\nx=150\ny=180\nxs=90\nys=30\n"
               "[Back]\ntype=text\nx=10\ny=20\nxs=380\nys=200\n"
               "[Text5]\ntype=text\nx=20\ny=20\nxs=300\nys=100\nname=Tip five\n"
               "[Tip5]\nx=500\ny=300\nisArrow=1\narrowX=100\narrowY=200\nangle=-10\n");
    iniFreeAll();
    Fresh(2);
    tips->ShowTip(5, 0, 0, 0);
    const UIWnd* panel = tips->FindChild("Back");
    const UIWnd* ok = tips->FindChild("OK");
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(ok, nullptr);
    // Moved by (x - panel x + side offset - 171, y - panel y): the panel lands on (x, y).
    EXPECT_EQ(panel->m_x, 500);
    EXPECT_EQ(panel->m_y, 300);
    EXPECT_EQ(ok->m_x - panel->m_x, 150 - 10);
    EXPECT_EQ(ok->m_y - panel->m_y, 180 - 20);
    EXPECT_TRUE(tips->arrowShown);
    EXPECT_EQ(tips->arrowX, 100);
    EXPECT_EQ(tips->arrowY, 200);
    EXPECT_NEAR(tips->arrowAngle * 180.0f / 3.14159265f, 350.0f, 1e-3);
}

// A tip without a place of its own stands where [Main] puts it on a 1024 screen, and in the
// middle of the wide screen: every child moves right by the side offset.
TEST_F(TipsTest, ATipWithoutItsOwnPlaceStandsInTheMiddleOfEitherScreen)
{
    const struct {
        int width, side;
    } widths[] = {{1024, 0}, {1366, kSide}};
    std::vector<int> narrowX;
    for (const auto& w : widths) {
        SCOPED_TRACE(w.width);
        gameSetScreenValues(w.width, 768, w.side);
        Fresh(1);
        tips->ShowTip(4, 0, 0, 0);
        const UIWnd* panel = tips->FindChild("Back");
        ASSERT_NE(panel, nullptr);
        ASSERT_GT(panel->m_xs, 0) << "the panel's picture";
        EXPECT_EQ(panel->m_x + panel->m_xs / 2, w.width / 2) << "the panel's middle";
        for (int i = 0; i < tips->GetChildCount(); ++i) {
            const UIWnd* child = tips->ChildAt(i);
            if (w.side == 0)
                narrowX.push_back(child->m_x);
            else
                EXPECT_EQ(child->m_x, narrowX.at(i) + w.side) << child->GetName();
        }
    }
    gameSetScreenValues(1366, 768, kSide);
}

// A tip's place and its arrow's at the integer's ends are held in the window range where the
// file is read: the moves and the arrow's shift stay inside the integer.
TEST_F(TipsTest, PlacesAtTheIntegerLimitsAreHeldInTheWindowRange)
{
    namespace fs = std::filesystem;
    fs::remove(work.Path() / "data/tips");
    const struct {
        const char* value;
        int32_t read;
    } rows[] = {{"-2147483648", -32768}, {"2147483647", 32767}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.value);
        const std::string v = row.value;
        work.Write("data/tips/tips.ini",
                   "[Main]\nx=312\ny=16\nxs=400\nys=230\n"
                   "[Back]\ntype=text\nx=10\ny=20\nxs=380\nys=200\n"
                   "[Text5]\ntype=text\nx=20\ny=20\nxs=300\nys=100\nname=Tip five\n"
                   "[Tip5]\nx=" + v + "\ny=" + v + "\nisArrow=1\narrowX=" + v + "\narrowY=" + v +
                       "\n");
        iniFreeAll();
        Fresh(2);
        tips->ShowTip(5, 0, 5, -7);
        EXPECT_TRUE(tips->arrowShown);
        EXPECT_EQ(tips->arrowX, row.read + 5);
        EXPECT_EQ(tips->arrowY, row.read - 7);
    }
}

// The level scripts: which tip an event opens, given the tips already shown.
// The demo data: every tip the scripts can open (0 to 38: the level rows, the ladder and the
// three-stars tip) opens with a text of its own, its panel between the bars a scene draws over
// the top and the bottom of the screen (a tip may open during a scene); a tip with no object to
// point at has its arrow from the file.
TEST_F(TipsTest, EveryTipOfTheScriptsHasItsTextInTheDemoData)
{
    std::vector<std::u16string> texts;
    for (int tip = 0; tip < Game::kTipCount; ++tip) {
        SCOPED_TRACE(tip);
        Fresh(1);
        tips->ShowTip(tip, 0, 0, 0);
        ASSERT_EQ(tips->currentTip, tip);
        const UIWnd* text = tips->FindChild(("Text" + std::to_string(tip)).c_str());
        ASSERT_NE(text, nullptr);
        const std::u16string words = text->GetText();
        EXPECT_GT(words.size(), 20u) << "more than a word or two";
        EXPECT_EQ(std::count(texts.begin(), texts.end(), words), 0) << "a text of its own";
        texts.push_back(words);
        const UIWnd* panel = tips->FindChild("Back");
        ASSERT_NE(panel, nullptr);
        EXPECT_GE(panel->m_y, Game::cGameView::kBarsHeight) << "below the scene's top bar";
        EXPECT_LE(panel->m_y + std::abs(panel->m_ys), gameScreenHeight() - Game::cGameView::kBarsHeight)
            << "above the scene's bottom bar";
        if (Game::tipTargetNameId(tip) == 0 && tip != 32) { // 32 points at the event's object
            EXPECT_TRUE(tips->arrowShown) << "no object: the arrow comes from the file";
        }
    }
}

TEST_F(TipsTest, TheLevelScriptsOpenTheirTipsInTableOrder)
{
    const int32_t ore = Map::mapNameId("OreGenerator1");
    const int32_t ship = Map::mapNameId("ship");
    const int32_t food = Food1()->nameId;
    struct sCase {
        const char* what;
        int level;
        std::vector<int> shown;
        int type;
        int32_t nameId, subTypeId, param0;
        std::optional<int> opened;
    };
    const sCase cases[] = {
        {"level 1 starts with tip 0 at the bush", 1, {}, 76, 0, 0, 0, 0},
        {"a Worker out: tip 1", 1, {}, 71, 0, 0, 0, 1},
        {"tip 2's object is missing: the row decides alone", 1, {1}, 71, 0, 0, 0, {}},
        {"tips 1 and 2 shown, FoodTree1 unreachable", 1, {1, 2}, 71, 0, 0, 0, {}},
        {"level 2 tip 4", 2, {}, 71, 0, 0, 0, 4},
        {"level 2 tip 5 after 4", 2, {4}, 71, 0, 0, 0, 5},
        {"tip 5 closed: tip 6", 2, {}, 22, 0, 0, 5, 6},
        {"another tip closed", 2, {}, 22, 0, 0, 4, {}},
        {"the ore generator waited", 2, {}, 249, ore, 0, 0, 7},
        {"another building waited", 2, {}, 249, food, 0, 0, {}},
        {"level 3: every 71 row fails, each tried", 3, {}, 71, 0, 0, 0, {}},
        {"level 4: past the scorpion to the ship", 4, {16}, 27, 0, ship, 0, 20},
        {"level 4: tip 16 first", 4, {}, 71, 0, 0, 0, 16},
        {"level 34: the trap's object", 34, {}, 240, food, 0, 0, 32},
        {"no level script", 0, {}, 71, 0, 0, 0, {}},
        {"an event of no row", 1, {}, 27, 0, 0, 0, {}},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh(c.level);
        for (const int tip : c.shown)
            tips->shown[tip] = 1;
        Game::cEvent event(c.type);
        event.nameId = c.nameId;
        event.subTypeId = c.subTypeId;
        event.param0 = c.param0;
        tips->OnEvent(event);
        if (!c.opened) {
            EXPECT_FALSE(tips->IsTipShown()) << "tip " << tips->currentTip;
            continue;
        }
        EXPECT_EQ(tips->currentTip, *c.opened);
    }
    Fresh(34);
    Game::cEvent trap(240);
    trap.nameId = food;
    tips->OnEvent(trap);
    EXPECT_EQ(tips->GetTargetNameId(), food) << "tip 32 takes the event's object";
}

// Tip 9 comes from the view's step, not from an event: level 2, a "Ladder1" the Workers reach
// and can pay for (the road crack, repaired for 5 Food, stands in for the ladder here).
TEST_F(TipsTest, TheLadderTipOpensOnLevel2WhenTheLadderCanBeUsed)
{
    const struct {
        const char* what;
        int level;
        bool ladder;
        bool shown;
        int32_t food;
        bool opens;
    } cases[] = {
        {"level 2 with a ladder", 2, true, false, 10, true},
        {"not payable", 2, true, false, 0, false},
        {"already shown", 2, true, true, 10, false},
        {"another level", 1, true, false, 10, false},
        {"no ladder", 2, false, false, 10, false},
    };
    Map::cObject* crack = Object("RoadCrack1");
    ASSERT_NE(crack, nullptr);
    ASSERT_NE(gResourceStore, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        crack->SetName(c.ladder ? "Ladder1" : "RoadCrack1");
        gResourceStore->amounts[ResourceKind::Food] = c.food;
        Fresh(c.level);
        tips->shown[9] = c.shown;
        tips->CheckLadderTip();
        EXPECT_EQ(tips->IsTipShown(), c.opens);
        if (c.opens) {
            EXPECT_EQ(tips->currentTip, 9);
            EXPECT_EQ(tips->GetTargetNameId(), crack->nameId);
        }
    }
}

TEST_F(TipsTest, EventsThatCloseTipsAndThoseThatDoNot)
{
    const int32_t food = Food1()->nameId;
    Fresh(1);
    tips->ShowTip(1, 0, 0, 0);
    Game::cEvent clicked(GameEvent::SubjectClicked);
    clicked.nameId = 0;
    tips->OnEvent(clicked);
    EXPECT_TRUE(tips->IsTipShown()) << "a tip without a target is closed by no click";

    Fresh(1);
    tips->ShowTip(0, food, 0, 0);
    clicked.nameId = food;
    tips->OnEvent(clicked);
    EXPECT_FALSE(tips->IsTipShown());
    EXPECT_EQ(notes.Count(GameEvent::TipClosed), 1);

    Fresh(1);
    tips->ShowTip(1, 0, 0, 0);
    tips->OnEvent(Game::cEvent(GameEvent::PlayStopped));
    EXPECT_FALSE(tips->IsTipShown());
    EXPECT_EQ(notes.Count(GameEvent::TipClosed), 0) << "14 closes without 22";

    Fresh(1);
    tips->enabled = false;
    for (const int type : {76, 71, 11}) {
        tips->OnEvent(Game::cEvent(type));
        EXPECT_FALSE(tips->IsTipShown()) << type;
    }
    tips->ShowTip(1, 0, 0, 0);
    EXPECT_FALSE(tips->IsTipShown()) << "disabled tips open nothing";
}

TEST_F(TipsTest, TickingTipsAndClosingTurnsTheTipsOffForThePlayer)
{
    Fresh(1);
    tips->ShowTip(1, 0, 0, 0);
    auto* tipsSwitch = dynamic_cast<UISwitchBase*>(tips->FindChild("Tips"));
    UIWnd* ok = tips->FindChild("OK");
    ASSERT_NE(tipsSwitch, nullptr);
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(tipsSwitch->Next(), 0) << "ticking it closes nothing";
    ASSERT_TRUE(tips->IsTipShown());
    notes.Clear();
    EXPECT_EQ(tips->OnCommand(ok), 1);
    uiDeleteRetiredWindows(); // the step's end
    ASSERT_EQ(notes.types, (std::vector<int>{GameEvent::TipClosed}));
    EXPECT_EQ(notes.events[0].param0, 1);
    EXPECT_EQ(notes.events[0].param1, 1);
    EXPECT_FALSE(tips->enabled);
    EXPECT_FALSE(cProfile::Instance()->tipsOn);
}

TEST_F(TipsTest, PressesOnAnOpenTip)
{
    const int32_t food = Food1()->nameId;
    Fresh(1);
    tips->ShowTip(1, 0, 0, 0);
    EXPECT_EQ(tips->OnPress(1, ViewPoint(kSide + 900, 700)), 1) << "closed and taken";
    EXPECT_FALSE(tips->IsTipShown());

    Fresh(1);
    tips->ShowTip(0, food, 0, 0);
    EXPECT_EQ(tips->OnPress(1, ViewPoint(kSide + 900, 700)), 0);
    EXPECT_TRUE(tips->IsTipShown()) << "a must-click tip stays for other points";
    EXPECT_EQ(tips->OnPress(1, GamePointOf(Food1())), 0) << "left to the view";
    EXPECT_FALSE(tips->IsTipShown());
    EXPECT_EQ(tips->OnPress(1, GamePointOf(Food1())), 0) << "no tip, nothing taken";
}

TEST_F(TipsTest, ThreeStarsLostShowsTip37OncePerPlayer)
{
    Fresh(7);
    tips->OnEvent(Game::cEvent(GameEvent::TimeGoldPassed));
    EXPECT_EQ(tips->currentTip, 37);
    EXPECT_NE(cProfile::Instance()->exacttip.At(37), 0);

    for (const int level : {7, 12}) {
        SCOPED_TRACE(level);
        Fresh(level); // a new level's tips: tip 37 not shown there
        tips->OnEvent(Game::cEvent(GameEvent::TimeGoldPassed));
        EXPECT_FALSE(tips->IsTipShown());
    }
}

TEST_F(TipsTest, TheViewGivesTheLevelTipOnlyWhenItRuns)
{
    const struct {
        bool tipsOn;
        bool seen;
        const char* switches;
        int level;
        int expectedLevel;
        bool enabled;
    } cases[] = {
        {true, false, "", 1, 1, true},
        {true, true, "", 1, 0, true},
        {true, true, "Game_Tips_Always=1\n", 1, 1, true},
        {true, false, "", 50, 0, true},
        {false, false, "", 1, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        SetSwitches(c.switches);
        cProfile* profile = cProfile::Instance();
        profile->tipsOn = c.tipsOn;
        profile->tips.At(static_cast<unsigned>(c.level - 1)) = c.seen;
        tips->level = 0;
        tips->enabled = true;
        gameSetLevelTip(c.level);
        EXPECT_EQ(tips->level, c.expectedLevel);
        EXPECT_EQ(tips->enabled, c.enabled);
        profile->tips.At(static_cast<unsigned>(c.level - 1)) = 0;
    }
}

} // namespace
