// Totems: keys, the idle staging on the game stream, the blast 580 ms after the worker's
// arrival with its events and effects, the dormant totem raised by a witch's cast, and the
// linked wells that keep a totem from being ordered.
#include "game/objects/obstacleTestKit.h"

#include "core/fx/cSimplePyro.h"
#include "core/util/dbgLog.h"
#include "game/objects/bonuses/cTotem.h"

namespace {

using Map::cTotem;

// Shared ground for the totem tests. A totem stands in state 0, falls to state 2 when a worker's
// blast strikes it and can be raised from there by a witch's cast; the tests check the animation
// slot, the events and the effects at each change.
class TotemTest : public ObstacleTest {
protected:
    void SetUp() override
    {
        ObstacleTest::SetUp();
        work.Write("data/obstacles/sounds.ini",
                   "[CantDoOperation]\nsound0=Refuse\n[Totem]\nsound0=TotemHit\n");
        iniFreeAll();
        // Three different lengths, so a measured time tells which slot was playing: 1200 for the
        // idle action, 800 for the fall and for the rising, which is the fall reversed.
        AddAnimations({{"TotemIdle", 1000}, {"TotemFall", 800}, {"TotemShake", 1200}});
    }
    // A totem at (400, 300) with a fog area, its three slots and the extra keys.
    cTotem* Totem(const std::string& keys = "", const char* subType = "totem", int id = 20)
    {
        return Load<cTotem>("Totem" + std::to_string(id), "totem", subType,
                            "x=400\ny=300\nlayer=10\nboundXS=30\nboundYS=40\nsupportY=40\n"
                            "isFogArea=1\nfogAreaRadius=300\nfogAreaRadius2=200\n"
                            "anim0=TotemIdle\nanim1=TotemFall\nanim2=TotemShake\n"
                            "effectName=TotemDark\nPerson_Repair_Time=3000\n" +
                                keys,
                            id);
    }
};

TEST_F(TotemTest, KeysAndTheFirstIdlePeriod)
{
    ClearLevelAndWorker("Worker", 400, 360);
    // Has to come before the load, which draws the first idle period: 10000 * 16384 / 32767 rounds
    // to 5000.
    NextGameDrawIs(16384);
    dbgLogOpen("log.txt");
    dbgLogEnable();
    cTotem* totem = Totem("effectName2=TotemDark2\nflipX=1\nwells=0\nAnimFrameShift=3\n");
    // Closed before it is read, so the file holds the lines written during the load.
    dbgLogClose();
    const std::string log = work.Read("log.txt");
    EXPECT_NE(log.find("[Random - getPeriod ]"), std::string::npos) << "the idle draw is logged";
    EXPECT_EQ(log.find("[cTotem]"), std::string::npos) << "no warning with wells 0";
    EXPECT_EQ(totem->idleTimer.period, 10000 + 5000) << "10000 + round(10000 r / 32767)";
    EXPECT_STREQ(totem->effectName.c_str(), "TotemDark");
    EXPECT_STREQ(totem->effectName2.c_str(), "TotemDark2");
    EXPECT_TRUE(totem->isFlipX);
    EXPECT_EQ(totem->animFrameShift, 3);
    EXPECT_EQ(totem->totemState, 0);
    EXPECT_EQ(totem->currentAnim, 0);
    ASSERT_NE(totem->effects[0], nullptr);
    ASSERT_NE(totem->effects[1], nullptr);
    EXPECT_STREQ(totem->effects[1]->GetName(), "TotemDark2");
    EXPECT_EQ(totem->effects[0]->GetState(), FxManager::PyroState::Playing);
    EXPECT_STREQ(totem->soundSet.Entry(0).name.c_str(), "TotemHit");
    EXPECT_TRUE(Subscribed(GameEvent::WitchCasts, totem));
    EXPECT_EQ(totem->GetOperationStatus(), Map::OperationStatus::Ready);

    // The same keys without effectName2 and flipX, to show that the values above came from the
    // keys and not from defaults.
    cTotem* plain = Totem("", "totem", 21);
    EXPECT_EQ(plain->effects[1], nullptr) << "no second effect without its name";
    EXPECT_FALSE(plain->isFlipX);

    // Registered before the load, which falls back on this name because the totem below gives no
    // sprite for any slot.
    AddAnimations({{"Totem_green", 900}});
    cTotem* green = Load<cTotem>("Green", "totem", "totem", "x=10\ny=10\n", 22);
    EXPECT_EQ(green->anims[2].id, Core::gAnimationManager.Get("Totem_green")->id)
        << "slot 2 without a sprite";
}

TEST_F(TotemTest, TheIdleActionAlternatesWithTheIdlePose)
{
    for (const char* subType : {"totem", "polip"}) {
        SCOPED_TRACE(subType);
        ClearLevel();
        cTotem* totem = Totem("", subType);
        // Puts the timer one step before its end, so a single update starts the idle action and no
        // test has to wait 10 to 20 seconds.
        totem->idleTimer.value = totem->idleTimer.period - 25;
        gMap->Update(25);
        EXPECT_EQ(totem->currentAnim, 2);
        // One timer serves both phases: it gets the length of the action now and a new drawn
        // period when the pose returns.
        EXPECT_EQ(totem->idleTimer.period, 1200) << "the idle action's length";
        EXPECT_EQ(Effects("Bubbles").size(), std::strcmp(subType, "polip") == 0 ? 1u : 0u);
        if (!Effects("Bubbles").empty()) {
            EXPECT_EQ(Effects("Bubbles")[0]->layer, 12);
        }
        const int ms = Play([&] { return totem->currentAnim == 0; });
        EXPECT_EQ(ms, 1200);
        // The top of the range, 10000 + 10000, as no draw was fixed in this test.
        EXPECT_EQ(totem->idleTimer.period, 20000);
    }
}

TEST_F(TotemTest, TheBlastFollowsTheArrivalBy580Ms)
{
    struct Case {
        const char* subType;
        const char* effect2;
        const char* explosion; // null: none
    };
    // The explosion depends on two things: the sub type picks which one, and without a second
    // effect name there is none, as the last case shows.
    const Case cases[] = {
        {"totem", "effectName2=Smoke\n", "TotemExplosion"},
        {"polip", "effectName2=Smoke\n", "TotemExplosionWB"},
        {"watertotem", "effectName2=Smoke\n", "TotemExplosionWB"},
        {"totem", "", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.subType) + " " + c.effect2);
        ClearLevelAndWorker("Worker", 400, 360);
        recorder.events.clear();
        mapPlayedSounds().clear();
        cTotem* totem = Totem(c.effect2, c.subType);
        OrderAndArrive(totem, worker);
        EXPECT_EQ(totem->operation.walkAction, 2);
        EXPECT_EQ(totem->operation.workAction, 9);
        EXPECT_EQ(totem->operation.releaseMode, 2);
        EXPECT_EQ(totem->soundSet.Entry(0).actionTimer.period, 3000) << "sound 0 for the work";
        // Counts from the arrival and runs beside the 3000 ms of work, so the blast comes long
        // before the work ends.
        EXPECT_EQ(totem->blastTimer.period, 580);
        const int ms = Play([&] { return totem->totemState == 2; });
        EXPECT_EQ(ms, 600) << "the first 25 ms step at or past 580 ms";
        EXPECT_EQ(totem->operation.state, Game::OperationState::Working) << "the work goes on";
        EXPECT_TRUE(totem->closed);
        EXPECT_EQ(totem->currentAnim, 1);
        // The fall runs forward once and then holds; the reverse flag belongs to the rising.
        EXPECT_FALSE(totem->anims[1].flags & Core::ANIM_REVERSE);
        EXPECT_FALSE(totem->anims[1].flags & Core::ANIM_LOOP);
        EXPECT_TRUE(totem->anims[1].flags & Core::ANIM_STICK_ON_END);
        EXPECT_EQ(Posted({GameEvent::ObjectCompleted, GameEvent::TotemBlownUp}),
                  (std::vector<int>{27, 39}));
        const Game::cEvent* done = Last(GameEvent::ObjectCompleted);
        // The event names the totem by name id and sub type, with -1 where its object id would be.
        EXPECT_EQ(done->objectId, -1);
        EXPECT_EQ(done->nameId, totem->nameId);
        EXPECT_EQ(done->subTypeId, totem->subTypeId);
        EXPECT_EQ(done->param0, 1);
        EXPECT_EQ(Last(GameEvent::TotemBlownUp)->x, 400);
        EXPECT_EQ(Last(GameEvent::TotemBlownUp)->objectId, -1);
        const Game::cEvent* fog = Last(GameEvent::FogAreaOpens);
        ASSERT_NE(fog, nullptr) << "the fog area opens";
        EXPECT_FALSE(totem->HasFlag(Map::OBJECT_FOG_AREA));
        ASSERT_EQ(Effects("SunShine").size(), 1u);
        // Layers are counted from the totem's own 10: 10 + 42 here and 10 + 2 for the explosion.
        EXPECT_EQ(Effects("SunShine")[0]->layer, 52);
        EXPECT_EQ(Effects("SunShine")[0]->lifetime, -1);
        if (c.explosion) {
            ASSERT_EQ(Effects(c.explosion).size(), 1u);
            EXPECT_EQ(Effects(c.explosion)[0]->layer, 12);
        }
        // The sum of both kinds also rules out that the other explosion was made in addition.
        EXPECT_EQ(Effects("TotemExplosion").size() + Effects("TotemExplosionWB").size(),
                  c.explosion ? 1u : 0u);
        EXPECT_TRUE(totem->effects[0]->IsStopped(false));
        // The collapse plays once and keeps its last frame.
        Play([&] { return false; }, 1000);
        EXPECT_EQ(totem->currentAnim, 1);
        EXPECT_TRUE(totem->anims[1].timer.IsStopped());
        // The last frame of an 800 ms animation is at 799, as the time stays below the length.
        EXPECT_EQ(totem->anims[1].GetTime(), 799);
        Play([&] { return totem->operation.state == Game::OperationState::Idle; });
        // The recorder was not cleared after the blast, so an unchanged list proves that the end
        // of the work posts no second completion.
        EXPECT_EQ(Posted({GameEvent::ObjectCompleted, GameEvent::TotemBlownUp}),
                  (std::vector<int>{27, 39}))
            << "nothing more at the work's end";
    }
}

TEST_F(TotemTest, ADormantTotemRisesOnTheWitchsCast)
{
    ClearLevelAndWorker("Worker", 400, 360);
    cTotem* totem = Totem("state=2\n");
    EXPECT_EQ(totem->totemState, 2);
    EXPECT_TRUE(totem->anims[1].flags & Core::ANIM_STICK_ON_END);
    EXPECT_FALSE(totem->OnClick(true)) << "dormant";
    EXPECT_EQ(totem->operation.state, Game::OperationState::Idle);

    // A cast meant for another name must leave the totem down and post no event 36.
    gamePostEvent(GameEvent::WitchCasts, [&](Game::cEvent& e) { e.nameId = totem->nameId + 1; });
    EXPECT_EQ(totem->totemState, 2) << "another name";
    EXPECT_TRUE(All(36).empty());

    // Taken away by hand, so that finding it set afterwards shows the cast put it back.
    totem->SetFlag(Map::OBJECT_FOG_AREA, false);
    gamePostEvent(GameEvent::WitchCasts, [&](Game::cEvent& e) { e.nameId = totem->nameId; });
    EXPECT_EQ(totem->totemState, 0);
    EXPECT_EQ(totem->currentAnim, 1);
    // There is no animation for rising: slot 1 is played backwards, and slot 0 follows when it is
    // through.
    EXPECT_TRUE(totem->anims[1].flags & Core::ANIM_REVERSE);
    EXPECT_TRUE(totem->HasFlag(Map::OBJECT_FOG_AREA));
    const std::vector<Game::cEvent> darkens = All(36);
    ASSERT_EQ(darkens.size(), 1u);
    EXPECT_EQ(darkens[0].objectId, totem->id);
    EXPECT_EQ(darkens[0].x, 400);
    EXPECT_EQ(darkens[0].y, 300);
    const int params[5] = {darkens[0].param0, darkens[0].param1, darkens[0].param2,
                           darkens[0].param3, darkens[0].param4};
    EXPECT_EQ(std::vector<int>(params, params + 5), (std::vector<int>{1000, 1000, 2000, 50, 1}));

    const int ms = Play([&] { return totem->currentAnim == 0; });
    EXPECT_EQ(ms, 800) << "slot 0 once the reversed rising ends";
    // A raised totem can be ordered and blown up like any other. The list holds one pair of
    // events, so the rising itself posted neither of them.
    OrderAndArrive(totem, worker);
    Play([&] { return totem->totemState == 2; });
    EXPECT_EQ(Posted({GameEvent::ObjectCompleted, GameEvent::TotemBlownUp}),
              (std::vector<int>{27, 39}));
}

TEST_F(TotemTest, LinkedWellsKeepATotemFromBeingOrdered)
{
    ClearLevelAndWorker("Worker", 400, 360);
    // The warning is written during the load, so the log is open only around it.
    dbgLogOpen("log.txt");
    dbgLogEnable();
    cTotem* totem = Totem("wells=1\n");
    dbgLogClose();
    const std::string log = work.Read("log.txt");
    EXPECT_NE(log.find("[cTotem] Totem20: wells=1"), std::string::npos)
        << "a warning names the totem that can never be blown up: " << log;
    EXPECT_FALSE(totem->IsOperationAllowed());
    EXPECT_EQ(totem->GetOperationStatus(), Map::OperationStatus::Impossible);
    EXPECT_FALSE(totem->OnClick(true));
    EXPECT_EQ(totem->operation.state, Game::OperationState::Idle);
    // A running timer of the no sign shows that the click was answered with a refusal and not
    // simply ignored.
    EXPECT_FALSE(totem->noSign.timer.IsStopped()) << "refused with the no sign";
    // Brings the linked count up to the one well asked for; the status is worked out anew on each
    // call, so the totem is ready without a reload.
    totem->linkedWells = 1;
    EXPECT_EQ(totem->GetOperationStatus(), Map::OperationStatus::Ready);
    EXPECT_TRUE(totem->OnClick(true));
}

} // namespace
