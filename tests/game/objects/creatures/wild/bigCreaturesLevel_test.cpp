// Test level 113 played through: three Workers drive the big spider off (GameEvent::DrivenAway at
// the crew's arrival, the death pose 580 ms later, the gap's blocker fading away) and one takes the
// gold beyond the opened gap; the big wolf is fed through its stages (dropping back from hunger in
// stages 1 and 3), runs its closing sequence and is caught; the tasks complete and
// GameEvent::AllTasksCompleted ends the level.
#include "game/scenario/levelScenario.h"

#include "game/model/cAchievements.h"
#include "game/objects/creatures/wild/cBigSpider.h"
#include "game/objects/creatures/wild/cBigWolf.h"
#include "game/objects/creatures/creatureShared.h"
#include "game/rules/cResourceStore.h"
#include "game/rules/gameEvents.h"

namespace {

using Map::BigWolfStage;

// Each test gets level 113 loaded and playing afresh. The helpers drive simulated play, and both
// pointers are looked up in the level by SetUp and not deleted here.
class BigCreaturesLevel : public LevelScenario {
protected:
    void SetUp() override
    {
        LevelScenario::SetUp();
        // The achievements are loaded before the level, as WolfFedProgress reads them through
        // gAchievements; TearDown releases them after the base class has finished, the reverse of
        // this order.
        gameLoadAchievements();
        UseFixtureLevel(113);
        ASSERT_TRUE(LoadLevel(113));
        ASSERT_TRUE(StartPlay());
        spider = Get<Map::cBigSpider>("Spider1");
        wolf = Get<Map::cBigWolf>("Wolf1");
        // A fatal failure here keeps the test body from running, so the tests use both pointers
        // without a null check.
        ASSERT_NE(spider, nullptr);
        ASSERT_NE(wolf, nullptr);
    }
    void TearDown() override
    {
        LevelScenario::TearDown();
        gameReleaseAchievements();
    }
    static int WolfFedProgress()
    {
        return gAchievements->entries.At(73u).progress; // counts the wolf's feedings
    }
    // Every Worker free (the crew or the feeder back from work).
    // Clicks the wolf (once every Worker is free) and waits for the feeding to end.
    void FeedWolf(const char* what)
    {
        ASSERT_TRUE(RunUntil([this] { return AllFree(); }, 30000, "the Workers free"));
        ASSERT_TRUE(Click("Wolf1")) << what;
        // The wait is for Finished, the moment the work is done, and one more step then follows,
        // so the callers see the wolf a step after the feeding took effect.
        ASSERT_TRUE(
            RunUntil([this] { return wolf->operation.state == Game::OperationState::Finished; },
                     30000, what));
        Step();
    }
    // The spider driven off: every Worker free, then the order.
    void DriveSpiderOff()
    {
        ASSERT_TRUE(RunUntil([this] { return AllFree(); }, 30000, "the Workers free"));
        ASSERT_TRUE(Click("Spider1"));
        // This returns at the crew's arrival, while the work is still running, so a caller can
        // measure the death pose and the fading blocker from that event.
        ASSERT_TRUE(RunUntil([this] { return Heard("Spider1", GameEvent::DrivenAway); }, 30000,
                             "the crew at the spider"));
    }

    Map::cBigSpider* spider = nullptr;
    Map::cBigWolf* wolf = nullptr;
};

TEST_F(BigCreaturesLevel, TheCrewDrivesTheSpiderOffAndTheGapOpens)
{
    EXPECT_EQ(spider->requiredWorkers, 3);
    EXPECT_EQ(Amount(ResourceKind::Food), 60);
    EXPECT_FALSE(Click("Gold1"));
    EXPECT_TRUE(Heard("Gold1", GameEvent::NoPathFromBarn)) << "Block1 closes the gap";
    ASSERT_NE(spider->FindHintChild(), nullptr);

    DriveSpiderOff();
    const int away = First("Spider1", GameEvent::DrivenAway).ms;
    EXPECT_EQ(First("Spider1", GameEvent::DrivenAway).event.param0, 1);
    EXPECT_EQ(Amount(ResourceKind::Food), 57) << "the order's cost";
    EXPECT_TRUE(spider->closed);
    EXPECT_TRUE(spider->FindHintChild()->IsHidden());
    ASSERT_TRUE(RunUntil([this] { return spider->currentAnim == Map::SPIDER_SLOT_DEATH; }, 2000,
                         "the death pose"));
    // The pose is set at the first step at or after 580 ms: 23 steps make 575, 24 make 600.
    EXPECT_EQ(Now() - away, 600) << "580 ms, in 25 ms steps";
    EXPECT_EQ(spider->operation.state, Game::OperationState::Working) << "the work time still runs";

    ASSERT_TRUE(RunUntil([] { return Gone("Block1"); }, 3000, "Block1 gone"));
    // The fade is measured from the arrival and not from the death pose. It lasts a second, with
    // two steps of 25 ms allowed on top.
    const int faded = First("Block1", GameEvent::ObjectRemoved).ms - away;
    EXPECT_GE(faded, 1000);
    EXPECT_LE(faded, 1050);
    EXPECT_FALSE(Blocked(510 + 171, 390)) << "the gap open";

    ASSERT_TRUE(RunUntil([this] { return spider->operation.state == Game::OperationState::Idle; },
                         5000, "work over"));
    Run(1000);
    EXPECT_EQ(PostedAbout("Spider1", GameEvent::DrivenAway).size(), 1u) << "once";
    EXPECT_FALSE(Gone("Spider1")) << "the dead spider stays";
    EXPECT_EQ(spider->currentAnim, Map::SPIDER_SLOT_DEATH);
    EXPECT_EQ(spider->anims[Map::SPIDER_SLOT_DEATH].GetTime(),
              creatureSlotLength(*spider, Map::SPIDER_SLOT_DEATH) - 1)
        << "held on its last frame";
    EXPECT_FALSE(Click("Spider1"));

    ASSERT_TRUE(RunUntil([this] { return AllFree(); }, 30000, "the crew free"));
    ASSERT_TRUE(Click("Gold1"));
    ASSERT_TRUE(RunUntil([] { return Amount(ResourceKind::Gold) == 10; }, 40000,
                         "Gold1's Gold at the barn"));
}

TEST_F(BigCreaturesLevel, TheWolfIsFedThroughItsStagesCaughtAndTheLevelWon)
{
    // Inside this test the name Step means this struct and hides the fixture's Step(). Its
    // feedKind values are plain numbers: 2 is Repair, 4 Upgrade, 5 Upgrade2 and 1 GetResource.
    struct Step {
        const char* what;
        BigWolfStage stage;
        int feedKind;
        int events; // 250, 252 and 254 heard so far
    };
    // The event count is a running total, so a drop back from hunger must leave it as it was: 1
    // after the first feeding and still 1 when hungry again.
    auto expect = [this](const Step& s) {
        SCOPED_TRACE(s.what);
        EXPECT_EQ(wolf->stage, s.stage);
        EXPECT_EQ(wolf->feedKind, s.feedKind);
        EXPECT_EQ(static_cast<int>(Posted(GameEvent::BigWolfFed).size() +
                                   Posted(GameEvent::BigWolfStep).size() +
                                   Posted(GameEvent::WolfCaught).size()),
                  s.events);
    };
    const int progress = WolfFedProgress();
    expect({"hungry", BigWolfStage::Hungry, 2, 0});
    EXPECT_EQ(wolf->currentAnim, Map::WOLF_SLOT_HUNGRY);

    FeedWolf("the first feeding");
    expect({"fed once", BigWolfStage::Fed, 4, 1});
    EXPECT_EQ(wolf->currentAnim, Map::WOLF_SLOT_FED_REACT);
    EXPECT_EQ(wolf->hungerTimer.period, 8000);
    ASSERT_TRUE(RunUntil([this] { return wolf->currentAnim == Map::WOLF_SLOT_FED_IDLE; }, 2000,
                         "the reaction over"));
    EXPECT_EQ(wolf->stage, BigWolfStage::Fed);
    ASSERT_TRUE(DrawFrame());

    // Hunger takes 8000 ms from the feeding, part of it already spent on the reaction, so a limit
    // of 10000 ms is enough.
    ASSERT_TRUE(
        RunUntil([this] { return wolf->stage == BigWolfStage::Hungry; }, 10000, "hungry again"));
    expect({"dropped back", BigWolfStage::Hungry, 2, 1});
    EXPECT_TRUE(wolf->hungerTimer.IsStopped());

    FeedWolf("fed again");
    expect({"fed once more", BigWolfStage::Fed, 4, 2});
    // This order must be given before 8000 ms of hunger have passed, or the wolf would drop to
    // Hungry again and the feeding would only bring it back to Fed.
    FeedWolf("the second feeding");
    expect({"fed twice", BigWolfStage::FedTwice, 5, 3});
    EXPECT_EQ(wolf->hungerTimer.period, 6000);
    EXPECT_EQ(wolf->currentAnim, Map::WOLF_SLOT_FED2_REACT);
    ASSERT_TRUE(RunUntil([this] { return wolf->stage == BigWolfStage::HungryAgain; }, 8000,
                         "hungry after two"));
    expect({"dropped back to 2", BigWolfStage::HungryAgain, 4, 3});
    EXPECT_TRUE(wolf->hungerTimer.IsStopped());
    EXPECT_EQ(wolf->currentAnim, Map::WOLF_SLOT_FED_IDLE);
    FeedWolf("fed twice again");
    expect({"fed twice once more", BigWolfStage::FedTwice, 5, 4});

    FeedWolf("the third feeding");
    // This one feeding posts both BigWolfFed and BigWolfStep, so the total goes from 4 to 6.
    expect({"the closing sequence", BigWolfStage::Stagger, 5, 6});
    EXPECT_TRUE(Heard("Wolf1", GameEvent::BigWolfStep));
    EXPECT_TRUE(wolf->closed);
    EXPECT_TRUE(wolf->FindHintChild()->IsHidden());
    EXPECT_FALSE(Click("Wolf1")) << "no orders in the closing sequence";
    const int closing = Now();
    ASSERT_TRUE(RunUntil([this] { return wolf->stage == BigWolfStage::Waiting; }, 10000,
                         "the sequence played"));
    const int played = creatureSlotLength(*wolf, 10) + creatureSlotLength(*wolf, 11) +
                       creatureSlotLength(*wolf, 12);
    // The start is taken after FeedWolf's extra step, so up to 25 ms of the sequence may have
    // passed already. The upper slack of 75 ms is a step for each of the three poses.
    EXPECT_GE(Now() - closing, played - 25);
    EXPECT_LE(Now() - closing, played + 75);
    expect({"waiting", BigWolfStage::Waiting, 1, 6});
    EXPECT_FALSE(wolf->closed);
    EXPECT_EQ(wolf->GetSupportOffset(0).x, wolf->GetSupportOffset(1).x);

    const int food = Amount(ResourceKind::Food);
    FeedWolf("the catch");
    EXPECT_EQ(Amount(ResourceKind::Food), food - 1);
    expect({"caught", BigWolfStage::Waiting, 1, 7});
    // Of the 7 events heard, 5 are BigWolfFed: two that led to Fed, two that led to FedTwice and
    // the third feeding.
    EXPECT_EQ(WolfFedProgress() - progress, 5) << "one step for each event 250";
    EXPECT_EQ(wolf->currentAnim, Map::WOLF_SLOT_CAUGHT);
    ASSERT_TRUE(DrawFrame());

    // Half a second is played so that a completion posted too early would show; the level ends
    // only once the spider is driven off too.
    Run(500);
    EXPECT_TRUE(Posted(GameEvent::AllTasksCompleted).empty()) << "the spider is left";
    DriveSpiderOff();
    ASSERT_TRUE(RunUntil([this] { return !Posted(GameEvent::AllTasksCompleted).empty(); }, 5000,
                         "every task done"));
}

} // namespace
