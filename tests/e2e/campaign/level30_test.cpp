// Slot 23, level 30 under the sea: four mermaid jails opened, the sea mermaid freed, the whale's
// three nets cut and the whale healed; the tavern built, whose drinkers clear Beast2, the octopus
// and, last, the Warrior's Beast1.
#include "campaignKit.h"

#include "game/map/cPerson.h"
#include "game/model/cWorkersController.h"
#include "game/objects/buildings/cTavern.h"

class CampaignLevel30 : public CampaignPlayer {
protected:
    sCampaignSlot Slot() const override { return {23, 30}; }
    // Presses the object whenever it is idle until it is off the map.
    bool PressUntilGone(const char* name)
    {
        return PressWhileIdleUntil(name, [&] { return !Object(name); }, name);
    }
    // Every person of the roster free (the octopus takes two Workers at once).
    static bool RosterFree()
    {
        for (int i = 0; gWorkersController && i < gWorkersController->roster.Count(); ++i) {
            const Map::cPerson* person =
                gWorkersController->GetPerson(gWorkersController->roster.At(static_cast<unsigned>(i)));
            if (person && person->state != Map::PersonState::Free)
                return false;
        }
        return true;
    }
};

TEST_F(CampaignLevel30, CampaignSlot23IsWonByPresses)
{
    ASSERT_TRUE(EnterLevel());
    int jails = 0;
    for (const char* jail : {"Jail1", "Jail2", "Jail3", "Jail4"}) {
        ++jails;
        ASSERT_TRUE(PressWhileIdleUntil(
            jail, [&] { return recorder.Count(GameEvent::JailedMermaidFreed) >= jails; }, jail));
    }
    ASSERT_TRUE(WaitTask(0, "the mermaids free"));
    ASSERT_TRUE(PressWhileIdleUntil("Mermaid8", [] { return TaskDone(1); }, "the sea mermaid"));
    for (const char* net : {"Net1", "Net2", "Net3"})
        ASSERT_TRUE(PressUntilGone(net));
    ASSERT_TRUE(WaitTask(2, "the whale unnetted"));
    ASSERT_TRUE(PressWhileIdleUntil("Whale1", [] { return TaskDone(3); }, "the whale healed"));

    ASSERT_TRUE(PressWhileIdleUntil(
        "Tavern1",
        [&] {
            auto* tavern = dynamic_cast<Map::cTavern*>(Object("Tavern1"));
            return tavern && tavern->IsReady();
        },
        "the tavern built"));
    ASSERT_TRUE(PressUntilGone("Beast2"));
    const int taken = recorder.Count(GameEvent::SuperBonusTaken);
    ASSERT_TRUE(Until(RosterFree, "the Workers free"));
    PressObject("Octo1");
    ASSERT_TRUE(Until([&] { return recorder.Count(GameEvent::SuperBonusTaken) > taken; },
                      "the octopus cleared"));
    ASSERT_TRUE(PressWhileIdleUntil("Beast1", [] { return TaskDone(4); }, "the Warrior's beast"));
    FinishToLevelMap();
    EXPECT_GE(stars, 1);
}
