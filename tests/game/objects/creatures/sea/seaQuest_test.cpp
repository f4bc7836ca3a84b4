// The sea's quest objects: the mermaid jail's stages and idle cycle, the mermaid of level 8,
// the whale held by its nets (freed once, healed, gone unseen) and the nets themselves, and what
// the four share (the order, the flip, saving).
#include "game/objects/creatures/creatureTestKit.h"

#include "engine/config/iniApi.h"
#include "game/objects/creatures/sea/cMermaidJail.h"
#include "game/objects/creatures/sea/cMermaidSea.h"
#include "game/objects/creatures/sea/cWhale.h"
#include "game/objects/creatures/sea/cWhaleGrid.h"

namespace {

using Map::cMermaidJail;
using Map::cMermaidSea;
using Map::cWhale;
using Map::cWhaleGrid;

class SeaQuestTest : public CreatureTest {
protected:
    void SetUp() override
    {
        CreatureTest::SetUp();
        // The lengths in slot order are 1000, 800, 600, 700, 1000 and 900 ms. Most of the waits
        // and timer periods expected below come from them.
        AddAnimations({{"Sea_Idle", 1000},
                       {"Sea_Open", 800},
                       {"Sea_Swim", 600},
                       {"Sea_Surface", 700},
                       {"Sea_Free", 1000},
                       {"Sea_Act", 900}});
        // Entry 0 of a type's section is the sound its work plays, so JailWork and NetWork can be
        // counted by name.
        work.Write("data/obstacles/sounds.ini", "[CantDoOperation]\nsound0=Refuse\n"
                                                "[mermaidjail]\nsound0=JailWork\n"
                                                "[whalegrid]\nsound0=NetWork\n");
        iniFreeAll();
        for (int type : {GameEvent::ShowQuestDialog, GameEvent::SeaMermaidFreed,
                         GameEvent::JailedMermaidFreed, GameEvent::WhaleGridRemoved,
                         GameEvent::WhaleWentAway, GameEvent::WhaleStep, GameEvent::WhaleRepaired})
            registry.Subscribe(type, &recorder);
    }
    static std::string Slots()
    {
        return "anim0=Sea_Idle\nanim1=Sea_Open\nanim2=Sea_Swim\nanim3=Sea_Surface\n"
               "anim4=Sea_Free\nanim5=Sea_Act\nPerson_Repair_Time=4000\n";
    }
    // At (400, 300); support point 1 ten pixels above.
    cMermaidJail* Jail(const std::string& keys = "", int id = 30)
    {
        // Support point 1 lies at 300 - 10 = 290, the height the mermaid rises to. The caller's
        // keys go last, after the shared ones.
        return Load<cMermaidJail>("Jail1", "mermaidjail", "mermaidjail",
                                  "x=400\ny=300\nsupportsAmount=2\nsupport1Y=-10\n" + Slots() +
                                      keys,
                                  id);
    }
    cWhale* Whale() { return Load<cWhale>("Whale1", "whale", "whale", "x=600\ny=300\n" + Slots(), 40); }
    cWhaleGrid* Net(int n)
    {
        // Nets 1 to 3 stand at x 580, 600 and 620 with ids 41 to 43, next to the whale's 40.
        // Slots() already gives a repair time of 4000; the later line repeats the key with 1000
        // for the nets.
        return Load<cWhaleGrid>("Net" + std::to_string(n), "whalegrid", "whalegrid",
                                "x=" + std::to_string(560 + 20 * n) + "\ny=320\n" + Slots() +
                                    "Person_Repair_Time=1000\n",
                                40 + n);
    }
    size_t Count(int type) const { return Heard(type).size(); }
    // The player's order and the arrival of whichever of the persons was sent.
    void OrderAndArriveAny(Map::cSubjectObject* subject, std::initializer_list<Map::cPerson*> crew)
    {
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(subject->OnClick(true));
        subject->RequestWorkers();
        // The test does not know which person the request picks, so it looks for the one who has
        // this subject as target and is not Free, and ends that person's walk.
        for (Map::cPerson* person : crew)
            if (person->target == subject->id && person->state != Map::PersonState::Free)
                person->ResetAction();
        ASSERT_EQ(subject->operation.state, Game::OperationState::Arrived);
    }
};

// Takes one jail through its stages in order: opening, swimming up, surfacing, free. Each wait
// starts where the one before ended, so an added or removed Play shifts the times that follow.
TEST_F(SeaQuestTest, TheJailOpensAfterTheArrivalAndTheMermaidRisesToFreedom)
{
    Map::cPerson* crew = AddWorker(10, 500, 400);
    cMermaidJail* jail = Jail("flipX=1\n");
    EXPECT_TRUE(jail->isFlipX);
    EXPECT_EQ(jail->targetY, 290);
    OrderAndArrive(jail, crew);
    EXPECT_EQ(jail->operation.walkAction, 2);
    EXPECT_EQ(jail->operation.workAction, 9);
    EXPECT_EQ(jail->operation.releaseMode, 2);
    // Arrival alone does not close the jail; it closes when it opens, 580 ms into the work.
    EXPECT_FALSE(jail->closed);
    Play([] { return false; }, 25);
    EXPECT_EQ(mapSoundCount("JailWork"), 1) << "sound entry 0 at the arrival";

    // With the 25 ms already played this makes 600, the first whole step at or past 580 ms.
    EXPECT_EQ(Play([&] { return jail->stage == Map::JAIL_OPENING; }), 575) << "580 ms";
    EXPECT_TRUE(jail->closed);
    EXPECT_EQ(jail->currentAnim, 1);
    const Core::cAnimationPlayer& opening = jail->anims[1];
    EXPECT_FALSE(opening.flags & Core::ANIM_LOOP);
    // The opening plays once and holds its last frame, so the jail does not jump back to its
    // closed picture.
    EXPECT_TRUE(opening.flags & Core::ANIM_STICK_ON_END);
    EXPECT_TRUE(opening.flags & Core::ANIM_FLIP_X) << "mirrored by flipX";
    EXPECT_FALSE(opening.flags & Core::ANIM_REVERSE);
    ASSERT_EQ(Count(GameEvent::ObjectCompleted), 1u);
    EXPECT_EQ(Heard(GameEvent::ObjectCompleted)[0].nameId, jail->nameId);
    EXPECT_EQ(Heard(GameEvent::ObjectCompleted)[0].param0, 1);
    // The repair takes 4000 ms, so the order is still being worked on long after the jail has
    // opened and reported completion.
    EXPECT_EQ(jail->operation.state, Game::OperationState::Working) << "the work runs on";

    // Slot 1's 800 ms count from the step that opened the jail.
    EXPECT_EQ(Play([&] { return jail->stage == Map::JAIL_SWIMMING_UP; }), 775);
    EXPECT_EQ(jail->currentAnim, 2);
    EXPECT_EQ(mapSoundCount("MermaidFree"), 1);
    Play([] { return false; }, 25);
    EXPECT_EQ(jail->y, 299.0f) << "one pixel a step";
    // One step took her from 300 to 299; the other nine pixels to 290 take nine steps of 25 ms,
    // 225 in all.
    EXPECT_EQ(Play([&] { return jail->stage == Map::JAIL_SURFACING; }), 225);
    EXPECT_EQ(jail->y, 290.0f) << "at support point 1";
    EXPECT_EQ(jail->currentAnim, 3);
    EXPECT_EQ(Count(GameEvent::JailedMermaidFreed), 0u);

    EXPECT_EQ(Play([&] { return jail->stage == Map::JAIL_FREE; }), 700) << "slot 3's length";
    EXPECT_EQ(jail->currentAnim, 4);
    ASSERT_EQ(Count(GameEvent::JailedMermaidFreed), 1u);
    EXPECT_EQ(Heard(GameEvent::JailedMermaidFreed)[0].nameId, jail->nameId);
    EXPECT_EQ(Heard(GameEvent::JailedMermaidFreed)[0].typeId, jail->typeId);
    // The event carries the place she has risen to, not the 300 the jail was loaded with.
    EXPECT_EQ(Heard(GameEvent::JailedMermaidFreed)[0].y, 290);
    EXPECT_EQ(Heard(GameEvent::JailedMermaidFreed)[0].param0, 1);
    EXPECT_FALSE(jail->OnClick(true)) << "closed";
}

TEST_F(SeaQuestTest, AClosedJailIdlesWithSlotFiveOnceBetweenLongPauses)
{
    cMermaidJail* jail = Jail();
    EXPECT_EQ(jail->currentAnim, 0);
    // The pause is random, so the test reads the drawn value and works out the wait from it.
    const int pause = jail->idleTimer.period;
    EXPECT_GE(pause, 10000);
    EXPECT_LE(pause, 20000);
    // The pause is rounded up to whole steps of 25 ms: a pause of 10010 gives 10034 / 25 = 401
    // steps, or 10025 ms. The limit of 30000 lies above the longest pause.
    EXPECT_EQ(Play([&] { return jail->currentAnim == 5; }, 30000), (pause + 24) / 25 * 25);
    EXPECT_EQ(jail->idleTimer.period, 900) << "slot 5's length";
    EXPECT_EQ(Play([&] { return jail->currentAnim == 0; }), 900);
    // The same timer measures both the pause and slot 5's length, so a new pause must be set when
    // slot 0 returns.
    EXPECT_GE(jail->idleTimer.period, 10000);
    EXPECT_LE(jail->idleTimer.period, 20000);
}

TEST_F(SeaQuestTest, TheSeaMermaidIsFreedAndThenCallsTheQuestDialog)
{
    Map::cPerson* crew = AddWorker(10, 500, 400);
    cMermaidSea* mermaid = Load<cMermaidSea>("Mermaid8", "mermaidsea", "mermaidsea",
                                             "x=400\ny=300\n" + Slots(), 31);
    EXPECT_EQ(mermaid->currentAnim, 0);
    OrderAndArrive(mermaid, crew);
    // The same 580 ms as the jail's, seen here as 600 because no step was played before this wait.
    EXPECT_EQ(Play([&] { return mermaid->stage == Map::SEA_MERMAID_FREED; }), 600);
    EXPECT_TRUE(mermaid->closed);
    EXPECT_EQ(mermaid->currentAnim, 1);
    // Both events belong to the step that frees her, once each; the quest dialog is still to come.
    EXPECT_EQ(Posted({GameEvent::ObjectCompleted, GameEvent::SeaMermaidFreed}),
              (std::vector<int>{27, 227}));
    EXPECT_EQ(Heard(GameEvent::SeaMermaidFreed)[0].x, 400);
    EXPECT_EQ(mapSoundCount("Mermaid8Free"), 1);
    EXPECT_EQ(Count(GameEvent::ShowQuestDialog), 0u);

    // The dialog is called when slot 1 has ended and slot 2 begins, so the player sees her freed
    // first.
    EXPECT_EQ(Play([&] { return mermaid->currentAnim == 2; }), 775) << "slot 1 from the freeing step";
    ASSERT_EQ(Count(GameEvent::ShowQuestDialog), 1u);
    EXPECT_EQ(Heard(GameEvent::ShowQuestDialog)[0].param0, 8);
    EXPECT_EQ(mermaid->TryStartOperation(true), Map::StartAnswer::Refused)
        << "the subject's answer: closed";
}

// The whale's stages run one way: stranded, free after the third net, healed after the repair,
// then faded out. The test also posts extra net events in the later stages to show that they do
// not move it back or repeat its step.
TEST_F(SeaQuestTest, TheWhaleIsFreedByItsThirdNetOnceHealedAndFadesAway)
{
    // Four orders follow, three nets and the healing, so there is a person for each even if none
    // has come back yet.
    Map::cPerson* crew[4] = {AddWorker(10, 500, 400), AddWorker(11, 520, 400),
                             AddWorker(12, 540, 400), AddWorker(13, 560, 400)};
    cWhale* whale = Whale();
    cWhaleGrid* nets[3] = {Net(1), Net(2), Net(3)};
    // What holds the stranded whale is the missing clickable flag and IsOperable;
    // TryStartOperation itself would allow the order.
    EXPECT_FALSE(whale->HasFlag(Map::OBJECT_CLICKABLE));
    EXPECT_FALSE(whale->IsOperable());
    EXPECT_EQ(whale->TryStartOperation(true), Map::StartAnswer::Allowed) << "stranded";
    EXPECT_EQ(whale->currentAnim, 1);
    EXPECT_EQ(nets[0]->currentAnim, 1);

    // The whale's idle drives the nets.
    Play([&] { return Count(GameEvent::WhaleWentAway) == 1; }, 20000);
    EXPECT_EQ(Heard(GameEvent::WhaleWentAway)[0].param0, 0);
    EXPECT_EQ(whale->currentAnim, 0);
    EXPECT_EQ(nets[2]->currentAnim, 0);
    EXPECT_EQ(Play([&] { return Count(GameEvent::WhaleWentAway) == 2; }), 1000)
        << "slot 0's length";
    EXPECT_EQ(Heard(GameEvent::WhaleWentAway)[1].param0, 1);
    EXPECT_EQ(nets[2]->currentAnim, 1);

    for (int n = 0; n < 3; ++n) {
        // The id is kept because the net leaves the map when its fade ends, after which its
        // pointer must not be used.
        const int32_t netId = nets[n]->id;
        OrderAndArriveAny(nets[n], {crew[0], crew[1], crew[2], crew[3]});
        EXPECT_TRUE(nets[n]->closed) << "closed at arrival";
        Play([&] { return Count(GameEvent::WhaleGridRemoved) == static_cast<size_t>(n + 1); });
        EXPECT_TRUE(nets[n]->fading);
        // The fade of 500 ms may end one step late, hence 525.
        EXPECT_LE(Play([&] { return gMap->FindById(netId) == nullptr; }), 525) << "500 ms fade";
        // After nets 0 and 1 the whale is still stranded; only the third removal frees it.
        EXPECT_EQ(whale->stage, n < 2 ? Map::WHALE_STRANDED : Map::WHALE_FREE);
    }
    EXPECT_EQ(mapSoundCount("NetWork"), 3);
    EXPECT_TRUE(whale->HasFlag(Map::OBJECT_CLICKABLE));
    ASSERT_EQ(Count(GameEvent::WhaleStep), 1u);
    EXPECT_EQ(Heard(GameEvent::WhaleStep)[0].param0, 1);
    // Slot 4 plays once for its 1000 ms, timed by castTimer, and then the whale goes over to slot
    // 2.
    EXPECT_EQ(whale->currentAnim, 4);
    EXPECT_EQ(whale->castTimer.period, 1000) << "slot 4's length";
    Play([&] { return whale->currentAnim == 2; });
    EXPECT_EQ(whale->currentAnim, 2);

    // No net is behind this event. The whale counts the events alone, so its stage has to keep a
    // fourth one from freeing it again.
    gamePostEvent(GameEvent::WhaleGridRemoved, [](Game::cEvent&) {}); // a fourth net
    EXPECT_EQ(Count(GameEvent::WhaleStep), 1u) << "freed once";
    EXPECT_EQ(whale->stage, Map::WHALE_FREE);

    OrderAndArriveAny(whale, {crew[0], crew[1], crew[2], crew[3]});
    EXPECT_EQ(Effects("WhaleHeal").size(), 1u);
    EXPECT_EQ(Effects("WhaleHeal")[0]->layer, whale->layer + 1);
    EXPECT_EQ(mapSoundCount("WhaleCure"), 1);
    Play([&] { return Count(GameEvent::WhaleRepaired) == 1; });
    EXPECT_EQ(whale->stage, Map::WHALE_HEALED);
    EXPECT_EQ(whale->currentAnim, 0);
    EXPECT_TRUE(whale->closed);

    // After healing, a further net event must not set the stage back to free.
    gamePostEvent(GameEvent::WhaleGridRemoved, [](Game::cEvent&) {});
    EXPECT_EQ(whale->stage, Map::WHALE_HEALED) << "later nets only count";
    EXPECT_EQ(Count(GameEvent::WhaleStep), 1u);
    // The whale is closed by now and still answers Allowed, unlike the sea mermaid, who refuses
    // once closed.
    EXPECT_EQ(whale->TryStartOperation(true), Map::StartAnswer::Allowed);

    EXPECT_EQ(Play([&] { return whale->fading; }), 500);
    EXPECT_EQ(mapSoundCount("WhaleAway"), 1);
    EXPECT_EQ(whale->currentAnim, 3);
    EXPECT_TRUE(whale->anims[3].flags & Core::ANIM_STICK_ON_END);
    // Slot 3 lasts 700 ms, and 0.7 of that is 490. The whale is gone at the first step past it,
    // 500 ms.
    EXPECT_EQ(whale->fadeTimer.period, 490) << "0.7 of slot 3";
    EXPECT_EQ(Play([&] { return !whale->visible; }), 500);
    // Unlike a net, the whale is only hidden when its fade ends, so its pointer stays good.
    EXPECT_EQ(gMap->FindById(whale->id), whale) << "still on the map";
}

TEST_F(SeaQuestTest, OrdersCostTheRepairAndShowOnlyTheSpendKey)
{
    // The second amount is the Food: 1 in the store against a cost of 2.
    store.amounts = Game::cResources{{3, 1, 0, 0}};
    // A free worker is at hand, so the refusal below can only come from the Food.
    AddWorker(10, 500, 400);
    cMermaidJail* jail = Jail("Person_Repair_Time_Food=2\n");
    Game::cResources cost;
    // The answer is false because the store cannot pay, yet the cost is still filled in for the
    // hint to show.
    EXPECT_FALSE(jail->GetOperationCost(nullptr, &cost, nullptr));
    EXPECT_EQ(cost[ResourceKind::Food], 2);
    EXPECT_EQ(jail->TryStartOperation(true), Map::StartAnswer::Refused) << "cannot pay";
    EXPECT_EQ(jail->operation.state, Game::OperationState::Idle);
    // The keys start as "x", so a null afterwards proves that GetHintKeys cleared the entry and
    // did not just leave it alone.
    const char* keys[3] = {"x", "x", "x"};
    jail->GetHintKeys(&keys[0], &keys[1], &keys[2]);
    EXPECT_EQ(keys[0], nullptr);
    EXPECT_STREQ(keys[1], "#OBJECT_HINT_SPEND");
    EXPECT_EQ(keys[2], nullptr);
    EXPECT_EQ(jail->GetHint(), nullptr);
    EXPECT_TRUE(jail->IsOperable());
    // With false the same order is allowed although the Food is still short.
    EXPECT_EQ(jail->TryStartOperation(false), Map::StartAnswer::Allowed) << "not the player's";

    char script[64] = "";
    jail->GetChildScriptIni(script, sizeof(script));
    EXPECT_STREQ(script, "data/obstacles/icons.ini");
    jail->SaveToIni("out.ini");
    // The default of -1 tells a saved 0 from a key that was never written.
    EXPECT_EQ(iniGetInt("out.ini", "Jail1", "flipX", -1), 0);
    EXPECT_STREQ(iniGetString("out.ini", "Jail1", "childScript", ""), "data/obstacles/icons.ini");
}

} // namespace
