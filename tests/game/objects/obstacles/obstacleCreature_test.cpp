// Obstacle creatures: waiting hidden until the named bonus is picked up or an event names them,
// the appearance delay, the drive-off with its reward, and the sub-types with their effects.
#include "game/objects/economyTestKit.h"

#include "game/objects/obstacles/cObstacleCreature.h"

namespace {

// Loads creatures at a fixed spot and follows them from hidden or delayed, through visible and
// blocking, to driven off. A waiting creature is called in one of two ways: by a pick-up of the
// bonus named in its keys, or by a WitchCasts event carrying its own name. The two differ in
// timing, as the first runs a delay before anything is drawn and the second starts a fade at once.
// The fixture's recorder collects the posted events, and Drawn and Blocked tell sight and path
// apart, since a creature can block the path before it can be seen.
class ObstacleCreatureTest : public EconomyTest {
protected:
    void SetUp() override
    {
        EconomyTest::SetUp();
        // The tests read these events back through Last and Posted, so the recorder has to be
        // subscribed before a creature is loaded.
        for (int type : {GameEvent::ObjectRemoved, GameEvent::WitchCasts, GameEvent::WolvesAppear})
            registry.Subscribe(type, &recorder);
        work.Write("data/obstacles/sounds.ini",
                   "[CantDoOperation]\nsound0=Refuse\n[wolf]\nsound0=Growl\nsound1=Howl\n"
                   "sound2=Pack\n");
        AddAnimations({{"Wolf_Idle", 1000}, {"Wolf_Act", 600}});
    }
    void TearDown() override
    {
        // The map and its creatures go first, while what the base fixture set up is still in
        // place.
        cMap::Destroy();
        EconomyTest::TearDown();
    }
    // The test's own keys come after the common ones. The position 600, 400 is repeated in Blocked
    // and in the WolvesAppear checks, and the default id 20 in the check of the fade.
    Map::cObstacleCreature* Wolf(const std::string& keys, int id = 20,
                                 const char* subType = "wolf")
    {
        return Load<Map::cObstacleCreature>(
            "Wolf" + std::to_string(id), "bonus", subType,
            "x=600\ny=400\nsupportY=30\nisObstacle=1\nobstacleXS=10\nobstacleYS=10\n"
            "anim0=Wolf_Idle\nanim1=Wolf_Act\nsoundKey=wolf\nPerson_Get_Resource_Time=1000\n" +
                keys,
            id);
    }
    bool Blocked() const
    {
        return gPathFinder->Record(cPathFinder::ColumnOf(600), cPathFinder::RowOf(400), 0)
                   .walkClass &
               PATH_WALK_OBSTACLE;
    }
    // Whether the creature drew anything (its frame goes through the embedded creature).
    bool Drawn(Map::cObstacleCreature* wolf)
    {
        Map::sDrawContext context;
        // No creature here stands at -1, so finding its own x in the embedded creature afterwards
        // proves that Draw got as far as passing the position on.
        wolf->creature.x = -1;
        wolf->Draw(&context);
        return wolf->creature.x == wolf->x;
    }
    void PickUp(const char* name)
    {
        const int32_t nameId = Map::mapNameId(name);
        gamePostEvent(GameEvent::ObjectGathered, [&](Game::cEvent& e) {
            // Id 99 belongs to none of the creatures loaded here, so a reaction can come only from
            // the bonus name.
            e.objectId = 99;
            e.nameId = nameId;
            e.resourceKind = ResourceKind::Gold;
            e.amount = 5;
        });
    }
};

TEST_F(ObstacleCreatureTest, TheNamedBonusCallsAWaitingCreature)
{
    ClearLevel();
    auto* slug = Wolf("startOnEffect=1\nDeletingBonus=Gold1\n", 20, "slug");
    EXPECT_TRUE(slug->IsHidden());
    EXPECT_TRUE(slug->IsWaiting());
    EXPECT_TRUE(Subscribed(GameEvent::ObjectGathered, slug));
    EXPECT_TRUE(Subscribed(GameEvent::WitchCasts, slug));
    EXPECT_FALSE(Drawn(slug));

    PickUp("Gold2");
    EXPECT_TRUE(slug->IsWaiting()) << "another bonus";
    // Cleared just before the matching pick-up, so the final count of WolvesAppear covers the call
    // and the repeated pick-up together.
    recorder.events.clear();
    PickUp("Gold1");
    EXPECT_FALSE(slug->IsWaiting());
    EXPECT_FALSE(slug->IsHidden());
    EXPECT_TRUE(slug->HasFlag(Map::OBJECT_OBSTACLE));
    EXPECT_TRUE(Blocked()) << "the path blocked at once";
    ASSERT_NE(Last(GameEvent::WolvesAppear), nullptr);
    EXPECT_EQ(Last(GameEvent::WolvesAppear)->x, 600);
    EXPECT_EQ(Last(GameEvent::WolvesAppear)->y, 400);
    EXPECT_FALSE(Drawn(slug)) << "invisible while the delay runs";

    mapPlayedSounds().clear();
    // The keys set no period, and a creature called by a bonus still takes 2000 ms; Play returns
    // the time that passed until the effect showed up.
    const int ms = Play([&] { return !Effects("WolvesAppear").empty(); }, 5000);
    EXPECT_EQ(ms, 2000);
    EXPECT_TRUE(Drawn(slug));
    EXPECT_EQ(mapSoundCount("Howl"), 0) << "a called creature keeps quiet";
    // The creature has stopped waiting, so the same bonus must not post a second WolvesAppear.
    PickUp("Gold1");
    EXPECT_EQ(Posted({GameEvent::WolvesAppear}).size(), 1u) << "called once";
}

TEST_F(ObstacleCreatureTest, ANamelessPickUpCallsNoCreature)
{
    ClearLevel();
    // The keys leave DeletingBonus out, so there is no bonus for a pick-up to match and the wait
    // has to go on.
    auto* wolf = Wolf("startOnEffect=1\n");
    PickUp("");
    EXPECT_TRUE(wolf->IsWaiting()) << "an empty DeletingBonus matches nothing";
    EXPECT_TRUE(Posted({GameEvent::WolvesAppear}).empty());
}

TEST_F(ObstacleCreatureTest, AnEventNamingTheCreatureFadesItIn)
{
    ClearLevel();
    auto* wolf = Wolf("startOnEffect=1\n");
    // The same event with another name comes first, to show that the name decides and not the
    // event type alone.
    gamePostEvent(GameEvent::WitchCasts, [](Game::cEvent& e) { e.nameId = Map::mapNameId("Other"); });
    EXPECT_TRUE(wolf->IsWaiting());
    gamePostEvent(GameEvent::WitchCasts, [&](Game::cEvent& e) { e.nameId = wolf->nameId; });
    EXPECT_FALSE(wolf->IsWaiting());
    EXPECT_TRUE(Blocked());
    EXPECT_EQ(Effects("WolvesAppear").size(), 1u) << "at once";
    EXPECT_TRUE(Drawn(wolf));
    // Drawing has begun although the fade starts fully transparent, so Drawn being true does not
    // mean the player can see anything yet.
    EXPECT_EQ(wolf->core.AppearAlpha(), 0);
    Play([] { return false; }, 500);
    // Halfway through the 1000 ms fade the alpha is about 255 / 2; the tolerance of 2 allows for
    // rounding and the length of a tick. When the fade is over the value is -1, not 255.
    EXPECT_NEAR(wolf->core.AppearAlpha(), 128, 2);
    Play([] { return false; }, 500);
    EXPECT_EQ(wolf->core.AppearAlpha(), -1) << "opaque after 1000 ms";
}

// The same period of 5000 ms is given twice. Without isSmoothAppear it is ignored and the creature
// is drawn before any time passes; with it, the creature shows up after 5000 ms and plays sounds 1
// and 2 once each.
TEST_F(ObstacleCreatureTest, TheAppearanceDelayNeedsASmoothAppearance)
{
    struct Case {
        const char* name;
        std::string keys;
        int visibleAfter; // ms
        int howls;
    };
    const Case cases[] = {
        {"without isSmoothAppear", "periodBeforeAppear=5000\n", 0, 0},
        {"with isSmoothAppear", "periodBeforeAppear=5000\nisSmoothAppear=1\n", 5000, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearLevel();
        mapPlayedSounds().clear();
        auto* wolf = Wolf(c.keys);
        // The limit of 8000 ms leaves room beyond the longest delay, so a late appearance gives a
        // wrong time and not a cut-off run.
        const int ms = Play([&] { return Drawn(wolf); }, 8000);
        EXPECT_EQ(ms, c.visibleAfter);
        EXPECT_EQ(mapSoundCount("Howl"), c.howls);
        EXPECT_EQ(mapSoundCount("Pack"), c.howls);
    }
}

TEST_F(ObstacleCreatureTest, AWolfDrivenOffGivesItsRewardAndFades)
{
    ClearLevelAndWorker();
    auto* wolf = Wolf("resource=Food\nresourceValue=20\n");
    gMap->Sort();
    // The path is blocked by hand here, so that the later check can show the finished work opening
    // it again.
    gMap->MarkObstacle(wolf->id, true);
    ASSERT_TRUE(Blocked());
    mapPlayedSounds().clear();
    // Set beforehand so that the order has something to stop; the creature must be back in
    // animation 0 with its phase timer halted.
    wolf->creature.inAction = true;
    OrderAndArrive(wolf, worker);
    gMap->Update(25); // the sound set starts what was ordered
    EXPECT_EQ(mapSoundCount("Growl"), 1) << "sound 0 at the order";
    EXPECT_FALSE(wolf->creature.inAction);
    EXPECT_TRUE(wolf->creature.phaseTimer.IsStopped());
    EXPECT_EQ(wolf->creature.currentAnim, 0);
    // The worker holds the reward as soon as the work is under way, while ObjectGathered is posted
    // only when it ends.
    EXPECT_EQ(worker->GetCargo().kind, ResourceKind::Food);
    EXPECT_EQ(worker->GetCargo().amount, 20);
    RunUntil([&] { return !Posted({GameEvent::ObjectGathered}).empty(); }, 5000);
    const Game::cEvent* taken = Last(GameEvent::ObjectGathered);
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken->amount, 20);
    EXPECT_FALSE(Blocked()) << "the gap opens";
    EXPECT_TRUE(wolf->IsRemovedWhenTaken());
    // The run above stopped at ObjectGathered, so the 500 ms are counted from the moment the
    // reward was taken.
    const int ms = Play([&] { return !PostedAbout(20, {25}).empty(); }, 2000);
    EXPECT_EQ(ms, 500) << "the fade";
}

TEST_F(ObstacleCreatureTest, ThePirateAndTheFireElementalCarryTheirEffects)
{
    struct Case {
        const char* subType;
        bool effect;
    };
    const Case cases[] = {{"pirate", true}, {"fireelem", true}, {"ghost", false}};
    // Raised for each case, so the three creatures get ids 21 to 23 and separate names.
    int id = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.subType);
        ClearLevel();
        auto* creature = Wolf("", ++id, c.subType);
        EXPECT_EQ(creature->effects[0] != nullptr, c.effect);
    }
}

} // namespace
