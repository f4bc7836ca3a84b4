// The interface icons the map objects use: the operation bar shown for its owner's timed work,
// the upgrade marks as plain icons and the hint arrow's targets.
#include "game/interface/cBar.h"
#include "game/interface/cObjectHintMarker.h"
#include "game/interface/cUpgradeMarks.h"
#include "game/rules/cEventRegistry.h"

#include <gtest/gtest.h>

namespace {

class IconStandIns : public ::testing::Test {
protected:
    void SetUp() override { gEventRegistry = &registry; }
    void TearDown() override { gEventRegistry = nullptr; }
    void TimedWork(int32_t owner, int32_t period)
    {
        gamePostEvent(GameEvent::TimedWorkStarted, [&](Game::cEvent& e) {
            e.objectId = owner;
            e.param0 = period;
        });
    }

    Game::cEventRegistry registry;
};

TEST_F(IconStandIns, OperationBarShowsForItsOwnersTimedWork)
{
    Icon::cOperationBar bar;
    bar.parentId = 4;
    registry.Subscribe(GameEvent::TimedWorkStarted, &bar); // as the object factory does
    EXPECT_TRUE(bar.IsHidden());

    TimedWork(5, 3000);
    EXPECT_TRUE(bar.IsHidden()) << "another object's work";
    EXPECT_FALSE(bar.shown);

    TimedWork(4, 3000);
    EXPECT_FALSE(bar.IsHidden());
    EXPECT_TRUE(bar.shown);
    EXPECT_EQ(bar.timer.period, 3000);
    int steps = 0;
    while (!bar.IsHidden() && steps < 1000) {
        bar.Update(25);
        ++steps;
    }
    EXPECT_EQ(steps, 120) << "3000 ms";
    EXPECT_FALSE(bar.shown);

    TimedWork(4, 1000);
    bar.Update(500);
    TimedWork(4, 1000);
    EXPECT_EQ(bar.timer.value, 0) << "restarted";
    bar.Update(975);
    EXPECT_FALSE(bar.IsHidden());
}

TEST_F(IconStandIns, UpgradeMarksAreShownBySetHiddenAndClicksPostTheIconEvent)
{
    struct Recorder : Game::cObserver {
        void OnEvent(const Game::cEvent& e) override { owners.push_back(e.objectId2); }
        std::vector<int32_t> owners;
    } recorder;
    registry.Subscribe(GameEvent::IconClicked, &recorder);
    Icon::cUpgradeLevel tablet;
    Icon::cUpgradeTrumpets trumpets;
    tablet.parentId = 8;
    trumpets.parentId = 9;
    EXPECT_FALSE(tablet.OnClick(true));
    tablet.SetHidden(false);
    trumpets.SetHidden(false);
    EXPECT_FALSE(tablet.OnClick(true));
    EXPECT_FALSE(trumpets.OnClick(true));
    EXPECT_EQ(recorder.owners, (std::vector<int32_t>{8, 9}));
}

TEST_F(IconStandIns, HintMarkerRecordsItsTargetAndCountsRepeats)
{
    Icon::cObjectHintMarker marker;
    marker.AddTarget(6, false);
    EXPECT_EQ(marker.targetId, 6);
    EXPECT_EQ(marker.repeats, 0);
    marker.AddTarget(6, true);
    marker.AddTarget(6, true);
    EXPECT_EQ(marker.repeats, 2);
    EXPECT_TRUE(marker.repeatFlag);
    marker.AddTarget(3, false);
    EXPECT_EQ(marker.targetId, 3);
    EXPECT_EQ(marker.repeats, 0);
}

} // namespace
