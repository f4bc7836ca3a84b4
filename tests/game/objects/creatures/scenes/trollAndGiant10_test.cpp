// The troll (its idle cycle, the order that scares it, the fright and GameEvent::TrollFed once) and
// the giant of level 10 (the walk in by the slot's delta, the strike with GameEvent::GiantHitBridge
// at frame 19, the wait, the walk out and his removal, and the shakes only while he walks).
#include "game/objects/creatures/creatureTestKit.h"

#include "core/fx/cSimplePyro.h"
#include "game/objects/creatures/scenes/cGiant_10lvl.h"
#include "game/objects/creatures/scenes/cTroll.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/gameEvents.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Map::cGiant_10lvl;
using Map::cTroll;

class TrollAndGiant10Test : public CreatureTest {
protected:
    void SetUp() override
    {
        CreatureTest::SetUp();
        AddAnimations({{"Troll_Idle", 1000},
                       {"Troll_Gesture", 800},
                       {"Troll_Fright", 900},
                       {"Troll_Gone", 1000},
                       {"Giant10_Strike", 2000},
                       {"Giant10_Stop", 800},
                       {"Giant10_Walk", 800}});
        work.Write("data/obstacles/sounds.ini", "[CantDoOperation]\nsound0=Refuse\n"
                                                "[troll]\nsound0=TrollScared\n");
        iniFreeAll();
        for (int type :
             {GameEvent::ShowQuestDialog, GameEvent::TrollFed, GameEvent::GiantHitBridge})
            registry.Subscribe(type, &recorder);
    }
    cTroll* Troll()
    {
        return Load<cTroll>("Troll1", "troll", "troll",
                            "x=600\ny=300\nlayer=10\nisObstacle=1\nobstacleXS=30\nobstacleYS=30\n"
                            "supportY=60\nanim0=Troll_Idle\nanim1=Troll_Gesture\n"
                            "anim2=Troll_Fright\nanim3=Troll_Gone\nPerson_Repair_Time=1000\n"
                            "Person_Repair_Time_Food=1\n",
                            20);
    }
    // With the walking-in slot's delta; slot 0 a strike of 20 frames over 2000 ms.
    cGiant_10lvl* Giant(int deltaX, int deltaY = 0)
    {
        cGiant_10lvl* giant = Load<cGiant_10lvl>(
            "Giant10", "giant_10lvl", "giant_10lvl",
            "x=600\ny=300\nlayer=10\nanim0=Giant10_Strike\nanim1=Giant10_Stop\n"
            "anim2=Giant10_Walk\nanim3=Giant10_Walk\nanimDelta2x=" +
                std::to_string(deltaX) + "\nanimDelta2y=" + std::to_string(deltaY) + "\n",
            30);
        giant->anims[Map::GIANT10_SLOT_STRIKE].SetFrames(20);
        return giant;
    }
    size_t Count(int type) const { return Heard(type).size(); }
};

// ---- Troll ----------------------------------------------------------------------------------------

TEST_F(TrollAndGiant10Test, TheTrollIdlesIsScaredAndPosts105Once)
{
    worker = AddWorker(10, 100, 340, true);
    cTroll* troll = Troll();
    gMap->Sort();
    ASSERT_NE(troll->effects[0], nullptr) << "TrollSmoke, made by the load";
    EXPECT_FALSE(troll->effects[0]->IsStopped(false));
    EXPECT_TRUE(troll->IsOperable());
    EXPECT_TRUE(troll->WantsWorkerFromHome());
    const int32_t idleMs = troll->phaseTimer.period;
    EXPECT_GE(idleMs, 6000);
    EXPECT_LE(idleMs, 10000);
    EXPECT_EQ(idleMs % 1000, 0);
    EXPECT_EQ(Play([&] { return troll->phase == Map::TROLL_GESTURE; }, 11000), idleMs);
    EXPECT_EQ(troll->currentAnim, 1);
    EXPECT_EQ(Play([&] { return troll->phase == Map::TROLL_IDLE; }), 800);

    store.amounts = Game::cResources{{0, 0, 0, 0}};
    EXPECT_FALSE(troll->OnClick(true)) << "unpaid";
    EXPECT_EQ(troll->operation.state, Game::OperationState::Idle);

    store.amounts = Game::cResources{{0, 5, 0, 0}};
    mapPlayedSounds().clear();
    OrderAndArrive(troll, worker);
    EXPECT_EQ(troll->operation.walkAction, 3);
    EXPECT_EQ(troll->operation.workAction, 16);
    EXPECT_EQ(troll->operation.releaseMode, 1);
    EXPECT_FALSE(troll->operation.deliver);
    EXPECT_TRUE(troll->closed);
    EXPECT_FALSE(troll->HasFlag(Map::OBJECT_OBSTACLE));
    EXPECT_EQ(troll->currentAnim, 2);
    EXPECT_EQ(troll->phase, Map::TROLL_FRIGHTENED);
    EXPECT_TRUE(troll->effects[0]->IsStopped(false));
    EXPECT_EQ(Play([&] { return troll->phase == Map::TROLL_GONE; }), 900);
    EXPECT_EQ(mapSoundCount("TrollScared"), 1);
    EXPECT_EQ(troll->currentAnim, 3);

    EXPECT_EQ(Count(GameEvent::TrollFed), 0u) << "not before the work ends";
    Play([&] { return Count(GameEvent::TrollFed) > 0; });
    EXPECT_EQ(troll->operation.state, Game::OperationState::Finished)
        << "posted in the update the record finished";
    Play([] { return false; }, 2000);
    ASSERT_EQ(Count(GameEvent::TrollFed), 1u);
    const Game::cEvent fed = Heard(GameEvent::TrollFed)[0];
    EXPECT_EQ(fed.objectId, troll->id);
    EXPECT_EQ(fed.nameId, 0);
    EXPECT_EQ(fed.typeId, Map::mapNameId("troll"));
    EXPECT_EQ(fed.subTypeId, Map::mapNameId("troll"));
    EXPECT_EQ(fed.x, 600);
    EXPECT_EQ(fed.y, 300);
}

// ---- Giant of level 10 ------------------------------------------------------------------------------

TEST_F(TrollAndGiant10Test, TheGiantWalksInStrikesWaitsAndWalksOut)
{
    mapPlayedSounds().clear();
    cGiant_10lvl* giant = Giant(440, 22);
    EXPECT_FALSE(giant->HasFlag(Map::OBJECT_CLICKABLE));
    EXPECT_EQ(mapSoundCount("GiantArrive"), 1);
    EXPECT_EQ(giant->state, Map::GIANT10_WALKING_IN);
    EXPECT_EQ(giant->currentAnim, Map::GIANT10_SLOT_WALK_IN);
    EXPECT_FLOAT_EQ(giant->walkStep.x, 2.0f);
    EXPECT_FLOAT_EQ(giant->walkStep.y, 0.1f);

    // The walk moves the slot's delta, not the giant.
    Play([] { return false; }, 25 * 110);
    EXPECT_EQ(giant->animDeltas[Map::GIANT10_SLOT_WALK_IN].x, 220);
    EXPECT_EQ(giant->animDeltas[Map::GIANT10_SLOT_WALK_IN].y, 11);
    EXPECT_FLOAT_EQ(giant->x, 600.0f);
    EXPECT_EQ(Play([&] { return giant->state == Map::GIANT10_STOPPING; }), 25 * 110);
    EXPECT_EQ(giant->currentAnim, Map::GIANT10_SLOT_STOP);
    EXPECT_TRUE(giant->shakeTimer.IsStopped());

    // The strike: dialog 101, 50 ms later the hit sound, 159 at frame 19 (1900 ms).
    EXPECT_EQ(Play([&] { return giant->state == Map::GIANT10_STRIKING; }), 800);
    EXPECT_EQ(giant->currentAnim, Map::GIANT10_SLOT_STRIKE);
    ASSERT_EQ(Count(GameEvent::ShowQuestDialog), 1u);
    EXPECT_EQ(Heard(GameEvent::ShowQuestDialog)[0].param0, 101);
    EXPECT_EQ(giant->strikeTimer.period, 1900);
    EXPECT_EQ(Play([] { return mapSoundCount("GiantHitBridge") == 1; }), 50);
    EXPECT_EQ(Play([&] { return Count(GameEvent::GiantHitBridge) == 1; }), 1850);
    EXPECT_EQ(Heard(GameEvent::GiantHitBridge)[0].objectId, -1) << "no ids";
    EXPECT_EQ(giant->state, Map::GIANT10_STRUCK);

    // 3000 ms standing still: the animation holds.
    Play([&] { return giant->state == Map::GIANT10_WAITING; });
    const int32_t held = giant->CurrentPlayer().timer.value;
    EXPECT_EQ(Play([&] { return giant->state == Map::GIANT10_WALKING_OUT; }), 3000);
    EXPECT_EQ(giant->anims[Map::GIANT10_SLOT_STRIKE].timer.value, held);
    EXPECT_EQ(giant->currentAnim, Map::GIANT10_SLOT_WALK_OUT);

    // Out until the offset reaches 400 (the offset stopped at 0 after the walk in).
    const int ms = Play([&] { return gMap->FindById(30) == nullptr; }, 20000);
    EXPECT_EQ(ms, 25 * 200) << "200 steps of 2 pixels";
    EXPECT_EQ(Count(GameEvent::GiantHitBridge), 1u);
}

TEST_F(TrollAndGiant10Test, TheScreenShakesOnlyWhileTheGiantWalks)
{
    cGiant_10lvl* giant = Giant(440);
    std::vector<int> shakes; // the ms of each shake start
    int ms = 0;
    while (gMap->FindById(30) && ms < 30000) {
        gMap->Update(25);
        gMap->UpdateAnimations(25);
        ms += 25;
        // A weak shake just started: its full amplitude at the start of its first swing.
        if (gMap->shakeAmplitude == 3 && gMap->shakeTimer.value == 0)
            shakes.push_back(ms);
    }
    EXPECT_EQ(giant->state, Map::GIANT10_OFF);
    // Walk in (to 5500 ms): 300 ms after the load, then every 400 ms (half the walk's length);
    // none while he stops, strikes and waits (to 11300 ms); the walk out's timer starts in the
    // update that begins it and runs in that update too: 275 ms later, then every 400 ms.
    ASSERT_GE(shakes.size(), 2u);
    EXPECT_EQ(shakes[0], 300);
    EXPECT_EQ(shakes[1], 700);
    for (int at : shakes)
        EXPECT_TRUE(at <= 5500 || at > 11300) << at;
    const auto out = std::find_if(shakes.begin(), shakes.end(), [](int at) { return at > 11300; });
    ASSERT_NE(out, shakes.end());
    EXPECT_EQ(*out, 11575);
    ASSERT_NE(out + 1, shakes.end());
    EXPECT_EQ(*(out + 1), 11975);
}

// Without a walk-in delta to the right he stops at once, and his walk out, which cannot
// advance, ends on its first update: he is removed.
TEST_F(TrollAndGiant10Test, AGiantWithoutAWalkInDeltaStopsAtOnceAndLeavesOnHisWayOut)
{
    for (int delta : {0, -100}) {
        SCOPED_TRACE(delta);
        ClearLevel();
        cGiant_10lvl* giant = Giant(delta);
        Play([] { return false; }, 25);
        EXPECT_EQ(giant->state, Map::GIANT10_STOPPING);
        EXPECT_EQ(giant->currentAnim, Map::GIANT10_SLOT_STOP);
        Play([&] { return giant->state == Map::GIANT10_WALKING_OUT; }, 20000);
        ASSERT_EQ(giant->state, Map::GIANT10_WALKING_OUT);
        EXPECT_EQ(Play([] { return gMap->FindById(30) == nullptr; }, 20000), 25);
    }
}

} // namespace
