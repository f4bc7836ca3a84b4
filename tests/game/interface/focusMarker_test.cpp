// The focus marker over a subject object: its keys, its status following the owner while shown,
// the slot it draws, the pulse of its scale, and on demo level 1 shown by pointing at the farm
// site and hidden once no work is left. Through the scenario kit with the interface.
#include "hintTestKit.h"

#include "core/util/gameScreen.h"
#include "game/interface/cFocusMarker.h"
#include "game/objects/buildings/cBuilding.h"
#include "game/rules/cResourceStore.h"

#include <cmath>
#include <numbers>

namespace {

using hinttest::LevelOneHints;

// A subject whose operation status a test sets by its number (the marker's slot).
class StatusSubject : public Map::cSubjectObject {
public:
    // The number is cast without a range check, so a test can hand the marker any slot number,
    // including 4 and 5, for which nothing is drawn.
    Map::OperationStatus GetOperationStatus() override
    {
        return static_cast<Map::OperationStatus>(status);
    }
    int status = 0;
};

class FocusMarker : public LevelOneHints {
protected:
    // Gives null when the owner is not on the map, and also when its "focusMarker" child is absent
    // or of another type, since dynamic_cast turns both into null. Tests assert the result before
    // using it.
    Icon::cFocusMarker* MarkerOf(const char* name)
    {
        Map::cObject* owner = Find(name);
        return owner ? dynamic_cast<Icon::cFocusMarker*>(owner->FindChildByName("focusMarker"))
                     : nullptr;
    }
    // A subject of the set status on the map with a marker of the demo's building table.
    std::pair<StatusSubject*, Icon::cFocusMarker*> AddStatusSubject()
    {
        // The subject goes to the map as a raw pointer and is not deleted here. The pointers
        // returned to the test are only borrowed.
        auto* subject = new StatusSubject();
        subject->id = gObjectFactory->nextId++;
        subject->SetPosition(gPointF{600.0f, 500.0f});
        gMap->AddObject(subject);
        // Cloning a marker of the loaded level brings its four pictures and its scale of 1.6
        // along, while its status starts afresh.
        auto* marker = dynamic_cast<Icon::cFocusMarker*>(
            MarkerOf("FoodGen1")->Clone());
        marker->id = gObjectFactory->nextId++;
        // The parent id is what ties the marker to the subject whose status it follows, so the
        // subject must have its own id before this line.
        marker->parentId = subject->id;
        marker->SetPosition(gPointF{600.0f, 520.0f});
        // Called by hand, because the level finished loading before this marker existed.
        marker->OnLevelLoaded();
        gMap->AddObject(marker);
        return {subject, marker};
    }
};

TEST_F(FocusMarker, KeysOfTheTablesAndACloneStartsWithoutStatus)
{
    // One owner for each combination of size and scale: the building has the large marker at 1.6,
    // the others the small one at 1.0 or 1.2.
    const struct {
        const char* owner;
        bool small;
        float scale;
    } cases[] = {{"FoodGen1", false, 1.6f}, {"Food1", true, 1.0f}, {"RoadCrack1", true, 1.2f},
                 {"GoldBag1", true, 1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.owner);
        Icon::cFocusMarker* marker = MarkerOf(c.owner);
        ASSERT_NE(marker, nullptr);
        EXPECT_TRUE(marker->IsHidden());
        EXPECT_FALSE(marker->HasFlag(Map::OBJECT_CLICKABLE));
        // A click on a hidden marker is not taken, in line with the clickable flag being off.
        EXPECT_FALSE(marker->OnClick(true));
        EXPECT_EQ(marker->small, c.small);
        EXPECT_FLOAT_EQ(marker->scale, c.scale);
        for (int slot = 0; slot < 4; ++slot)
            EXPECT_NE(marker->anims[slot].sprite, nullptr) << slot;
        // The source gets a real status first. Otherwise a clone that copied the status could not
        // be told from one that resets it.
        marker->status = 1;
        // The copy never joins the map, so the unique_ptr owns it and frees it at the end of each
        // round. The cast pointer below only borrows it.
        std::unique_ptr<Map::cObject> copy(marker->Clone());
        auto* clone = dynamic_cast<Icon::cFocusMarker*>(copy.get());
        ASSERT_NE(clone, nullptr);
        EXPECT_EQ(clone->status, Icon::kFocusNoStatus);
        EXPECT_EQ(clone->small, c.small);
        EXPECT_FLOAT_EQ(clone->scale, c.scale);
    }
}

TEST_F(FocusMarker, IsGreenAndAMissingScale)
{
    // "Green" has no scale key and "Plain" has a scale of 0, so the two sections cover both ways
    // to end up with a scale of 1. The key for saving is spelt isSaveble in the file.
    WriteLevelFile(150, "marker.ini",
                   "[Green]\ntype=icon\nsubType=focusMarker\nisGreen=1\nisSaveble=1\n"
                   "[Plain]\ntype=icon\nsubType=focusMarker\nscale=0\n");
    const std::string file = "datatest/maps/150/marker.ini";
    Icon::cFocusMarker green, plain;
    ASSERT_TRUE(green.LoadFromIni(file.c_str(), "Green"));
    ASSERT_TRUE(plain.LoadFromIni(file.c_str(), "Plain"));
    // isGreen=1 gives the marker slot 0 from the start, without an owner being asked. Without the
    // key it stays at kFocusNoStatus.
    EXPECT_EQ(green.status, 0);
    EXPECT_TRUE(green.saveable);
    EXPECT_FLOAT_EQ(green.scale, 1.0f);
    EXPECT_EQ(plain.status, Icon::kFocusNoStatus);
    EXPECT_FLOAT_EQ(plain.scale, 1.0f) << "0 reads as 1";
}

TEST_F(FocusMarker, WhileShownItsStatusFollowsTheOwner)
{
    auto [subject, marker] = AddStatusSubject();
    // The owner has a status ready before the first step, so a hidden marker that asked for it
    // would show 1 here.
    subject->status = 1;
    Step();
    EXPECT_EQ(marker->status, Icon::kFocusNoStatus) << "hidden: not asked";
    marker->SetHidden(false);
    Step();
    EXPECT_EQ(marker->status, 1);
    subject->status = 3;
    Step();
    EXPECT_EQ(marker->status, 3);
    // Hidden before the owner changes from 3 to 0, so the step that follows has a new value to
    // miss.
    marker->SetHidden(true);
    subject->status = 0;
    Step();
    EXPECT_EQ(marker->status, 3) << "kept while hidden";
}

TEST_F(FocusMarker, DrawsTheSlotOfItsStatusAndNothingFromFour)
{
    auto [subject, marker] = AddStatusSubject();
    marker->SetHidden(false);
    // Runs two numbers past the last slot: 0 to 3 each draw one quad, 4 and 5 draw none.
    for (int status = 0; status <= 5; ++status) {
        SCOPED_TRACE(status);
        subject->status = status;
        // The marker takes over the owner's number during a step, not while drawing, so without
        // this the draw would use the status of the previous round.
        Step();
        EXPECT_EQ(DrawIcon(marker).size(), status < 4 ? 1u : 0u);
        // The lines below index anims by status, and only slots 0 to 3 are used as pictures.
        if (status >= 4)
            continue;
        // The slot is emptied and then put back. If the draw comes out empty, the picture came
        // from this slot and not from a neighbour that happens to look alike.
        const Core::cAnimationPlayer kept = marker->anims[status];
        marker->anims[status] = Core::cAnimationPlayer();
        EXPECT_TRUE(DrawIcon(marker).empty()) << "the slot of the status is the one drawn";
        marker->anims[status] = kept;
    }
}

TEST_F(FocusMarker, PulsesItsScaleOverASecond)
{
    auto [subject, marker] = AddStatusSubject();
    // Replaces the 1.6 taken from the farm's marker, so that the expected values start from 1.
    marker->scale = 1.0f;
    marker->SetHidden(false);
    // This step brings in the subject's status 0, so that slot 0 is drawn. The pulse is restarted
    // only afterwards, as the step would already have moved its phase on.
    Step();
    marker->pulse.Restart();
    const int w = marker->anims[0].sprite->GetWidth();
    // The marker's place is in map coordinates. The side offset turns it into the screen
    // coordinates that the captured quads use.
    const gPoint p{static_cast<int>(marker->x) + gameSideOffset(), static_cast<int>(marker->y)};
    for (int t = 0; t <= 1000; t += 250) {
        SCOPED_TRACE(t);
        // Half a sine wave is taken off the scale each second: 1.0 at 0 ms, about 0.929 at 250,
        // 0.9 at 500, about 0.929 at 750. At 1000 the remainder is 0, so the scale is back at 1.0.
        const float expected =
            1.0f - std::sin(std::numbers::pi_v<float> * static_cast<float>(t % 1000) / 1000.0f) *
                       0.1f;
        EXPECT_NEAR(marker->PulsedScale(), expected, 1e-4);
        const std::vector<hinttest::sQuad> quads = DrawIcon(marker);
        ASSERT_EQ(quads.size(), 1u);
        const int size = static_cast<int>(std::lround(w * expected));
        // One pixel of tolerance covers rounding. A picture 100 wide is drawn 90 wide at 500 ms,
        // with its left edge 45 to the left of the marker's point.
        EXPECT_NEAR(quads[0].width, size, 1);
        EXPECT_NEAR(quads[0].left, p.x - size / 2, 1) << "centred on the marker";
        // Time moves on only after the checks, so the first round sees phase 0 and t matches the
        // time since the restart.
        Run(250);
    }
}

TEST_F(FocusMarker, AFarmSiteWithoutAPathShowsTheSlotOfImpossible)
{
    // The crack still cuts the road to the farm site.
    Icon::cFocusMarker* marker = MarkerOf("FoodGen1");
    ASSERT_NE(marker, nullptr);
    // Pointing at the site shows the marker even though the order cannot be carried out. The step
    // below then fetches the status.
    Hover("FoodGen1");
    ASSERT_FALSE(marker->IsHidden());
    Step();
    // The owner is asked directly as well, so a failure tells whether the building or the marker's
    // copy of the status is wrong.
    EXPECT_EQ(Get<Map::cBuilding>("FoodGen1")->GetOperationStatus(),
              Map::OperationStatus::Impossible);
    EXPECT_EQ(marker->status, 3) << "the slot of the impossible order";
    EXPECT_EQ(DrawIcon(marker).size(), 1u);
}

TEST_F(FocusMarker, PointingAtTheFarmSiteShowsItAndTheWorkHidesIt)
{
    Icon::cFocusMarker* marker = MarkerOf("FoodGen1");
    ASSERT_NE(marker, nullptr);
    Map::cBuilding* farm = Get<Map::cBuilding>("FoodGen1");
    // An ASSERT inside a helper only leaves the helper. The wrapper stops this test too if the
    // road could not be opened.
    ASSERT_NO_FATAL_FAILURE(OpenTheRoad());
    // Stocked after the road is repaired and before hovering, so that the farm can be built and
    // its status is 0.
    gResourceStore->amounts[ResourceKind::Ore] = 5;
    gResourceStore->amounts[ResourceKind::Gold] = 5;
    Hover("FoodGen1");
    EXPECT_FALSE(marker->IsHidden());
    Step();
    EXPECT_EQ(marker->status, 0) << "can be built now";
    EXPECT_EQ(DrawIcon(marker).size(), 1u);

    // The build: busy, nothing drawn while it runs.
    ASSERT_TRUE(Click("FoodGen1"));
    ASSERT_TRUE(RunUntil([&] { return farm->state == Map::BuildingState::Building; }, 30000,
                         "the build running"));
    // The building's state has only just changed. One more step lets the marker pick up the busy
    // status 4, which has no picture.
    Step();
    EXPECT_EQ(marker->status, 4);
    EXPECT_TRUE(DrawIcon(marker).empty());
    ASSERT_TRUE(RunUntil([&] { return farm->state == Map::BuildingState::Built; }, 30000,
                         "the farm built"));
    EXPECT_FALSE(marker->IsHidden()) << "its upgrade is left to do";

    // The last upgrade leaves nothing to do: hidden.
    gResourceStore->amounts[ResourceKind::Ore] = 5;
    // Stocked again, so that the upgrade does not depend on what the build left over.
    gResourceStore->amounts[ResourceKind::Gold] = 5;
    // Clicks the upgrade icon itself instead of going through the model as Click does.
    farm->FindChildByName("upgradeLevel")->OnClick(true);
    ASSERT_TRUE(RunUntil([&] { return farm->upgradeLevel == 1; }, 30000, "the farm upgraded"));
    EXPECT_TRUE(marker->IsHidden());
}

} // namespace
