// Slot 24, level 32: the bat heart taken after its two flights; both evil stones driven off and
// the cage's heart taken; the chest tried, the caves searched for its key and the chest's heart
// taken; the road crack repaired.
#include "campaignKit.h"

#include "game/objects/creatures/quests/cCageHeart.h"
#include "game/objects/creatures/quests/cChestHeart.h"

class CampaignLevel32 : public CampaignPlayer {
protected:
    sCampaignSlot Slot() const override { return {24, 32}; }
    int HeartsHome() const { return recorder.Count(GameEvent::HeartBroughtHome); }
    // Presses the object whenever it is idle until it has taken an order (or left the map).
    bool OrderTaken(const char* name)
    {
        return PressWhileIdleUntil(name, [&] { return !Object(name) || !Idle(name); }, name);
    }
};

TEST_F(CampaignLevel32, CampaignSlot24IsWonByPresses)
{
    ASSERT_TRUE(EnterLevel());
    ASSERT_TRUE(PressWhileIdleUntil("BatHeart1", [] { return TaskDone(0); }, "the bat heart home"));

    ASSERT_TRUE(OrderTaken("Evil1"));
    ASSERT_TRUE(OrderTaken("Evil2"));
    ASSERT_TRUE(Until(
        [&] {
            const auto* cage = dynamic_cast<const Map::cCageHeart*>(Object("Cage1"));
            return cage && cage->state == Map::CAGE_HEART_FREE;
        },
        "the cage open", 4 * kActionFrames));
    ASSERT_TRUE(PressWhileIdleUntil("Cage1", [&] { return HeartsHome() >= 2; }, "the cage's heart"));

    ASSERT_TRUE(PressWhileIdleUntil(
        "Chest1", [&] { return recorder.Count(GameEvent::HeartChestOpened) > 0; }, "the chest tried"));
    for (const char* cave : {"Cave1", "Cave2", "Cave3"}) {
        const int searched =
            recorder.Count(GameEvent::CaveKeyFound) + recorder.Count(GameEvent::FoundEmpty);
        ASSERT_TRUE(PressWhileIdleUntil(
            cave,
            [&] {
                return recorder.Count(GameEvent::CaveKeyFound) +
                           recorder.Count(GameEvent::FoundEmpty) > searched;
            },
            cave));
        if (recorder.Count(GameEvent::CaveKeyFound) > 0)
            break;
    }
    ASSERT_TRUE(Until(
        [&] {
            const auto* chest = dynamic_cast<const Map::cChestHeart*>(Object("Chest1"));
            return chest && chest->hasKey;
        },
        "the key home"));
    ASSERT_TRUE(PressWhileIdleUntil("Chest1", [&] { return HeartsHome() >= 3; }, "the chest's heart"));

    ASSERT_TRUE(PressWhileIdleUntil("Crack1", [] { return TaskDone(1); }, "the road repaired"));
    FinishToLevelMap();
    EXPECT_GE(stars, 1);
}
