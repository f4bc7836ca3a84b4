// Seids, stones and stone men: the seid's node animations and activation, the stone's removal
// with its fading, spring and fog, the stone man struck awake while the work goes on.
#include "game/objects/obstacleTestKit.h"

#include "core/anim/N_Animation.h"
#include "core/fx/cSimplePyro.h"
#include "game/objects/bonuses/cSeid.h"
#include "game/objects/obstacles/cStoneAndSpring.h"
#include "game/objects/obstacles/cStoneMan.h"
#include "tools/demodata/anm2Writer.h"

namespace {

using Map::cSeid;
using Map::cStoneAndSpring;
using Map::cStoneMan;

// Shared ground for three kinds of object that workers handle in place. Each test loads one from
// key text, brings the worker to it with OrderAndArrive and then counts the milliseconds that Play
// needs to reach a state, so the times are measured from the start of the work.
class SeidStoneTest : public ObstacleTest {
protected:
    void SetUp() override
    {
        ObstacleTest::SetUp();
        // The seid takes its sound from the [Totem] section, which is why "SeidHum" stands there.
        // The [evilstone] section leaves out sound1 on purpose of numbering: sound2 keeps its own
        // slot.
        work.Write("data/obstacles/sounds.ini",
                   "[CantDoOperation]\nsound0=Refuse\n[Totem]\nsound0=SeidHum\n"
                   "[evilstone]\nsound0=Dig\nsound2=Splash\n[StoneMan]\nsound0=Hit\n"
                   "sound1=Yawn\n");
        iniFreeAll();
        // The lengths matter to the tests: the 700 ms of "ManWake" are expected again as the
        // period of the stone man's wake timer.
        AddAnimations({{"Spring", 1000}, {"Stone", 1000}, {"ManWake", 700}, {"ManAwake", 1000}});
        // Three node animations of 0.5, 1.5 and 2 s, each with a "Hover" part.
        const float lengths[3] = {0.5f, 1.5f, 2.0f};
        // Real files are written, since the seid loads its animations by name from a directory.
        // The names seid0 to seid2 must agree with the keys in Seid().
        for (int i = 0; i < 3; ++i) {
            sAnm2Node root;
            root.name = "Seid" + std::to_string(i);
            sAnm2Key start;
            sAnm2Key end;
            // The time of the last key gives the animation its length, in seconds.
            end.time = lengths[i];
            end.value = 10.0f;
            root.keys[0] = {start, end};
            sAnm2Node hover;
            // The child has no keys of its own; it is there to be found by name and shown or
            // hidden.
            hover.name = "Hover";
            root.children.push_back(hover);
            work.Write("data/seid/seid" + std::to_string(i) + ".anm2", anm2EncodeNode(root));
        }
    }
    // The extra keys come after the common ones, so a test adds only what it needs, such as
    // "state=2".
    cSeid* Seid(const std::string& keys = "", int id = 20)
    {
        return Load<cSeid>("Seid" + std::to_string(id), "seid", "seid",
                           "x=400\ny=300\nboundXS=30\nboundYS=30\nsupportY=40\n"
                           "animationDirectory=data/seid/\nnewAnim0=seid0.anm2\n"
                           "newAnim1=seid1.anm2\nnewAnim2=seid2.anm2\n"
                           "Person_Repair_Time=2000\n" +
                               keys,
                           id);
    }
    // The type stays "evilstone" for every stone and only the sub type varies, so the differences
    // between the two kinds come from the sub type alone.
    cStoneAndSpring* Stone(const char* subType = "evilstone", const std::string& keys = "",
                           int id = 30)
    {
        return Load<cStoneAndSpring>("Stone" + std::to_string(id), "evilstone", subType,
                                     "x=400\ny=300\nlayer=10\nboundXS=30\nboundYS=30\n"
                                     "supportY=40\nisObstacle=1\nobstacleXS=20\n"
                                     "obstacleYS=20\nisFogArea=1\nfogAreaRadius=100\n"
                                     "anim0=Spring\nanim1=Stone\neffname=Spring\n"
                                     "personVisibleState=10\nPerson_Repair_Time=2100\n" +
                                         keys,
                                     id);
    }
    // Reads the obstacle bit of the grid cell under the point, not the object's flag, so the two
    // can be checked against each other.
    bool Blocked(int x, int y) const
    {
        return (gPathFinder->Record(cPathFinder::ColumnOf(x), cPathFinder::RowOf(y), 0).walkClass &
                PATH_WALK_OBSTACLE) != 0;
    }
};

TEST_F(SeidStoneTest, ASeidShowsTheNodeAnimationOfItsState)
{
    struct Case {
        int state;
        bool orderable;
    };
    // State 1 is left to the activation test because it passes by itself; 0 and 2 are the states
    // in which a seid rests.
    for (const Case& c : {Case{0, true}, Case{2, false}}) {
        SCOPED_TRACE(c.state);
        ClearLevelAndWorker("Worker", 400, 360);
        cSeid* seid = Seid("state=" + std::to_string(c.state) + "\n");
        EXPECT_EQ(seid->seidState, c.state);
        EXPECT_EQ(seid->currentAnim, c.state);
        for (int i = 0; i < 3; ++i) {
            ASSERT_NE(seid->nodeAnims[i], nullptr);
            EXPECT_TRUE(seid->nodeAnims[i]->m_loop);
        }
        // The state serves directly as the index of the animation.
        EXPECT_EQ(seid->CurrentNodeAnimation(), seid->nodeAnims[c.state]);
        EXPECT_NE(seid->nodeAnims[0]->FindNode("Hover"), nullptr);
        EXPECT_STREQ(seid->effects[0]->GetName(), "SeidActivation");
        EXPECT_STREQ(seid->soundSet.Entry(0).name.c_str(), "SeidHum");
        EXPECT_TRUE(Subscribed(GameEvent::WitchCasts, seid));
        // The return value and the operation must agree: a seid in state 0 takes the order, one in
        // state 2 refuses it and stays idle.
        EXPECT_EQ(seid->OnClick(true), c.orderable);
        EXPECT_EQ(seid->operation.state != Game::OperationState::Idle, c.orderable);
        // The animation loops.
        Play([&] { return false; }, 3000);
        EXPECT_EQ(seid->currentAnim, c.state);
        // 3000 ms is longer than both animations, 0.5 s and 2 s, so a play time still below the
        // length shows that it wrapped round.
        EXPECT_LT(seid->playTime, seid->nodeAnims[c.state]->CalcDuration() + 0.001f);
    }

    // The "Hover" part shows only while the seid is highlighted.
    cSeid* lit = Seid("", 41);
    N_Animation* hover = lit->CurrentNodeAnimation()->FindNode("Hover");
    Map::sDrawContext context;
    // The visibility is written while drawing, so each change of the highlight needs another Draw
    // before it can be seen in the node.
    lit->Draw(&context);
    EXPECT_EQ(hover->m_visible, 0);
    lit->SetHighlight(true);
    lit->Draw(&context);
    EXPECT_EQ(hover->m_visible, 1);
    lit->SetHighlight(false);
    lit->Draw(&context);
    EXPECT_EQ(hover->m_visible, 0);

    // Only slot 1 has a key, so the gap at slot 0 must not shift the animation that follows it.
    cSeid* bare = Load<cSeid>("Bare", "seid", "seid", "x=1\ny=1\nnewAnim1=seid1.anm2\n", 40);
    EXPECT_EQ(bare->nodeAnims[0], nullptr) << "an empty key leaves that animation out";
    EXPECT_NE(bare->nodeAnims[1], nullptr);
    // A slot out of range is ignored and the current animation stays.
    bare->SetAnimation(5, false);
    EXPECT_EQ(bare->currentAnim, 0) << "slots 0 to 2 only";
}

TEST_F(SeidStoneTest, WorkersActivateASeid)
{
    ClearLevelAndWorker("Worker", 400, 360);
    cSeid* seid = Seid();
    // The cast carries the seid's own name, so it is not the name that keeps the seid unchanged. A
    // dormant totem does rise on such an event.
    gamePostEvent(GameEvent::WitchCasts, [&](Game::cEvent& e) { e.nameId = seid->nameId; });
    EXPECT_EQ(seid->seidState, 0) << "a witch's cast changes nothing";
    OrderAndArrive(seid, worker);
    EXPECT_EQ(seid->operation.workAction, 9);
    EXPECT_EQ(seid->soundSet.Entry(0).actionTimer.period, 2000);
    recorder.events.clear();
    // The wait covers the whole work, 2000 ms, unlike the stone man, who is struck awake before
    // his work ends.
    const int ms = Play([&] { return seid->seidState == 1; });
    EXPECT_EQ(ms, 2000);
    EXPECT_TRUE(seid->closed);
    EXPECT_EQ(seid->currentAnim, 1);
    EXPECT_EQ(Posted({GameEvent::ObjectCompleted, GameEvent::SeidActivated}),
              (std::vector<int>{27, 40}));
    // The completion carries -1 instead of the seid's id, with 1 in param0; the stone's completion
    // carries its own id.
    EXPECT_EQ(Last(GameEvent::ObjectCompleted)->objectId, -1);
    EXPECT_EQ(Last(GameEvent::ObjectCompleted)->param0, 1);
    EXPECT_EQ(Last(GameEvent::SeidActivated)->x, 400);
    EXPECT_EQ(mapSoundCount("Seid"), 1);
    // The activation plays once (1.5 s), then the active animation loops.
    const int activation = Play([&] { return seid->seidState == 2; });
    // A range and not one value, because the play time is summed in float seconds and sixty steps
    // of 0.025 may end just short of 1.5.
    EXPECT_GE(activation, 1500) << "the first step past 1.5 s";
    EXPECT_LE(activation, 1525);
    EXPECT_EQ(seid->currentAnim, 2);
    // Two and a half rounds of the 2 s animation: the active state must last, without falling back
    // or going on.
    Play([&] { return false; }, 5000);
    EXPECT_EQ(seid->seidState, 2);
    EXPECT_EQ(seid->currentAnim, 2);
}

TEST_F(SeidStoneTest, AStoneFadesOverItsRemovalAndFreesTheSpring)
{
    struct Case {
        const char* subType;
        int fogDelay;
        int dustLayer;
        int level;
    };
    // The dust lies one layer above the stone, 10 + 1 = 11, except on level 33, where it is
    // expected at 91.
    const Case cases[] = {
        {"evilstone", 2300, 11, 1},
        {"stone", 1, 11, 1},
        {"evilstone", 2300, 91, 33},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.subType) + " on level " + std::to_string(c.level));
        ClearLevelAndWorker("Worker", 400, 360);
        recorder.events.clear();
        mapPlayedSounds().clear();
        // Set before the stone is loaded and ordered, as the layer of the dust depends on the
        // level.
        cProfile::Instance()->SetCurrentLevel(c.level, false);
        cStoneAndSpring* stone = Stone(c.subType, "isBroken=0\n");
        gMap->Sort(); // the obstacle rectangle marked as at the level's end
        EXPECT_TRUE(Blocked(400, 300));
        EXPECT_EQ(stone->blocking, 1) << "blocking from the level load, whatever isBroken says";
        EXPECT_EQ(stone->fogDelay, c.fogDelay);
        EXPECT_FALSE(stone->closed);
        EXPECT_TRUE(stone->IsOperable());
        EXPECT_STREQ(stone->effects[0]->GetName(), "Spring");
        const bool evil = std::strcmp(c.subType, "evilstone") == 0;
        // Only the evil stone has a second effect. It is asserted because the pointer is used
        // further down in the same case.
        ASSERT_EQ(stone->effects[1] != nullptr, evil);
        if (evil) {
            EXPECT_EQ(stone->effects[1]->GetState(), FxManager::PyroState::Playing);
        }

        OrderAndArrive(stone, worker);
        EXPECT_EQ(stone->operation.workAction, 9) << "the subject's work action";
        const Game::cEvent* started = Last(GameEvent::TimedWorkStarted);
        ASSERT_NE(started, nullptr);
        EXPECT_EQ(started->objectId, stone->id);
        EXPECT_EQ(started->objectId2, stone->id);
        EXPECT_EQ(started->typeId, stone->subTypeId);
        EXPECT_EQ(started->param0, 2100);
        if (evil) {
            // The second effect ends when the work begins, not when the stone is gone.
            EXPECT_TRUE(stone->effects[1]->IsStopped(false));
        }
        const std::vector<Map::cEffect*> dust = Effects("RepairDust_small");
        ASSERT_EQ(dust.size(), 1u);
        EXPECT_EQ(dust[0]->layer, c.dustLayer);
        EXPECT_EQ(dust[0]->lifetime, 2100);
        EXPECT_EQ(stone->dustTimer.period, 300);
        // The fade takes one step per dust period: 2100 / 300 = 7 steps, and 255 / 7 is cut to 36.
        EXPECT_EQ(stone->alphaStep, 36);
        EXPECT_EQ(stone->soundSet.Entry(0).actionTimer.period, evil ? 2100 : 0);

        std::vector<int> alphas;
        // Fog events are counted from here, so only a new one ends the wait below.
        const size_t fogsBefore = All(35).size();
        int ms = 0;
        int clearedAt = -1;
        int fogAt = -1;
        // One run gathers three things: each new alpha value, the time the stone stops blocking
        // and the time the fog opens. It ends with the fog, which comes last or in the same
        // update.
        Play([&] {
            if (alphas.empty() || alphas.back() != stone->stoneAlpha)
                alphas.push_back(stone->stoneAlpha);
            if (clearedAt < 0 && !stone->blocking)
                clearedAt = ms;
            if (fogAt < 0 && All(35).size() > fogsBefore)
                fogAt = ms;
            ms += 25;
            return fogAt >= 0;
        });
        // Six steps lead from 255 to 39. At 2100 ms the end of the work comes before the seventh
        // and sets the alpha back to 255.
        EXPECT_EQ(alphas, (std::vector<int>{255, 219, 183, 147, 111, 75, 39, 255}))
            << "36 less every 300 ms; the work ends before the seventh step";
        EXPECT_EQ(clearedAt, 2100);
        // The timer already counts the 25 ms of the update that starts it: 2300 - 25 = 2275. A
        // delay of 1 is over within that same update, hence 0.
        EXPECT_EQ(fogAt - clearedAt, c.fogDelay == 1 ? 0 : 2275)
            << "the fog timer runs from the update that clears the stone";
        EXPECT_FALSE(stone->HasFlag(Map::OBJECT_FOG_AREA));
        EXPECT_EQ(stone->blocking, 0);
        EXPECT_EQ(stone->stoneAlpha, 255);
        EXPECT_TRUE(stone->closed);
        EXPECT_FALSE(stone->IsOperable());
        EXPECT_FALSE(stone->HasFlag(Map::OBJECT_CLICKABLE));
        EXPECT_FALSE(stone->HasFlag(Map::OBJECT_OBSTACLE));
        EXPECT_FALSE(Blocked(400, 300));
        ASSERT_NE(Last(GameEvent::ObjectCompleted), nullptr);
        EXPECT_EQ(Last(GameEvent::ObjectCompleted)->objectId, stone->id);
        EXPECT_EQ(mapSoundCount("Splash"), evil ? 1 : 0);
        // The three results are optional: null pointers are accepted, and the answer is still true
        // for a stone that is gone.
        EXPECT_TRUE(stone->GetOperationCost(nullptr, nullptr, nullptr));
        EXPECT_FALSE(stone->OnMouseOver(gPoint{400, 300}));
    }
    // The current level belongs to the shared profile, so level 33 must not stay behind for later
    // tests.
    cProfile::Instance()->SetCurrentLevel(1, false);
}

TEST_F(SeidStoneTest, AStoneRefusesWithoutAStoreOrWithoutTheCost)
{
    ClearLevelAndWorker("Worker", 400, 360);
    cStoneAndSpring* stone = Stone("evilstone", "Person_Repair_Time_Gold=5\n");
    // Refused because the store does not hold the 5 gold yet.
    EXPECT_EQ(stone->TryStartOperation(true), Map::StartAnswer::Refused);
    // Exactly the price, which is enough. With the cost covered, the next refusal can only come
    // from the missing store.
    store.amounts = Game::cResources{{0, 0, 0, 5}};
    gResourceStore = nullptr;
    EXPECT_EQ(stone->TryStartOperation(true), Map::StartAnswer::Refused) << "no store";
    gResourceStore = &store;
    EXPECT_EQ(stone->TryStartOperation(true), Map::StartAnswer::Started);
    EXPECT_EQ(stone->operation.state, Game::OperationState::Started);
    // Forced by hand, so the hint of a stone under work can be read without walking the worker
    // there.
    stone->operation.state = Game::OperationState::Working;
    EXPECT_STREQ(stone->GetBlockedHint(), "#OBJECT_HINT_REPAIR");
}

TEST_F(SeidStoneTest, TheStoneLeavesTheDrawOffsetAsItCame)
{
    cStoneAndSpring* stone = Stone();
    Map::sDrawContext context;
    context.x = 3;
    context.y = 7;
    // The context is passed by pointer and shared by the objects of a frame, so a shift made while
    // drawing has to be undone. It is drawn twice, with the stone and after it is cleared, to
    // cover both ways through Draw.
    stone->Draw(&context);
    stone->blocking = 0;
    stone->Draw(&context);
    EXPECT_EQ(context.x, 3);
    EXPECT_EQ(context.y, 7) << "the map's shake stays for the objects drawn after it";
}

TEST_F(SeidStoneTest, AStoneManWakes580MsAfterTheArrival)
{
    ClearLevelAndWorker("Worker", 400, 360);
    cStoneMan* man = Load<cStoneMan>("StoneMan1", "stoneman", "stoneman",
                                     "x=400\ny=300\nboundXS=30\nboundYS=30\nsupportY=40\n"
                                     "anim0=ManWake\nanim1=ManAwake\nflipX=1\n"
                                     "Person_Repair_Time=3000\n",
                                     20);
    EXPECT_TRUE(man->isFlipX);
    EXPECT_STREQ(man->soundSet.Entry(1).name.c_str(), "Yawn");
    // A value other than 0 shows that the timer stands still; at 0 a timer that was reset could
    // not be told from a frozen one.
    man->anims[0].timer.value = 100;
    Play([&] { return false; }, 500);
    EXPECT_EQ(man->anims[0].timer.value, 100) << "frozen until awake";

    OrderAndArrive(man, worker);
    EXPECT_EQ(man->operation.workAction, 9);
    EXPECT_EQ(man->soundSet.Entry(0).actionTimer.period, 3000);
    recorder.events.clear();
    const int ms = Play([&] { return man->awake; });
    // 580 ms is no multiple of the step: 23 steps give 575, so the strike falls on the 24th, at
    // 600.
    EXPECT_EQ(ms, 600);
    EXPECT_EQ(man->operation.state, Game::OperationState::Working) << "the work goes on";
    EXPECT_TRUE(man->closed);
    EXPECT_EQ(Posted({GameEvent::ObjectCompleted}), (std::vector<int>{27}));
    EXPECT_EQ(Last(GameEvent::ObjectCompleted)->objectId, -1);
    EXPECT_EQ(Last(GameEvent::ObjectCompleted)->param0, 1);
    EXPECT_EQ(man->currentAnim, 0);
    // The period is the length of "ManWake", after which slot 1 takes over.
    EXPECT_EQ(man->wakeTimer.period, 700);
    const int woke = Play([&] { return man->currentAnim == 1; });
    // 700 less the 25 ms counted in the update of the strike.
    EXPECT_EQ(woke, 675) << "the wake timer runs from the update of the strike";
    EXPECT_FALSE(man->OnClick(true)) << "awake: no more orders";
}

} // namespace
