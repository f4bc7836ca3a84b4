// The tooltip panel: its layout file, where it places what it shows, the amounts beside their
// icons, the progress bar in its two forms, the height it hands back to the icon, level 1's
// road hovered on a 1366-wide screen before any Food and once ordered, and tooltips pushed down
// over their own objects drawn over everything there.
#include "hintTestKit.h"

#include "core/util/gameScreen.h"
#include "game/fx/cIcon.h"
#include "game/interface/cFocusMarker.h"
#include "game/interface/cObjectHintMarker.h"
#include "game/map/cMap.h"
#include "engine/config/iniApi.h"
#include "platform/os/osMessageBox.h"
#include "platform/render/IRenderSystem.h"
#include "support/tempWorkFolder.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace {

using hinttest::LevelOneHints;
using hinttest::sQuad;

std::string Utf8(UIWnd* window)
{
    char text[128];
    window->GetTextUtf8(text, sizeof(text));
    return text;
}

bool Shown(const UIWnd* window)
{
    return window && !window->IsHidden();
}

// A fill of the name alone at (500, 300), half size 110 x 45.
Icon::sHintFill NameOnly(int alpha = 255)
{
    Icon::sHintFill fill;
    fill.point = gPoint{500, 300};
    fill.halfSize = gPoint{110, 45};
    fill.alpha = alpha;
    fill.name = u"Solo";
    return fill;
}

class TooltipPanel : public LevelOneHints {};

TEST_F(TooltipPanel, OnlyANameMakesTheFrameTallerAndDropsTheName)
{
    Icon::cHintInfo* panel = Panel();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->frame, nullptr);
    const int top = panel->topMargin;
    const int nameHeight = panel->nameText->m_ys;
    const int bare = top + panel->statusGap + nameHeight + top; // margins around the name line

    panel->Fill(NameOnly());
    hinttest::drawnQuads([panel] { panel->Draw(); });
    EXPECT_EQ(panel->m_y, 300 - 45);
    EXPECT_EQ(panel->frame->m_y, panel->m_y);
    EXPECT_EQ(panel->frame->m_ys, bare + 10);
    EXPECT_EQ(panel->m_ys, bare + 10);
    EXPECT_EQ(panel->nameText->m_y, panel->m_y + top + 5);
    EXPECT_EQ(panel->frame->m_x, 500 - 110 - 7);
    EXPECT_EQ(panel->frame->m_xs, 220 + 15);

    // With a Spend row the rule does not apply: the row's height, no extra room.
    Icon::sHintFill spend = NameOnly();
    spend.spend[ResourceKind::Ore] = 4;
    spend.spendKey = "#OBJECT_HINT_SPEND";
    panel->Fill(spend);
    hinttest::drawnQuads([panel] { panel->Draw(); });
    EXPECT_EQ(panel->frame->m_ys, bare + panel->spendTitle->m_ys);
    EXPECT_EQ(panel->nameText->m_y, panel->m_y + top);
    EXPECT_EQ(Utf8(panel->cells[ResourceKind::Ore][Icon::HintCellSpend]), "4");
}

// Each amount stands right of its resource icon, clear of it, and ends before the next cell of
// its row: one to three digits, in the three rows.
TEST_F(TooltipPanel, EachAmountStandsBetweenItsIconAndTheNextCell)
{
    Icon::cHintInfo* panel = Panel();
    ASSERT_NE(panel, nullptr);
    Icon::sHintFill fill = NameOnly();
    fill.spend[ResourceKind::Food] = 5;
    fill.spend[ResourceKind::Gold] = 20;
    fill.spendKey = "#OBJECT_HINT_SPEND";
    fill.gain[ResourceKind::Ore] = 100;
    fill.gain[ResourceKind::Gold] = 7;
    fill.gainKey = "#OBJECT_HINT_STOCK";
    fill.third[ResourceKind::Worker] = 20;
    fill.thirdKey = "#OBJECT_HINT_MINE";
    panel->Fill(fill);
    hinttest::drawnQuads([panel] { panel->Draw(); }); // the rows placed

    const struct {
        int cell;
        std::vector<int> kinds; // left to right
    } rows[] = {{Icon::HintCellSpend, {ResourceKind::Food, ResourceKind::Gold}},
                {Icon::HintCellGet, {ResourceKind::Ore, ResourceKind::Gold}},
                {Icon::HintCellWillGet, {ResourceKind::Worker}}};
    for (const auto& row : rows)
        for (size_t k = 0; k < row.kinds.size(); ++k) {
            UIWnd* cell = panel->cells[row.kinds[k]][row.cell];
            ASSERT_TRUE(Shown(cell));
            SCOPED_TRACE(std::string(cell->GetName()) + " " + Utf8(cell));
            const std::vector<sQuad> quads = hinttest::drawnQuads([cell] { cell->Draw(); });
            ASSERT_GE(quads.size(), 2u) << "the icon, then the digits";
            const sQuad& icon = quads.front();
            int left = quads[1].left, right = quads[1].left + quads[1].width;
            for (size_t q = 2; q < quads.size(); ++q) {
                left = std::min(left, quads[q].left);
                right = std::max(right, quads[q].left + quads[q].width);
            }
            EXPECT_GE(left, icon.left + icon.width) << "the first digit over the icon";
            if (k + 1 < row.kinds.size()) {
                EXPECT_LE(right, panel->cells[row.kinds[k + 1]][row.cell]->m_x)
                    << "the last digit over the next cell";
            }
        }
}

TEST_F(TooltipPanel, ProgressFillsFromTheRightOrGrowsGreenFromTheLeft)
{
    Icon::cHintInfo* panel = Panel();
    ASSERT_TRUE(panel->hasBar);
    const int w = panel->barFull.sprite->GetWidth();
    const int h = panel->barFull.sprite->GetHeight();
    ASSERT_EQ(w, panel->barGreenFull.sprite->GetWidth());
    // The bar's centre: the name line and its gap below the top margin, then 10 down.
    const int barY = 300 - 45 + panel->topMargin + panel->statusGap + panel->nameText->m_ys + 10;
    const struct {
        bool remaining;
        int x, width;
    } cases[] = {
        {true, 500 - w / 2 + w / 4, w - w / 4},
        {false, 500 - w / 2, w / 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.remaining ? "remaining" : "green");
        panel->Fill(NameOnly(200));
        panel->showProgress = true;
        panel->progress = 0.25f;
        panel->remainingForm = c.remaining;
        const std::vector<sQuad> quads = hinttest::drawnQuads([panel] { panel->Draw(); });
        ASSERT_GE(quads.size(), 2u);
        EXPECT_TRUE(hinttest::isQuad(quads.back(), c.x, barY - h / 2, c.width, h));
        EXPECT_EQ(quads.back().colour, 0xC8FFFFFFu) << "the panel's alpha";
        const sQuad frameOfBar = quads[quads.size() - 2];
        EXPECT_EQ(frameOfBar.left, 500 - panel->bar.sprite->GetWidth() / 2);
        EXPECT_EQ(frameOfBar.top, barY - panel->bar.sprite->GetHeight() / 2);
    }
    panel->showProgress = false;
}

TEST_F(TooltipPanel, TheRoadBeforeAnyFoodAndOnceOrdered)
{
    ASSERT_EQ(gameScreenWidth(), 1366);
    Icon::cObjectInfo* hint = HintOf("RoadCrack1");
    ASSERT_NE(hint, nullptr);
    Icon::cHintInfo* panel = Panel();
    Hover("RoadCrack1");
    Run(600);
    const gPoint point = hint->ClampToScreen(
        gPoint{static_cast<int>(hint->x) + gameSideOffset(), static_cast<int>(hint->y)});
    ASSERT_TRUE(DrawFrame());
    ASSERT_TRUE(Shown(panel));
    EXPECT_EQ(Utf8(panel->nameText), "Broken road");
    EXPECT_TRUE(Shown(panel->nameText));
    EXPECT_FALSE(Shown(panel->status)) << "the road has no hint key";
    EXPECT_TRUE(Shown(panel->spendTitle));
    EXPECT_EQ(Utf8(panel->spendTitle), "Spend:");
    UIWnd* food = panel->cells[ResourceKind::Food][Icon::HintCellSpend];
    EXPECT_TRUE(Shown(food));
    EXPECT_EQ(Utf8(food), "5");
    EXPECT_FALSE(Shown(panel->shortFall));
    // Centred on the icon's screen point (the side offset counted once).
    EXPECT_NEAR(panel->frame->m_x + panel->frame->m_xs / 2.0, point.x, 1.0);
    EXPECT_EQ(hint->boundYS, panel->m_ys) << "the panel's height";

    EXPECT_FALSE(Click("RoadCrack1")) << "no Food yet";
    Step();
    ASSERT_TRUE(DrawFrame());
    EXPECT_TRUE(Shown(panel->shortFall));
    EXPECT_FALSE(Shown(panel->spendTitle));
    EXPECT_TRUE(Shown(food));
    EXPECT_EQ(Utf8(food), "5");
    EXPECT_EQ(panel->frame->m_xs, 2 * hint->boundXS + 2 * panel->shortfallWidening + 15);
    EXPECT_NEAR(panel->frame->m_x + panel->frame->m_xs / 2.0, point.x, 1.0);
}

// The panel loaded from a layout of its own, without the bar animations in the registry.
class TooltipPanelLoad : public ::testing::Test {
protected:
    void SetUp() override
    {
        iniFreeAll();
        osSetMessageBoxHook([](const std::string&, const std::string&, unsigned) { return 1; });
        rdUseDrawCapture();
        ASSERT_EQ(grInit(1366, 768, 32, 0, 0, &windowToken), GR_INIT_OK);
        started = true;
    }
    void TearDown() override
    {
        if (started)
            grDone(false);
        rdSetSystemFactory(nullptr);
        osSetMessageBoxHook({});
        iniFreeAll();
    }

    TempWorkFolder work;
    int windowToken = 0;
    bool started = false;
};

TEST_F(TooltipPanelLoad, ChildrenBoxesAndKeys)
{
    work.Write("data/hint/hint.ini",
               "[Main]\nxs=220\nys=90\ntopMargin=8\nnameGap=2\nstatusGap=6\n"
               "[Name]\ntype=text\nxs=200\nys=18\n[Status]\ntype=text\nxs=200\nys=16\n"
               "[ResourcesBox]\ntype=box\nx=-12\n[ResourcesBox2]\ntype=box\n"
               "[ExchangeBox]\ntype=box\n[Spend]\ntype=text\nys=24\n"
               "[ShortFall]\ntype=text\nsizeIncrease=0\n[Arrow]\ntype=sprite\n"
               "[Frame]\ntype=frameV\n");
    work.Write("data/hint/hintresources.ini",
               "[Worker]\ntype=iconWithNumber\n[Food]\ntype=iconWithNumber\n"
               "[Ore]\ntype=iconWithNumber\n[Gold]\ntype=iconWithNumber\n");
    Icon::cHintInfo panel;
    panel.Load("data/hint/hint.ini", "Main");
    EXPECT_STREQ(panel.GetName(), "Hint");
    EXPECT_TRUE(panel.IsHidden());
    EXPECT_EQ(panel.topMargin, 8);
    EXPECT_EQ(panel.nameGap, 2);
    EXPECT_EQ(panel.statusGap, 6);
    EXPECT_EQ(panel.shortfallWidening, 25) << "0 reads 25";
    EXPECT_EQ(panel.exchangeOffset, -12);
    EXPECT_FALSE(panel.hasBar) << "no bar animations";
    EXPECT_EQ(panel.resourcesBox5, nullptr);
    EXPECT_EQ(panel.getTitle, nullptr);

    // Each cell is the panel's, named R, R2, R3, R5 or R4, listed in its row's box.
    const struct {
        int cell;
        const char* suffix;
        UIWnd* box;
    } places[] = {{Icon::HintCellSpend, "", panel.resourcesBox},
                  {Icon::HintCellGet, "2", panel.resourcesBox2},
                  {Icon::HintCellGiven, "3", panel.exchangeBox},
                  {Icon::HintCellWillGet, "5", nullptr},
                  {Icon::HintCellGot, "4", panel.exchangeBox}};
    for (const auto& place : places)
        for (int kind = 0; kind < kResourceKinds; ++kind) {
            UIWnd* cell = panel.cells[kind][place.cell];
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(std::string(cell->GetName()),
                      std::string(gameResourceName(kind)) + place.suffix);
            EXPECT_EQ(panel.FindChild(cell->GetName()), cell);
            EXPECT_EQ(cell->GetParent(), place.box ? place.box : &panel);
        }
    // The exchange row: given, the arrow, got.
    ASSERT_EQ(panel.exchangeBox->GetChildCount(), 9);
    EXPECT_EQ(panel.exchangeBox->ChildAt(3), panel.cells[ResourceKind::Gold][Icon::HintCellGiven]);
    EXPECT_EQ(panel.exchangeBox->ChildAt(4), panel.arrow);
    EXPECT_EQ(panel.exchangeBox->ChildAt(5), panel.cells[ResourceKind::Worker][Icon::HintCellGot]);

    // A progress shown without the bar animations draws no bar.
    Icon::sHintFill fill = NameOnly();
    panel.Fill(fill);
    panel.showProgress = true;
    panel.progress = 0.5f;
    EXPECT_TRUE(hinttest::drawnQuads([&panel] { panel.Draw(); }).empty());
    EXPECT_EQ(panel.m_ys, 8 + 6 + 18 + 20 + 8 + 10) << "the bar's room stays";
}


// Night level 45: the icons over the objects (operation bars, tooltips, upgrade plates, focus
// markers) and the hint arrow lie above the night layer and the rain, so the player can read them
// in the dark.
using NightLevelIcons = LevelScenario;

TEST_F(NightLevelIcons, TheIconsAreDrawnAboveTheDarknessAndTheRain)
{
    UseInterface();
    ASSERT_TRUE(LoadLevel(45));
    const Map::cObject* night = Find("Night");
    const Map::cObject* rain = Find("Rain");
    ASSERT_NE(night, nullptr);
    ASSERT_NE(rain, nullptr);
    int icons = 0, focusMarkers = 0;
    for (int i = 0; i < gMap->Count(); ++i) {
        const Map::cObject* object = gMap->At(i);
        const bool focus = dynamic_cast<const Icon::cFocusMarker*>(object) != nullptr;
        if (!focus && !dynamic_cast<const Map::cIcon*>(object) &&
            !dynamic_cast<const Icon::cObjectHintMarker*>(object))
            continue;
        ++icons;
        focusMarkers += focus;
        SCOPED_TRACE(object->name.c_str());
        EXPECT_GT(object->layer, night->layer);
        EXPECT_GT(object->layer, rain->layer);
    }
    EXPECT_GT(icons, 5) << "the barn's and the bush's icons and the hint arrow";
    EXPECT_GE(focusMarkers, 3) << "the barn's, the bush's and the gold bag's";
}

// Pointed at near the top of the map, a tooltip is pushed down over its own object: nothing the
// map draws after it covers it, neither that object's upgrade plate and hover ring nor any other
// icon. The ore mines of levels 2 and 5, level 28's merman and gold bag.
struct sOnTopCase {
    int level;
    const char* object;
};

void PrintTo(const sOnTopCase& c, std::ostream* out)
{
    *out << "level " << c.level << ", " << c.object;
}

class TooltipOnTop : public LevelScenario, public ::testing::WithParamInterface<sOnTopCase> {};

bool quadsOverlap(const sQuad& a, const sQuad& b)
{
    return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
           b.top < a.top + a.height;
}

TEST_P(TooltipOnTop, NothingDrawnAfterItCoversIt)
{
    const sOnTopCase& c = GetParam();
    ASSERT_TRUE(LoadLevel(c.level));
    ASSERT_TRUE(StartPlay());
    auto* owner = Get<Map::cSubjectObject>(c.object);
    ASSERT_NE(owner, nullptr);
    auto* hint = dynamic_cast<Icon::cObjectInfo*>(owner->FindHintChild());
    ASSERT_NE(hint, nullptr);
    ASSERT_TRUE(Hover(c.object));
    Run(Icon::kHintShowDelayMs + Icon::kHintFadeMs + kStepMs);
    ASSERT_TRUE(DrawFrame()); // the first draw learns the tooltip's height
    ASSERT_TRUE(DrawFrame());
    const std::vector<sQuad> drawn = gamefxtest::capturedQuads();
    const Icon::cHintInfo* panel = gObjectFactory->hintInfo;
    ASSERT_TRUE(Shown(panel));
    const sQuad box{
        panel->frame->m_x, panel->frame->m_y, panel->frame->m_xs, panel->frame->m_ys, 0, 0, 0};
    // The tooltip's own quads: the run its draw alone gives, found in the map's.
    Map::sDrawContext context;
    const std::vector<sQuad> own = hinttest::drawnQuads([&] { hint->Draw(&context); });
    ASSERT_FALSE(own.empty());
    const auto same = [](const sQuad& a, const sQuad& b) {
        return a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height;
    };
    const auto at = std::search(drawn.begin(), drawn.end(), own.begin(), own.end(), same);
    ASSERT_NE(at, drawn.end()) << "the tooltip is not among the map's draws";
    int under = 0;
    for (auto q = drawn.begin(); q != at; ++q)
        under += quadsOverlap(*q, box);
    EXPECT_GT(under, 0) << "nothing drawn where the tooltip stands";
    for (auto q = at + static_cast<std::ptrdiff_t>(own.size()); q != drawn.end(); ++q)
        EXPECT_FALSE(quadsOverlap(*q, box))
            << "drawn after the tooltip (" << box.left << ", " << box.top << ", " << box.width
            << " x " << box.height << ") and over it: (" << q->left << ", " << q->top << ", "
            << q->width << " x " << q->height << ")";
}

INSTANTIATE_TEST_SUITE_P(PushedDown, TooltipOnTop,
                         ::testing::Values(sOnTopCase{2, "OreMine1"}, sOnTopCase{5, "OreMine1"},
                                           sOnTopCase{28, "Merman"}, sOnTopCase{28, "GoldBag3"}),
                         [](const ::testing::TestParamInfo<sOnTopCase>& info) {
                             return "Level" + std::to_string(info.param.level) + "_" +
                                    info.param.object;
                         });

} // namespace
