// The interface icons the map objects use: the upgrade marks as plain icons and the hint
// arrow's targets.
#include "game/interface/cObjectHintMarker.h"
#include "game/interface/cUpgradeMarks.h"
#include "game/rules/cEventRegistry.h"

#include <gtest/gtest.h>

namespace {

// The icons post to the global registry, so each test points it at the fixture's own. TearDown
// clears the pointer before that registry is destroyed.
class IconStandIns : public ::testing::Test {
protected:
    void SetUp() override { gEventRegistry = &registry; }
    void TearDown() override { gEventRegistry = nullptr; }
    Game::cEventRegistry registry;
};

TEST_F(IconStandIns, UpgradeMarksAreShownBySetHiddenAndClicksPostTheIconEvent)
{
    struct Recorder : Game::cObserver {
        // The owner's id travels in objectId2, so the list shows who was clicked and in what
        // order.
        void OnEvent(const Game::cEvent& e) override { owners.push_back(e.objectId2); }
        std::vector<int32_t> owners;
    } recorder;
    registry.Subscribe(GameEvent::IconClicked, &recorder);
    Icon::cUpgradeLevel tablet;
    Icon::cUpgradeTrumpets trumpets;
    tablet.parentId = 8;
    trumpets.parentId = 9;
    // Clicked while still hidden, which must post nothing. If it did, the final list would hold 8
    // twice.
    EXPECT_FALSE(tablet.OnClick(true));
    tablet.SetHidden(false);
    trumpets.SetHidden(false);
    // The answer is false even when the event is posted, so only the recorder can tell a taken
    // click from an ignored one.
    EXPECT_FALSE(tablet.OnClick(true));
    EXPECT_FALSE(trumpets.OnClick(true));
    EXPECT_EQ(recorder.owners, (std::vector<int32_t>{8, 9}));
}

TEST_F(IconStandIns, HintMarkerRecordsItsTargetAndCountsRepeats)
{
    Icon::cObjectHintMarker marker;
    marker.AddTarget(6, false);
    EXPECT_EQ(marker.targetId, 6);
    // The first request for an id is not a repeat. Two more for 6 make 2, and changing to 3 starts
    // again from 0.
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
