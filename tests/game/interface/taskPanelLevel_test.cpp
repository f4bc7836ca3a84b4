// The task panel on demo level 1, played through the level life cycle with the interface: the
// four rows revealed with their texts, the road's repair turning its row green and flying a flare
// to the row's green dot, hovering rows, and fresh rows after the level is loaded again.
#include "game/scenario/levelScenario.h"

#include "core/util/gameScreen.h"
#include "engine/graphics/grDevice.h"
#include "engine/ui/uiApi.h"
#include "game/fx/cBezierPyro.h"
#include "game/fx/cTaskEffect.h"
#include "game/interface/UIInterface.h"
#include "game/interface/UILevelTask.h"
#include "game/interface/UITaskInterface.h"
#include "game/interface/cLevelTask.h"
#include "game/interface/cLevelTaskContainer.h"
#include "game/model/cGameModel.h"
#include "game/model/gameLevel.h"
#include "game/model/cWorkersController.h"
#include "game/rules/cResourceStore.h"
#include "game/rules/gameEvents.h"
#include "support/rdDrawCapture.h"
#include "taskPanelTestKit.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

// The demo intro's four tracks end at 1.6 s; the intro time summed in float steps of 25 ms may
// fall just short of each track's end and take one more step per track.
constexpr int kRevealLimitMs = 1600 + 4 * LevelScenario::kStepMs;

class TaskPanelLevel : public LevelScenario {
protected:
    void SetUp() override
    {
        LevelScenario::SetUp();
        gameLoadData(2); // the effects layer with the task flares
        UseInterface();
        ASSERT_TRUE(LoadLevel(1));
    }
    static Interface::UITaskInterface* Panel()
    {
        return gInterface ? dynamic_cast<Interface::UITaskInterface*>(gInterface->FindChild("TaskInterface"))
                          : nullptr;
    }
    static Task::UILevelTask* Row(int index)
    {
        Interface::UITaskInterface* panel = Panel();
        return panel && index < panel->rows.Count() ? panel->rows.At(static_cast<unsigned>(index))
                                                    : nullptr;
    }
    static bool AllShown()
    {
        Interface::UITaskInterface* panel = Panel();
        if (!panel || panel->rows.Count() == 0)
            return false;
        for (int i = 0; i < panel->rows.Count(); ++i)
            if (Row(i)->IsHidden())
                return false;
        return true;
    }
    // The row hovered: the mouse moved through the root onto the row's text.
    static void Hover(int index)
    {
        Task::UILevelTask* row = Row(index);
        gInterface->OnMouseMove(0, uiMakePoint(row->m_x + 40, row->m_y));
    }
    // Food for the road's repair, then the road repaired by a Worker.
    bool RepairRoad()
    {
        gResourceStore->Add(ResourceKind::Food, 5, 0);
        if (!StartPlay() || !Click("RoadCrack1"))
            return false;
        return RunUntil([] { return gLevelTasks->tasks[0]->done; }, 30000, "the road repaired");
    }
};

TEST_F(TaskPanelLevel, FourRowsAreRevealedWithTheirTexts)
{
    Interface::UITaskInterface* panel = Panel();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->rows.Count(), 4);
    ASSERT_TRUE(RunUntil(AllShown, kRevealLimitMs, "four rows shown"));
    Step(); // the last one refreshed
    EXPECT_EQ(taskRowText(Row(0), "TaskText"), "Repair the road");
    EXPECT_EQ(taskRowText(Row(1), "ResourceValue"), "10");
    EXPECT_NE(Row(1)->FindChild("Ore"), nullptr);
    EXPECT_EQ(taskRowText(Row(2), "TaskText"), "Build the farm");
    EXPECT_EQ(taskRowText(Row(3), "TaskText"), "Pick up the gold bag");
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(Row(i)->FindChild("DotRed")->IsHidden()) << i;
        EXPECT_TRUE(Row(i)->FindChild("DotGreen")->IsHidden()) << i;
    }
    EXPECT_TRUE(DrawFrame());
}

// The collect row's icon and its plate, drawn on the recorder with their pictures: the player
// sees the resource to collect, as no opaque texel drawn later lies over the icon's opaque ones.
TEST_F(TaskPanelLevel, TheCollectRowShowsItsIconOnItsPlate)
{
    ASSERT_TRUE(RunUntil(AllShown, kRevealLimitMs, "four rows shown"));
    Step();
    Task::UILevelTask* row = Row(1);
    ASSERT_NE(row, nullptr);
    UIWnd* icon = row->FindChild("Ore");
    UIWnd* plate = row->FindChild("CollectResource");
    ASSERT_NE(icon, nullptr);
    ASSERT_NE(plate, nullptr);

    rdCaptureTexels() = true;
    rdCapturedDraws().clear();
    ASSERT_TRUE(grBeginScene());
    row->Draw();
    grEndScene();
    rdCaptureTexels() = false;
    const std::vector<sCapturedDraw> draws = rdCapturedDraws();
    rdCapturedDraws().clear();

    struct sQuad {
        const sCapturedDraw* draw;
        sCapturedVertex a, d; // top left, bottom right
        int left, top, right, bottom;
        // The texel alpha drawn at pixel (x, y); 0 outside the quad.
        uint8_t AlphaAt(int x, int y) const
        {
            if (x < left || x >= right || y < top || y >= bottom)
                return 0;
            const float fx = (static_cast<float>(x - left) + 0.5f) / static_cast<float>(right - left);
            const float fy = (static_cast<float>(y - top) + 0.5f) / static_cast<float>(bottom - top);
            return draw->AlphaAt(a.u + fx * (d.u - a.u), a.v + fy * (d.v - a.v));
        }
    };
    std::vector<sQuad> quads;
    for (const sCapturedDraw& draw : draws)
        for (size_t i = 0; draw.textured && i + 3 < draw.vertices.size(); i += 4) {
            const sCapturedVertex& a = draw.vertices[i];
            const sCapturedVertex& d = draw.vertices[i + 3];
            quads.push_back({&draw, a, d, int(std::lround(a.x)), int(std::lround(a.y)),
                             int(std::lround(d.x)), int(std::lround(d.y))});
        }
    auto findQuad = [&](UIWnd* child) {
        const gPoint at = child->GetPos();
        for (size_t i = 0; i < quads.size(); ++i)
            if (quads[i].left == at.x && quads[i].top == at.y)
                return static_cast<int>(i);
        return -1;
    };
    const int iconQuad = findQuad(icon);
    const int plateQuad = findQuad(plate);
    ASSERT_GE(iconQuad, 0) << "the icon is drawn";
    ASSERT_GE(plateQuad, 0) << "the plate is drawn";
    const sQuad& shown = quads[static_cast<size_t>(iconQuad)];
    ASSERT_FALSE(shown.draw->texels.empty()) << "the icon's picture was kept";

    int opaque = 0, covered = 0;
    for (int y = shown.top; y < shown.bottom; ++y)
        for (int x = shown.left; x < shown.right; ++x) {
            if (shown.AlphaAt(x, y) < 128)
                continue;
            ++opaque;
            for (size_t later = static_cast<size_t>(iconQuad) + 1; later < quads.size(); ++later)
                if (quads[later].AlphaAt(x, y) >= 128) {
                    ++covered;
                    break;
                }
        }
    EXPECT_GT(opaque, 100) << "the ore icon has a picture";
    EXPECT_EQ(covered, 0) << "of " << opaque << " opaque icon pixels";
}

TEST_F(TaskPanelLevel, TheRepairedRoadTurnsItsRowGreenAndFliesAFlareToIt)
{
    ASSERT_TRUE(RunUntil(AllShown, kRevealLimitMs, "four rows shown"));
    ASSERT_TRUE(RepairRoad());
    Step();
    EXPECT_TRUE(Row(0)->done);
    EXPECT_FALSE(Row(0)->FindChild("DotGreen")->IsHidden());
    EXPECT_TRUE(Row(0)->FindChild("DotRed")->IsHidden());
    EXPECT_TRUE(Row(1)->FindChild("DotGreen")->IsHidden()) << "the other rows stay open";

    // The flare flies from the road (on screen) to the first row's green dot.
    const std::vector<sScenarioEvent> done = Posted(GameEvent::TaskCompleted);
    ASSERT_EQ(done.size(), 1u);
    gPointF target;
    ASSERT_TRUE(Panel()->GetTaskRowPosition(done[0].event.param0, &target, nullptr, nullptr));
    UIWnd* dot = Row(0)->FindChild("DotGreen");
    EXPECT_FLOAT_EQ(target.y, static_cast<float>(dot->m_y) + static_cast<float>(dot->m_ys) / 2.0f);
    ASSERT_NE(FxManager::gTaskEffect, nullptr);
    const FxManager::cBezierPyro* flown = nullptr;
    for (const FxManager::cBezierPyro* flare : FxManager::gTaskEffect->m_flares)
        if (flare && flare->GetPathCount() == 3)
            flown = flare;
    ASSERT_NE(flown, nullptr) << "a flare was launched";
    const sBezierRecord* path = flown->GetPath();
    EXPECT_FLOAT_EQ(path[0].end.x, static_cast<float>(done[0].event.x + gameSideOffset()));
    EXPECT_FLOAT_EQ(path[0].end.y, static_cast<float>(done[0].event.y));
    EXPECT_FLOAT_EQ(path[1].end.x, target.x);
    EXPECT_FLOAT_EQ(path[1].end.y, target.y);
    EXPECT_FLOAT_EQ(path[2].end.x, target.x) << "the flight ends on the dot";
}

TEST_F(TaskPanelLevel, HoveringHighlightsOpenTasksOnceASecondAndShowsSources)
{
    ASSERT_TRUE(RunUntil(AllShown, kRevealLimitMs, "four rows shown"));
    // The list hides during the level's opening scene, and shows as its bars go out.
    ASSERT_TRUE(RunUntil([] { return !Panel()->IsHidden(); }, 60000, "the opening scene's end"));
    Map::cObject* road = Find("RoadCrack1");
    ASSERT_NE(road, nullptr);
    Hover(0);
    EXPECT_TRUE(road->HasFlag(Map::OBJECT_HIGHLIGHTED));
    road->SetHighlight(false);
    Run(500);
    Hover(0);
    EXPECT_FALSE(road->HasFlag(Map::OBJECT_HIGHLIGHTED)) << "at most once a second";
    Run(500);
    Hover(0);
    EXPECT_TRUE(road->HasFlag(Map::OBJECT_HIGHLIGHTED));

    // The collect row shows the Ore's sources, also once its amount is reached.
    const size_t before = Posted(GameEvent::ShowResourceSource).size();
    Hover(1);
    ASSERT_EQ(Posted(GameEvent::ShowResourceSource).size(), before + 1);
    EXPECT_EQ(Posted(GameEvent::ShowResourceSource).back().event.resourceKind, ResourceKind::Ore);
    gResourceStore->Add(ResourceKind::Ore, 10, 0);
    ASSERT_TRUE(RunUntil([] { return Row(1)->done; }, 1000, "the Ore collected"));
    Run(1000);
    Hover(1);
    EXPECT_EQ(Posted(GameEvent::ShowResourceSource).size(), before + 2) << "done, still shown";

    // A done row highlights nothing.
    road->SetHighlight(false);
    ASSERT_TRUE(PassOpeningScene("Ragnar1")); // the level takes no start before
    ASSERT_TRUE(RepairRoad());
    Run(1000);
    road->SetHighlight(false);
    Hover(0);
    EXPECT_FALSE(road->HasFlag(Map::OBJECT_HIGHLIGHTED));
}

TEST_F(TaskPanelLevel, TaskObjectsAreMatchedByTagElseByTypeOrSubType)
{
    const char* names[] = {"Barn1", "Food1", "RoadCrack1", "OreMine1", "FoodGen1", "GoldBag1"};
    auto highlighted = [&](int32_t typeId, int32_t tagId) {
        for (const char* name : names)
            Find(name)->SetHighlight(false);
        gameHighlightTaskObjects(typeId, tagId);
        std::vector<std::string> lit;
        for (const char* name : names)
            if (Find(name)->HasFlag(Map::OBJECT_HIGHLIGHTED))
                lit.push_back(name);
        return lit;
    };
    const int32_t building = Map::mapNameId("building");
    const int32_t goldBag = Map::mapNameId("goldbag");
    const int32_t road = Map::mapNameId("RoadCrack1");
    using Names = std::vector<std::string>;
    EXPECT_EQ(highlighted(building, road), Names{"RoadCrack1"}) << "the tag alone";
    EXPECT_EQ(highlighted(building, 0), (Names{"Barn1", "OreMine1", "FoodGen1"})) << "by type";
    EXPECT_EQ(highlighted(goldBag, 0), Names{"GoldBag1"}) << "by sub-type";
    EXPECT_EQ(highlighted(0, 0), Names{}) << "id 0 names nothing";
    EXPECT_EQ(highlighted(0, Map::mapNameId("Nowhere")), Names{});
}

TEST_F(TaskPanelLevel, TheLevelLoadedAgainBuildsFreshRows)
{
    ASSERT_TRUE(RunUntil(AllShown, kRevealLimitMs, "four rows shown"));
    Leave();
    EXPECT_EQ(Panel()->rows.Count(), 0);
    EXPECT_EQ(Panel()->GetChildCount(), 0);
    ASSERT_TRUE(LoadLevel(1));
    ASSERT_EQ(Panel()->rows.Count(), 4);
    EXPECT_EQ(Panel()->GetChildCount(), 5) << "four rows and the table";
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(Row(i)->IsHidden()) << "revealed again by the intro";
    ASSERT_TRUE(RunUntil(AllShown, kRevealLimitMs, "four rows shown again"));
    // TearDown leaves the level and destroys the interface: each row is deleted once.
}

} // namespace
