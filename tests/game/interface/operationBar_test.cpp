// The operation bar over a subject object: shown by GameEvent::TimedWorkStarted naming its owner
// for the work's duration, its fill growing from the left, hidden at the end; on demo level 1
// through the scenario kit with the interface, drawn on the capturing recorder.
#include "hintTestKit.h"

#include "core/util/gameScreen.h"
#include "game/model/cWorkersController.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/cResourceStore.h"

namespace {

using hinttest::LevelOneHints;

// Sends timed-work events, either by hand through WorkStarted or from a real click on the crack,
// and checks the bar by its hidden flag, its timer and the quads it draws. The bar listens from
// the level's start, so a test fetches it first, then starts the work and advances time in steps.
// Expected positions come from ScreenPoint and sizes from the sprites, so the checks do not depend
// on the art's dimensions.
class OperationBar : public LevelOneHints {
protected:
    static void WorkStarted(int32_t objectId, int32_t duration)
    {
        gamePostEvent(GameEvent::TimedWorkStarted, [&](Game::cEvent& e) {
            e.objectId = objectId;
            e.objectId2 = objectId;
            e.param0 = duration;
        });
    }
    // The bar's map position is cut to whole pixels, shifted by the side offset and then passed
    // through the bar's own clamp, so the expected centre stays right for a bar near the screen's
    // edge.
    static gPoint ScreenPoint(const Icon::cBar& bar)
    {
        return bar.ClampToScreen(
            gPoint{static_cast<int>(bar.x) + gameSideOffset(), static_cast<int>(bar.y)});
    }
};

TEST_F(OperationBar, FillsFromTheLeftOverTheWorkAndHidesAtItsEnd)
{
    Icon::cBar* bar = BarOf("RoadCrack1");
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->IsHidden());
    EXPECT_FALSE(bar->HasFlag(Map::OBJECT_CLICKABLE));
    ASSERT_NE(bar->anims[1].sprite, nullptr);
    const int w = bar->anims[1].sprite->GetWidth();
    const int h = bar->anims[1].sprite->GetHeight();

    // The foreign id must come first: once the bar's own work has begun it is visible, and a
    // wrongly accepted event would go unnoticed.
    WorkStarted(Find("Food1")->id, 4000);
    EXPECT_TRUE(bar->IsHidden()) << "another object's work";
    EXPECT_TRUE(bar->timer.IsStopped());

    WorkStarted(bar->parentId, 4000);
    EXPECT_FALSE(bar->IsHidden());
    // 2000 of 4000 ms is half the work, so the fill is w / 2 wide while its left edge stays at p.x
    // - w / 2, where the full fill would begin.
    Run(2000);
    const gPoint p = ScreenPoint(*bar);
    const std::vector<hinttest::sQuad> quads = DrawIcon(bar);
    ASSERT_EQ(quads.size(), 2u);
    const int frameW = bar->anims[0].sprite->GetWidth();
    const int frameH = bar->anims[0].sprite->GetHeight();
    EXPECT_TRUE(hinttest::isQuad(quads[0], p.x - frameW / 2, p.y - frameH / 2, frameW, frameH))
        << "the frame";
    EXPECT_TRUE(hinttest::isQuad(quads[1], p.x - w / 2, p.y - h / 2, w / 2, h))
        << "the left half of the fill";
    EXPECT_EQ(quads[1].colour, 0xFFFFFFFFu);

    // 2000 + 1975 = 3975 ms, 25 ms short of the end, so this pins the hiding to the last step.
    Run(1975);
    EXPECT_FALSE(bar->IsHidden());
    Run(25);
    EXPECT_TRUE(bar->IsHidden()) << "at 4000 ms";
    EXPECT_TRUE(DrawIcon(bar).empty());
}

TEST_F(OperationBar, WithoutAFillSpriteOnlyTheFrame)
{
    Icon::cBar* bar = BarOf("RoadCrack1");
    ASSERT_NE(bar, nullptr);
    bar->anims[1].Release();
    WorkStarted(bar->parentId, 1000);
    // Half-way through the work a fill would have width, so the single quad shows that its absence
    // comes from the released sprite.
    Run(500);
    EXPECT_EQ(DrawIcon(bar).size(), 1u);
}

TEST_F(OperationBar, TheRoadsRepairShowsItsBarForTheRepairTime)
{
    Icon::cBar* bar = BarOf("RoadCrack1");
    ASSERT_NE(bar, nullptr);
    gResourceStore->amounts[ResourceKind::Food] = 5;
    ASSERT_TRUE(Click("RoadCrack1"));
    ASSERT_TRUE(RunUntil([&] { return !bar->IsHidden(); }, 30000, "the bar shown"));
    const int shownAt = Now();
    // The duration is read from the recorded event, so the test follows whatever repair time the
    // level sets.
    const int32_t duration = First("RoadCrack1", GameEvent::TimedWorkStarted).event.param0;
    ASSERT_GT(duration, 0);
    EXPECT_EQ(bar->timer.period, duration);
    const gPoint p = ScreenPoint(*bar);
    const int w = bar->anims[0].sprite->GetWidth();
    const int h = bar->anims[0].sprite->GetHeight();
    EXPECT_TRUE(hinttest::hasQuad(hinttest::drawnQuads([] { gMap->Draw(); }), p.x - w / 2,
                                  p.y - h / 2, w, h))
        << "the frame among the map's draws";
    ASSERT_TRUE(RunUntil([&] { return bar->IsHidden(); }, duration + 1000, "the bar hidden"));
    // Showing and hiding are noticed only between steps, hence the tolerance of one step.
    EXPECT_NEAR(Now() - shownAt, duration, LevelScenario::kStepMs);
}

} // namespace
