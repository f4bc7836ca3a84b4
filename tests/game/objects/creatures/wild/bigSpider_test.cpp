// The big spider: its crew (one free worker per support point), the reach of every support
// point, the order it cannot pay, GameEvent::DrivenAway at the crew's last arrival, the death pose
// 580 ms later and held, and the pose cycle before.
#include "game/objects/creatures/creatureTestKit.h"

#include "game/model/cOperationsQueue.h"
#include "game/objects/creatures/wild/cBigSpider.h"

namespace {

using Map::cBigSpider;

// The fixture adds to CreatureTest the three poses and the sounds the spider needs; the tests
// build their own spider, since some of them vary its keys.
class BigSpiderTest : public CreatureTest {
protected:
    void SetUp() override
    {
        CreatureTest::SetUp();
        AddAnimations({{"Spider_Idle", 1200}, {"Spider_Act", 800}, {"Spider_Death", 800}});
        work.Write("data/obstacles/sounds.ini",
                   "[CantDoOperation]\nsound0=Refuse\n[BigSpider]\nsound0=SpiderDie\n");
        iniFreeAll();
        for (int type : {GameEvent::ObjectRemoved, GameEvent::PersonArrived})
            registry.Subscribe(type, &recorder);
    }
    // At (400, 300) with three support points below it.
    cBigSpider* Spider(const std::string& keys = "", int id = 30)
    {
        // The caller's keys come after the defaults, and the later of two equal keys holds:
        // supportsAmount=2 turns the crew of three into two. A second spider on the same map needs
        // another id, such as 31.
        return Load<cBigSpider>("Spider1", "bigspider", "bigspider",
                                "x=400\ny=300\nanim0=Spider_Idle\nanim1=Spider_Act\n"
                                "anim2=Spider_Death\nsupportsAmount=3\nsupportX=-40\n"
                                "supportY=30\nsupport1Y=40\nsupport2X=40\nsupport2Y=30\n"
                                "Person_Repair_Time=2000\n" +
                                    keys,
                                id);
    }
    size_t Count(int type) const { return Heard(type).size(); }
};

TEST_F(BigSpiderTest, TheWholeCrewMustBeFreeAndEverySupportPointReachable)
{
    const cBigSpider constructed;
    EXPECT_EQ(constructed.requiredWorkers, 3);
    EXPECT_TRUE(constructed.needsFreeWorkers);
    // The timer is built running with a period of 1 ms, which makes the first 25 ms update bring
    // on the action pose.
    EXPECT_EQ(constructed.poseTimer.period, 1);
    EXPECT_FALSE(constructed.poseTimer.IsStopped());

    cBigSpider* spider = Spider("supportsAmount=2\n");
    EXPECT_EQ(spider->requiredWorkers, 2) << "as many as support points";
    EXPECT_FALSE(spider->IsReachable(true, false)) << "no worker of its kind on the level";
    AddWorker(10, 300, 400);
    // Reachability asks for paths and not for the crew's size, so a single worker makes it true
    // while the click below is still refused.
    EXPECT_TRUE(spider->IsReachable(true, false));
    EXPECT_FALSE(spider->OnClick(true)) << "one free worker of two";
    ASSERT_EQ(Heard(GameEvent::WorkerKindMissing).size(), 1u);
    EXPECT_EQ(spider->refusalCount, 1) << "the refusal feedback";
    EXPECT_EQ(spider->operation.state, Game::OperationState::Idle);

    AddWorker(11, 320, 400);
    // The second worker makes the crew whole, so only the path can refuse this one. Its support
    // point 1 lies at x 400 - 5000 = -4600; CanReach still says yes, but IsReachable wants each
    // support point.
    cBigSpider* cut = Spider("supportsAmount=2\nsupport1X=-5000\n", 31); // off the map
    EXPECT_TRUE(controller.CanReach(cut->id, true, cut->workerKindId, false));
    EXPECT_FALSE(cut->IsReachable(true, false));
    EXPECT_FALSE(cut->OnClick(true));
    ASSERT_EQ(Heard(GameEvent::NoPathFromBarn).size(), 1u);
    EXPECT_EQ(Heard(GameEvent::NoPathFromBarn)[0].objectId, cut->id);
    EXPECT_EQ(cut->operation.state, Game::OperationState::Idle);
}

TEST_F(BigSpiderTest, AQueuedOrderThatCannotReachShowsTheUnreachableSign)
{
    AddWorker(10, 300, 400);
    AddWorker(11, 320, 400);
    cBigSpider* spider = Spider("supportsAmount=2\n");
    Game::cOperationsQueue queue;
    gOperationsQueue = &queue;
    ASSERT_TRUE(spider->OnClick(true));
    queue.Add(spider->id, false, false);
    // The point is moved only after the click was accepted, so the failure comes up when the queue
    // tries the order. The order then stays queued and shows its sign rather than being dropped.
    spider->SetSupportOffset(1, gPoint{-5000, 0}); // off the map
    queue.Update();
    EXPECT_TRUE(spider->unreachable);
    EXPECT_EQ(spider->ChooseSign().sign, &spider->unreachableSign);
    EXPECT_TRUE(queue.IsQueued(spider->id)) << "still waiting";
    gOperationsQueue = nullptr;
}

TEST_F(BigSpiderTest, AnOrderTheStoreCannotPayStartsNothing)
{
    AddWorker(10, 300, 400);
    AddWorker(11, 320, 400);
    AddWorker(12, 340, 400);
    // Three Workers and 1 Food: the crew is complete, so the price of 2 Food is the only thing
    // that can refuse. The store must keep its 1 Food.
    store.amounts = Game::cResources{{3, 1, 0, 0}};
    cBigSpider* spider = Spider("Person_Repair_Time_Food=2\n");
    EXPECT_EQ(spider->TryStartOperation(true), Map::StartAnswer::Refused);
    EXPECT_EQ(spider->operation.state, Game::OperationState::Idle);
    EXPECT_EQ(store.amounts[ResourceKind::Food], 1);

    Game::cResources cost;
    EXPECT_FALSE(spider->GetOperationCost(nullptr, &cost, nullptr));
    EXPECT_EQ(cost[ResourceKind::Worker], 3) << "the crew, until ordered";
    // The full price comes back, 2 Food though 1 is held, and not the shortfall that the big wolf
    // reports.
    EXPECT_EQ(cost[ResourceKind::Food], 2);
    const char* keys[3] = {"x", "x", "x"};
    spider->GetHintKeys(&keys[0], &keys[1], &keys[2]);
    EXPECT_EQ(keys[0], nullptr);
    EXPECT_STREQ(keys[1], "#OBJECT_HINT_SPEND");
    EXPECT_EQ(keys[2], nullptr);
    Spider("", 31)->GetHintKeys(&keys[0], &keys[1], &keys[2]);
    EXPECT_EQ(keys[1], nullptr) << "free";
}

TEST_F(BigSpiderTest, TheCrewsLastArrivalKillsItOnceAndThePoseHolds)
{
    Map::cPerson* crew[3] = {AddWorker(10, 300, 400), AddWorker(11, 400, 420),
                             AddWorker(12, 500, 400)};
    cBigSpider* spider = Spider();
    // The child takes the place of a hint sign: driving the spider off must hide it as well as
    // close the spider. It is handed to the map and not deleted here.
    Map::cObject* child = new Map::cObject();
    child->id = 40;
    child->parentId = spider->id;
    gMap->AddObject(child);

    ASSERT_TRUE(spider->OnClick(true));
    EXPECT_EQ(spider->operation.walkAction, 2);
    EXPECT_EQ(spider->operation.workAction, 9);
    EXPECT_EQ(spider->operation.releaseMode, 2);
    EXPECT_EQ(spider->operation.waitAction, 0);
    for (int i = 0; i < 3; ++i)
        spider->RequestWorkers();
    for (Map::cPerson* person : crew)
        ASSERT_EQ(person->target, spider->id);
    // ResetAction ends the walk, and the spider counts that as an arrival. The event waits for the
    // third one.
    crew[0]->ResetAction();
    crew[1]->ResetAction();
    EXPECT_EQ(Count(GameEvent::DrivenAway), 0u) << "two of three in";
    EXPECT_FALSE(spider->dying);
    // The sounds are cleared before the last arrival, so the single SpiderDie counted later
    // belongs to the death.
    mapPlayedSounds().clear();
    crew[2]->ResetAction();
    ASSERT_EQ(Count(GameEvent::DrivenAway), 1u) << "at the last arrival";
    const Game::cEvent& away = Heard(GameEvent::DrivenAway)[0];
    EXPECT_EQ(away.nameId, spider->nameId);
    EXPECT_EQ(away.typeId, spider->typeId);
    EXPECT_EQ(away.subTypeId, spider->subTypeId);
    EXPECT_EQ(away.x, 400);
    EXPECT_EQ(away.y, 300);
    EXPECT_EQ(away.param0, 1);
    EXPECT_TRUE(spider->closed);
    EXPECT_TRUE(child->IsHidden());

    const int toPose = Play([&] { return spider->currentAnim == Map::SPIDER_SLOT_DEATH; });
    EXPECT_EQ(toPose, 600) << "580 ms, in 25 ms steps";
    EXPECT_EQ(mapSoundCount("SpiderDie"), 1);
    EXPECT_EQ(spider->operation.state, Game::OperationState::Working) << "the work time still runs";
    const Core::cAnimationPlayer& death = spider->anims[Map::SPIDER_SLOT_DEATH];
    EXPECT_FALSE(death.flags & Core::ANIM_LOOP);
    EXPECT_TRUE(death.flags & Core::ANIM_STICK_ON_END);

    Play([&] { return spider->operation.state == Game::OperationState::Idle; });
    // The predicate is never true, so the whole 2000 ms are played, well past the 800 ms pose; a
    // second event or a change of pose would show.
    Play([] { return false; }, 2000);
    EXPECT_EQ(Count(GameEvent::DrivenAway), 1u) << "not again at the work's end";
    EXPECT_EQ(spider->currentAnim, Map::SPIDER_SLOT_DEATH) << "held";
    EXPECT_EQ(gMap->FindById(spider->id), spider) << "the dead spider stays";
    EXPECT_EQ(death.GetTime(), 799) << "its last frame";
}

TEST_F(BigSpiderTest, ItActsOnceAtTheFirstUpdateAndThenEvery15Seconds)
{
    cBigSpider* spider = Spider();
    EXPECT_EQ(spider->currentAnim, Map::SPIDER_SLOT_IDLE);
    // The flag is set by hand first, so that its absence after the update shows that the spider
    // clears it when it starts the action.
    spider->anims[Map::SPIDER_SLOT_ACTION].SetFlag(Core::ANIM_STICK_ON_END, true);
    spider->Update(25);
    EXPECT_EQ(spider->currentAnim, Map::SPIDER_SLOT_ACTION);
    EXPECT_FALSE(spider->anims[Map::SPIDER_SLOT_ACTION].flags & Core::ANIM_STICK_ON_END);
    EXPECT_EQ(spider->poseTimer.period, 800) << "the action's length";
    EXPECT_EQ(Play([&] { return spider->currentAnim == Map::SPIDER_SLOT_IDLE; }), 800);
    EXPECT_EQ(spider->poseTimer.period, 15000);
    // The timer's period alternates between the action's 800 ms and the 15000 ms rest, both whole
    // multiples of the 25 ms step, so the measured times are exact.
    EXPECT_EQ(Play([&] { return spider->currentAnim == Map::SPIDER_SLOT_ACTION; }), 15000);
}

} // namespace
