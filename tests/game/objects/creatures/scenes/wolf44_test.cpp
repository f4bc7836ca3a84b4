// The wolf of level 44: the Exorcists' team (one per support point, all free at once, every
// support point reachable), their casts in turn leaving fires, their release, and Ragnar's order
// at the Ragnar point with the scene's events.
#include "game/objects/creatures/creatureTestKit.h"

#include "game/objects/creatures/scenes/cWolf44.h"

namespace {

using Map::cWolf44;

// Checks the two coordinates separately, so a failure names the one that is off. Both checks are
// EXPECTs, so the test goes on after a mismatch.
void wolf44ExpectPoint(gPoint point, int x, int y)
{
    EXPECT_EQ(point.x, x);
    EXPECT_EQ(point.y, y);
}

class Wolf44Test : public CreatureTest {
protected:
    // The base SetUp runs first because the animations, the registry, the recorder and the store
    // used below belong to the base fixture.
    void SetUp() override
    {
        CreatureTest::SetUp();
        // The lengths decide the waits of the tests. The wolf's keys give slot 0 W44_Idle, slots 1
        // and 2 W44_Act, slot 3 W44_Cast, slot 4 W44_Under and slots 5 to 7 W44_Fire.
        AddAnimations({{"W44_Idle", 1200},
                       {"W44_Act", 800},
                       {"W44_Cast", 1000},
                       {"W44_Under", 1000},
                       {"W44_Fire", 600}});
        for (int type :
             {GameEvent::ShowQuestDialog, GameEvent::ScriptedSceneStarts,
              GameEvent::ScriptedSceneEnds, GameEvent::Wolf44Step, GameEvent::WolfDefeated})
            registry.Subscribe(type, &recorder);
        // The 20 is the Food. The Exorcists' order takes 2 of it and Ragnar's order 3, so the
        // tests expect 18 and then 15.
        store.amounts = Game::cResources{{0, 20, 0, 0}};
    }
    // At (600, 400) with two support points below it and its Ragnar point 70 below it.
    cWolf44* Wolf(const std::string& keys = "", int id = 40)
    {
        // The offsets count from the wolf: the support points come out at (540, 440) and (660,
        // 440), the Ragnar point at (605, 470). The caller's keys come last, so a repeated key
        // such as supportsAmount=0 replaces the value given here.
        return Load<cWolf44>("Wolf44", "wolf44", "wolf44",
                             "x=600\ny=400\nlayer=2\nworkerType=Exorcist\nsupportsAmount=2\n"
                             "supportX=-60\nsupportY=40\nsupport1X=60\nsupport1Y=40\n"
                             "ragnarX=5\nragnarY=70\nanim0=W44_Idle\nanim1=W44_Act\n"
                             "anim2=W44_Act\nanim3=W44_Cast\nanim4=W44_Under\nanim5=W44_Fire\n"
                             "anim6=W44_Fire\nanim7=W44_Fire\nPerson_Repair_Time=1500\n"
                             "Person_Repair_Time_Food=2\nPerson_Get_Resource_Time=1000\n"
                             "Person_Get_Resource_Time_Food=3\n" +
                                 keys,
                             id);
    }
};

TEST_F(Wolf44Test, TheTeamIsOnePerSupportPointAllFreeAndEveryPointReachable)
{
    // A wolf that was only constructed holds the default team of 3; loading then replaces it with
    // the number of support points, 2 here.
    const cWolf44 constructed;
    EXPECT_EQ(constructed.requiredWorkers, 3);
    EXPECT_TRUE(constructed.needsFreeWorkers);

    cWolf44* wolf = Wolf();
    EXPECT_EQ(wolf->requiredWorkers, 2);
    EXPECT_EQ(wolf->workerKindId, Map::mapNameId("Exorcist"));
    wolf44ExpectPoint(wolf->GetRagnarPoint(), 605, 470);
    ASSERT_NE(wolf->effects[0], nullptr) << "BlueFire";
    EXPECT_GE(wolf->idleTimer.period, 7000);
    EXPECT_LE(wolf->idleTimer.period, 12000);

    // With one of two Exorcists free the whole order is refused: the missing kind is reported
    // once, the operation stays Idle and no Food is taken.
    AddWorker(10, 500, 460, false, "Exorcist");
    EXPECT_FALSE(wolf->OnClick(true)) << "one free Exorcist of two";
    EXPECT_EQ(Heard(GameEvent::WorkerKindMissing).size(), 1u);
    EXPECT_EQ(wolf->operation.state, Game::OperationState::Idle);
    EXPECT_EQ(store.amounts[ResourceKind::Food], 20);

    EXPECT_EQ(Wolf("supportsAmount=0\n", 41)->requiredWorkers, 1) << "0 reads 1";
    // From here two Exorcists are free, so the answers below depend on the support points and not
    // on the size of the team.
    AddWorker(11, 700, 460, false, "Exorcist");
    // The second support point lands at x = 600 - 5000 = -4400. The controller can still reach the
    // object itself, but IsReachable answers false because one point of the team is cut off.
    cWolf44* cut = Wolf("support1X=-5000\n", 42); // off the map
    EXPECT_TRUE(controller.CanReach(cut->id, true, cut->workerKindId, false));
    EXPECT_FALSE(cut->IsReachable(true, false));
    cWolf44* fresh = Wolf("", 43);
    EXPECT_TRUE(fresh->IsReachable(true, false));

    // Before an order the cost shows the full team as the Worker amount. The Food is the repair's
    // 2, not the 3 that Ragnar's order takes later.
    Game::cResources cost;
    EXPECT_TRUE(fresh->GetOperationCost(nullptr, &cost, nullptr));
    EXPECT_EQ(cost[ResourceKind::Worker], 2) << "the team, until ordered";
    EXPECT_EQ(cost[ResourceKind::Food], 2);
    const char* keys[3] = {"x", "x", "x"};
    wolf->GetHintKeys(&keys[0], &keys[1], &keys[2]);
    EXPECT_STREQ(keys[1], "#OBJECT_HINT_SPEND");
    EXPECT_EQ(wolf->GetHint(), nullptr);
}

// Follows one wolf through both of its orders. The steps depend on each other: Ragnar can be
// ordered only after both Exorcists have cast and been released, because that is when the wolf
// changes the kind of worker it asks for.
TEST_F(Wolf44Test, TheExorcistsCastInTurnLeaveFiresAndGoThenRagnarEndsIt)
{
    // Each Exorcist already stands on a support point, and the fire points expected later are
    // these same two places.
    Map::cPerson* team[2] = {AddWorker(10, 540, 440, false, "Exorcist"),
                             AddWorker(11, 660, 440, false, "Exorcist")};
    // Ragnar is on the map from the start but takes no part in the first order, which asks for
    // Exorcists.
    Map::cPerson* ragnar = AddWorker(12, 300, 400, false, "Ragnar");
    cWolf44* wolf = Wolf();

    ASSERT_TRUE(wolf->OnClick(true));
    EXPECT_EQ(mapSoundCount("Wolf44Click"), 1);
    EXPECT_EQ(wolf->operation.kind, OperationKind::Repair);
    EXPECT_EQ(wolf->operation.walkAction, 2);
    EXPECT_EQ(wolf->operation.workAction, 1);
    EXPECT_EQ(wolf->operation.releaseMode, 2);
    EXPECT_TRUE(wolf->operation.workersStay);
    EXPECT_EQ(wolf->operation.waitAction, 0);
    EXPECT_EQ(store.amounts[ResourceKind::Food], 18);
    // One call for each Exorcist of the team; after both, each of them has the wolf as target.
    wolf->RequestWorkers();
    wolf->RequestWorkers();
    for (Map::cPerson* exorcist : team)
        ASSERT_EQ(exorcist->target, wolf->id);
    // ResetAction ends a person's walk and so stands for the arrival. The wolf closes, lights up
    // and laughs only once the last of the team is in.
    team[0]->ResetAction();
    EXPECT_FALSE(wolf->closed) << "one of two in";
    team[1]->ResetAction();
    EXPECT_TRUE(wolf->closed);
    ASSERT_EQ(Effects("Wolf44CastLight").size(), 1u);
    EXPECT_EQ(Effects("Wolf44CastLight")[0]->layer, 4);
    EXPECT_EQ(mapSoundCount("Wolf44Laugh"), 1);

    ASSERT_LT(Play([&] { return wolf->stage == Map::WOLF44_CASTING; }), 20000);
    // The order was given with workersStay, so finished work keeps its workers; the casting needs
    // them still in place.
    EXPECT_EQ(wolf->operation.state, Game::OperationState::FinishedKept) << "the Exorcists stay";
    EXPECT_EQ(wolf->currentAnim, Map::WOLF44_SLOT_CAST);
    EXPECT_LE(Play([&] { return !Effects("ExorcistSpell").empty(); }), 100);
    EXPECT_EQ(Effects("ExorcistSpell")[0]->layer, 3);
    EXPECT_EQ(mapSoundCount("ExorcistAttack"), 1);
    EXPECT_EQ(wolf->firePoints.Count(), 0);

    // The casts do not overlap. The second attack sound comes 1600 ms after the first, and by then
    // the first caster has left his fire point and has no action any more.
    EXPECT_EQ(Play([&] { return mapSoundCount("ExorcistAttack") == 2; }), 1600);
    ASSERT_EQ(wolf->firePoints.Count(), 1) << "the first cast ended";
    wolf44ExpectPoint(wolf->firePoints.At(0), 540, 440);
    EXPECT_EQ(team[0]->action, PersonAction::None);
    EXPECT_EQ(Play([&] { return wolf->firePoints.Count() == 2; }), 1600);
    wolf44ExpectPoint(wolf->firePoints.At(1), 660, 440);
    EXPECT_EQ(mapSoundCount("ExorcistAttack"), 2) << "the last cast ends without another";

    // One step of 25 ms at most lies between the last fire and the release of the team.
    ASSERT_LE(Play([&] { return wolf->stage == Map::WOLF44_WAITS_RAGNAR; }), 25);
    EXPECT_EQ(wolf->operation.state, Game::OperationState::Idle);
    EXPECT_EQ(wolf->operation.workers.Count(), 0);
    for (Map::cPerson* exorcist : team) {
        EXPECT_EQ(exorcist->state, Map::PersonState::WaitingForCoWorkers);
        EXPECT_EQ(exorcist->action, PersonAction::None);
    }
    EXPECT_FALSE(wolf->closed);
    // The wolf now asks for one Ragnar, and its only support point is the Ragnar point, so the
    // second order runs through the same click and request as the first.
    EXPECT_EQ(wolf->workerKindId, Map::mapNameId("Ragnar"));
    EXPECT_EQ(wolf->supportsAmount, 1);
    EXPECT_EQ(wolf->requiredWorkers, 1);
    wolf44ExpectPoint(wolf->GetSupportPoint(0), 605, 470);
    // The defeat is announced when the Exorcists are done, before Ragnar has been ordered.
    ASSERT_EQ(Heard(GameEvent::WolfDefeated).size(), 1u);
    EXPECT_EQ(Heard(GameEvent::WolfDefeated)[0].nameId, wolf->nameId);
    EXPECT_EQ(Heard(GameEvent::WolfDefeated)[0].x, 600);

    // The second order is a GetResource one. Unlike the first, it closes the wolf and starts the
    // scripted scene at the click, without waiting for an arrival.
    ASSERT_TRUE(wolf->OnClick(true));
    EXPECT_EQ(wolf->operation.kind, OperationKind::GetResource);
    EXPECT_EQ(wolf->operation.walkAction, 30);
    EXPECT_EQ(wolf->operation.workAction, 1);
    EXPECT_EQ(wolf->operation.releaseMode, 30);
    EXPECT_TRUE(wolf->operation.deliver);
    EXPECT_TRUE(wolf->closed);
    EXPECT_EQ(store.amounts[ResourceKind::Food], 15);
    ASSERT_EQ(Heard(GameEvent::ScriptedSceneStarts).size(), 1u);
    EXPECT_EQ(Heard(GameEvent::ScriptedSceneStarts)[0].param0, 0);
    EXPECT_EQ(Heard(GameEvent::ScriptedSceneStarts)[0].param1, 1);
    wolf->RequestWorkers();
    ASSERT_EQ(ragnar->target, wolf->id);
    ragnar->ResetAction();
    // Wolf44Step is what the test waits for; by the time it is heard, the quest dialog and the end
    // of the scene must have been posted too.
    EXPECT_LT(Play([&] { return !Heard(GameEvent::Wolf44Step).empty(); }), 5000);
    ASSERT_EQ(Heard(GameEvent::ShowQuestDialog).size(), 1u);
    EXPECT_EQ(Heard(GameEvent::ShowQuestDialog)[0].param0, 44);
    ASSERT_EQ(Heard(GameEvent::ScriptedSceneEnds).size(), 1u);
    EXPECT_EQ(Heard(GameEvent::ScriptedSceneEnds)[0].param1, 1);
    EXPECT_EQ(Heard(GameEvent::Wolf44Step)[0].param1, 1);
}

TEST_F(Wolf44Test, TheRagnarPointIsEditedWithKeyOneAndSaved)
{
    cWolf44* wolf = Wolf();
    wolf->EditSupportPoint('2', gPoint{0, 0});
    EXPECT_EQ(wolf->ragnarX, 5) << "another key";
    // The point is given in map coordinates and stored as an offset from the wolf: 630 - 600 = 30
    // and 380 - 400 = -20.
    wolf->EditSupportPoint(Map::kWolf44EditKey, gPoint{630, 380});
    EXPECT_EQ(wolf->ragnarX, 30);
    EXPECT_EQ(wolf->ragnarY, -20);
    wolf->SaveToIni("data/maps/2/map.ini");
    // The defaults passed here differ from the expected values, so a key that was not saved fails
    // the check.
    EXPECT_EQ(iniGetInt("data/maps/2/map.ini", "Wolf44", "ragnarX", 0), 30);
    EXPECT_EQ(iniGetInt("data/maps/2/map.ini", "Wolf44", "ragnarY", 0), -20);
    EXPECT_STREQ(iniGetString("data/maps/2/map.ini", "Wolf44", "childScript", ""),
                 "data/obstacles/icons.ini");
}

} // namespace
