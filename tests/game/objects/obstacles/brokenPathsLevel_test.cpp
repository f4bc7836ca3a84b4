// Test level 101 played through: the gold across the river is out of reach until the road crack
// is repaired; the dark crack waits for the rock; the triple bonus is taken three times; the
// timed bag leaves untouched and the smooth one fades in; a Worker on the big bridge is drawn
// higher.
#include "game/scenario/levelScenario.h"

#include "core/fx/cSimplePyro.h"
#include "core/util/gameScreen.h"
#include "game/map/cPerson.h"
#include "game/objects/obstacles/cBigBridge.h"
#include "game/objects/bonuses/cBonus.h"
#include "game/objects/obstacles/cDarkRoadcrack.h"
#include "game/objects/bonuses/cTripleBonus.h"
#include "game/rules/cResourceStore.h"
#include "game/rules/gameEvents.h"

#include <cmath>

namespace {

// Each test starts with level 101 loaded and play begun. The asserts in SetUp matter: when one
// fails, the test body is skipped instead of running on a half-loaded level.
class BrokenPathsLevel : public LevelScenario {
protected:
    void SetUp() override
    {
        LevelScenario::SetUp();
        // The fixture level has to be chosen before LoadLevel asks for number 101, and play can
        // only start on a level that has loaded.
        UseFixtureLevel(101);
        ASSERT_TRUE(LoadLevel(101));
        ASSERT_TRUE(StartPlay());
    }
};

TEST_F(BrokenPathsLevel, GoldAcrossTheRiverIsOutOfReachUntilTheCrackIsRepaired)
{
    // The refused click costs nothing: the player is told there is no path from the barn, and Food
    // stays at its starting 20.
    EXPECT_FALSE(Click("Gold1"));
    EXPECT_TRUE(Heard("Gold1", GameEvent::NoPathFromBarn));
    EXPECT_EQ(Amount(ResourceKind::Food), 20);

    ASSERT_TRUE(Click("Crack1"));
    ASSERT_TRUE(RunUntil([] { return Gone("Crack1"); }, 20000, "Crack1 repaired"));
    EXPECT_EQ(Amount(ResourceKind::Food), 15) << "the repair's cost";
    // param0 of the start event carries the work's duration in milliseconds, the same 3000 that
    // the time stamps are checked against below.
    EXPECT_EQ(First("Crack1", GameEvent::TimedWorkStarted).event.param0, 3000);
    EXPECT_EQ(TypesAbout("Crack1", {GameEvent::TimedWorkStarted, GameEvent::ObjectCompleted,
                                    GameEvent::FogAreaOpens, GameEvent::ObjectRemoved}),
              (std::vector<int>{GameEvent::TimedWorkStarted, GameEvent::ObjectCompleted,
                                GameEvent::FogAreaOpens, GameEvent::ObjectRemoved}))
        << "not drawn after its repair, so removed";
    // At least 3000 and not exactly 3000, because the completion is only noticed on an update step
    // and may come slightly after the time has run out.
    EXPECT_GE(First("Crack1", GameEvent::ObjectCompleted).ms -
                  First("Crack1", GameEvent::TimedWorkStarted).ms,
              3000);

    ASSERT_TRUE(Click("Gold1"));
    ASSERT_TRUE(RunUntil([] { return Amount(ResourceKind::Gold) == 10; }, 30000,
                         "Gold1's Gold at the barn"));
    // The first gathering event is kept as a copy, since its time stamp is needed again after
    // Gold1 has left the map.
    const sScenarioEvent taken = First("Gold1", GameEvent::ObjectGathered);
    EXPECT_EQ(taken.event.resourceKind, ResourceKind::Gold);
    EXPECT_EQ(taken.event.amount, 10);
    ASSERT_TRUE(RunUntil([] { return Gone("Gold1"); }, 2000, "Gold1 faded out"));
    EXPECT_GE(First("Gold1", GameEvent::ObjectRemoved).ms - taken.ms, 500) << "the fade";
    // Still one refusal, the one from the first click: the click after the repair found a path and
    // added no second event.
    EXPECT_EQ(PostedAbout("Gold1", GameEvent::NoPathFromBarn).size(), 1u);
}

TEST_F(BrokenPathsLevel, TheDarkCrackWaitsUntilTheRockIsTaken)
{
    auto* dark = Get<Map::cDarkRoadcrack>("Dark1");
    ASSERT_NE(dark, nullptr);
    // As long as Rock1 is on the map the crack reports Impossible, so the click is refused, no
    // timed work starts, and the highlight goes to Rock1 instead.
    EXPECT_EQ(dark->GetOperationStatus(), Map::OperationStatus::Impossible);
    EXPECT_FALSE(Click("Dark1"));
    EXPECT_TRUE(Find("Rock1")->HasFlag(Map::OBJECT_HIGHLIGHTED)) << "the crack points at its target";
    EXPECT_FALSE(Heard("Dark1", GameEvent::TimedWorkStarted));

    ASSERT_TRUE(Click("Rock1"));
    ASSERT_TRUE(RunUntil([&] { return Heard("Rock1", GameEvent::DrivenAway); }, 20000,
                         "Rock1 taken"));
    EXPECT_EQ(First("Rock1", GameEvent::DrivenAway).event.param0, 1);
    EXPECT_FALSE(Heard("Rock1", GameEvent::ObjectGathered)) << "a bonus without a resource";
    EXPECT_TRUE(dark->active);
    // Only Impossible is ruled out here. What the status becomes after the rock is taken is left
    // open, and the click that follows shows that work can start.
    EXPECT_NE(dark->GetOperationStatus(), Map::OperationStatus::Impossible);

    ASSERT_TRUE(Click("Dark1"));
    ASSERT_TRUE(RunUntil([&] { return Heard("Dark1", GameEvent::ObjectCompleted); }, 20000,
                         "Dark1 repaired"));
    EXPECT_TRUE(Heard("Dark1", GameEvent::TimedWorkStarted));
}

TEST_F(BrokenPathsLevel, TheTripleBonusIsTakenThreeTimes)
{
    auto* triple = Get<Map::cTripleBonus>("Triple1");
    ASSERT_NE(triple, nullptr);
    EXPECT_EQ(triple->currentAnim, 2);
    // The slot shown is one less than the charges left: 3 charges show slot 2, then 2 show slot 1
    // and 1 shows slot 0. After the last take no slot is checked, which -1 stands for.
    const struct {
        int chargesAfter;
        int slotAfter;
    } takes[] = {{2, 1}, {1, 0}, {0, -1}};
    for (const auto& take : takes) {
        SCOPED_TRACE(take.chargesAfter);
        // A charge can be gone while the operation that took it is still finishing, so the next
        // click waits until the bonus is Idle again.
        ASSERT_TRUE(RunUntil([&] { return triple->operation.state == Game::OperationState::Idle; },
                             5000, "Triple1 free for a click"));
        ASSERT_TRUE(Click("Triple1"));
        ASSERT_TRUE(RunUntil([&] { return triple->charges == take.chargesAfter; }, 20000,
                             "a charge of Triple1 taken"));
        // The first two takes must not report the bonus as gathered. The last one does, so the
        // check is left out for it and the single event is counted after the loop.
        if (take.slotAfter >= 0) {
            EXPECT_EQ(triple->currentAnim, take.slotAfter);
            EXPECT_FALSE(Heard("Triple1", GameEvent::ObjectGathered)) << "only at the last";
        }
    }
    ASSERT_EQ(PostedAbout("Triple1", GameEvent::ObjectGathered).size(), 1u);
    // The charges are used up before the last load is delivered, so the Ore total needs its own
    // wait.
    ASSERT_TRUE(RunUntil([] { return Amount(ResourceKind::Ore) == 6; }, 20000,
                         "three times 2 Ore at the barn"));
    ASSERT_TRUE(RunUntil([] { return Gone("Triple1"); }, 2000, "Triple1 faded out"));
}

TEST_F(BrokenPathsLevel, TheTimedBagLeavesAtItsLifetimeAndTheSmoothOneFadesIn)
{
    auto* smooth = Get<Map::cBonus>("Gold3");
    ASSERT_NE(smooth, nullptr);
    // Both timers started when the level was loaded, at level time 0.
    EXPECT_NEAR(smooth->core.AppearAlpha(), Now() * 255 / 2000, 1);
    const struct {
        int ms;
        int alpha;
        bool timedThere;
    } moments[] = {{1000, 128, true}, {2000, -1, true}, {4975, -1, true}, {5000, -1, false}};
    for (const auto& moment : moments) {
        SCOPED_TRACE(moment.ms);
        // The moments are absolute level times, so only the difference to the present time is run.
        // They must stay in ascending order, or the difference would turn negative.
        Run(moment.ms - Now());
        EXPECT_NEAR(smooth->core.AppearAlpha(), moment.alpha, 1);
        EXPECT_EQ(!Gone("Food2"), moment.timedThere);
    }
    // The bag is still there at 4975 ms and gone at 5000 ms. Its removal counts as no gathering
    // and leaves Food at 20.
    EXPECT_EQ(First("Food2", GameEvent::ObjectRemoved).ms, 5000);
    EXPECT_FALSE(Heard("Food2", GameEvent::ObjectGathered));
    EXPECT_EQ(Amount(ResourceKind::Food), 20);
}

TEST_F(BrokenPathsLevel, AWorkerOnTheBigBridgeIsDrawnHigherByItsOffset)
{
    auto* bridge = Get<Map::cBigBridge>("Bridge1");
    ASSERT_NE(bridge, nullptr);
    Map::cBigBridgeBackSide* back = bridge->GetBackSide();
    ASSERT_NE(back, nullptr) << "made from the Test back side";
    EXPECT_EQ(back->x, bridge->x);
    EXPECT_EQ(back->y, bridge->y);
    EXPECT_EQ(static_cast<int32_t>(back->anims[1].id), Map::mapNameId("Road_Broken")) << "its own keys";

    // The repair order is only a means of sending a Worker across the bridge.
    ASSERT_TRUE(Click("Crack1"));
    Map::cPerson* walker = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            // The search runs again after each step until a walking person is within 15 pixels of
            // the bridge's x, on either side. If several match in one step, the last one found is
            // kept.
            for (Map::cPerson* person : Persons())
                if (person->state == Map::PersonState::Walking &&
                    std::fabs(person->x - bridge->x) < 15.0f)
                    walker = person;
            return walker != nullptr;
        },
        10000, "a Worker in the middle of Bridge1"));
    // Positions are fractions, while the bridge is asked about a whole pixel, so the walker's
    // place is rounded to the nearest one first.
    const gPoint at{static_cast<int32_t>(std::lrintf(walker->x)),
                    static_cast<int32_t>(std::lrintf(walker->y))};
    const float offset = bridge->GetHeightOffsetAt(at);
    EXPECT_GT(offset, 8.0f) << "near the top of a 20 pixel arch";
    ASSERT_NE(walker->effects[0], nullptr);
    // The figure's position is read after a frame has been drawn, because the lift belongs to
    // drawing: the walker's own x and y stay on the ground.
    ASSERT_TRUE(DrawFrame());
    const gPointF drawn = walker->effects[0]->GetPosition();
    EXPECT_EQ(static_cast<int>(drawn.x) - gameSideOffset(), at.x);
    // Smaller y is higher on the screen, and the offset loses its fraction: an offset of 9.6 would
    // lift the figure by 9 pixels. The x carries the side offset of the screen, which is taken off
    // before comparing.
    EXPECT_EQ(static_cast<int>(drawn.y), at.y - static_cast<int>(offset));
    EXPECT_EQ(back->currentAnim, 0) << "the bridge is whole";
}

} // namespace
