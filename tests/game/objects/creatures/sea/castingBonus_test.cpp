// The casting bonus creatures: the squid casts when a falling obstacle names it (a cast
// restarts, another name changes nothing), idles only while not casting and plays its sound on
// every order; the witch of level 17 casts at each wake-up; both are taken as bonuses.
#include "game/objects/creatures/creatureTestKit.h"

#include "game/objects/creatures/sea/cSquidward.h"
#include "game/objects/creatures/witches/cWitch17.h"
#include "game/rules/cEventRegistry.h"

namespace {

using Map::cSquidward;
using Map::cWitch17;

class CastingBonusTest : public CreatureTest {
protected:
    void SetUp() override
    {
        CreatureTest::SetUp();
        // Each slot has its own length, so a timer's period tells which slot it was taken from:
        // 900 is slot 2, the squid's cast, and 800 is slot 1, its idle and the witch's cast.
        AddAnimations({{"Cast_Idle", 1000}, {"Cast_Act", 800}, {"Cast_Spell", 900},
                       {"Cast_Other", 700}});
        work.Write("data/obstacles/sounds.ini", "[CantDoOperation]\nsound0=Refuse\n");
        iniFreeAll();
    }
    static std::string Keys()
    {
        return "x=600\ny=400\nresource=Gold\nresourceValue=5\nPerson_Get_Resource_Time=1000\n"
               "anim0=Cast_Idle\nanim1=Cast_Act\nanim2=Cast_Spell\nanim3=Cast_Other\n";
    }
    cSquidward* Squid() { return Load<cSquidward>("Squid1", "squidward", "squidward", Keys(), 30); }
    cWitch17* Witch() { return Load<cWitch17>("Witch17", "witch17", "witch17", Keys(), 31); }
    // Posts the fall without any falling obstacle on the map. The name id is the only field filled
    // in, and it is enough for the squid to tell its own signal from another.
    static void Fell(const char* name)
    {
        gamePostEvent(GameEvent::ObstacleFell,
                      [&](Game::cEvent& e) { e.nameId = Map::mapNameId(name); });
    }
};

TEST_F(CastingBonusTest, TheSquidCastsWhenAFallingObstacleNamesIt)
{
    cSquidward* squid = Squid();
    EXPECT_TRUE(squid->HasFlag(Map::OBJECT_CLICKABLE));
    EXPECT_GE(squid->idleTimer.period, 5000);
    EXPECT_LE(squid->idleTimer.period, 10000);

    Fell("Other1");
    EXPECT_EQ(squid->currentAnim, 0) << "another name";
    EXPECT_TRUE(Effects("SquidCastLight").empty());

    // The checks follow with no Play between, so the squid must react while the event is being
    // posted.
    Fell("Squid1");
    EXPECT_EQ(squid->currentAnim, 2);
    ASSERT_EQ(Effects("SquidCastLight").size(), 1u);
    EXPECT_EQ(Effects("SquidCastLight")[0]->layer, squid->layer + 2);
    EXPECT_EQ(squid->castTimer.period, 900);
    // A condition that is never true makes Play run for the whole time given, here 500 ms into the
    // 900 ms cast.
    Play([] { return false; }, 500);
    Fell("Squid1");
    EXPECT_EQ(squid->castTimer.value, 0) << "the cast restarts";
    const int idleAt = squid->idleTimer.value;
    // The full 900 ms pass again after the second signal, not the 400 that were left of the first
    // cast.
    EXPECT_EQ(Play([&] { return squid->currentAnim == 0; }), 900);
    EXPECT_EQ(squid->idleTimer.value, idleAt) << "no idle while casting";

    // The idle: slot 1 for its length, then slot 0 again.
    const int pause = squid->idleTimer.period - squid->idleTimer.value;
    EXPECT_LE(Play([&] { return squid->currentAnim == 1; }), pause + 25);
    EXPECT_EQ(squid->idleTimer.period, 800);
    EXPECT_EQ(Play([&] { return squid->currentAnim == 0; }), 800);
}

TEST_F(CastingBonusTest, TheSquidSoundsOnEveryOrderAndIsTakenAsABonus)
{
    cSquidward* squid = Squid();
    // The click is turned down before it gets to TryStartOperation, where the sound is played.
    // Calling TryStartOperation directly gives the sound even though the answer is a refusal.
    EXPECT_FALSE(squid->OnClick(true)) << "no worker";
    EXPECT_EQ(mapSoundCount("squidward"), 0) << "refused before the order";
    EXPECT_EQ(squid->TryStartOperation(true), Map::StartAnswer::Refused) << "refused: no worker";
    EXPECT_EQ(mapSoundCount("squidward"), 1) << "also on a refused order";
    Map::cPerson* taker = AddWorker(10, 500, 400);
    OrderAndArrive(squid, taker);
    EXPECT_EQ(mapSoundCount("squidward"), 2);
    // The id is copied first because the squid is removed from the map once taken, and its pointer
    // must not be used after that.
    const int32_t squidId = squid->id;
    Play([&] { return gMap->FindById(squidId) == nullptr; });
    EXPECT_EQ(gMap->FindById(squidId), nullptr) << "taken and gone";
}

TEST_F(CastingBonusTest, TheWitchCastsAtEachWakeUp)
{
    cWitch17* witch = Witch();
    EXPECT_TRUE(witch->HasFlag(Map::OBJECT_CLICKABLE));
    EXPECT_TRUE(witch->idleTimer.IsStopped()) << "nothing starts her idle";
    // The event is posted with no name or other data; the witch answers each one.
    gamePostEvent(GameEvent::TreeFolkCast);
    EXPECT_EQ(witch->currentAnim, 1);
    EXPECT_FALSE(witch->idleActive);
    EXPECT_EQ(Effects("Witch17Cast").size(), 1u);
    EXPECT_EQ(Effects("Witch17Cast")[0]->layer, witch->layer + 2);
    EXPECT_EQ(mapSoundCount("AreaSpell"), 1);
    Play([] { return false; }, 500);
    // Effects are counted just before the second cast, so the check holds whether or not the first
    // effect is still there.
    const size_t effects = Effects("Witch17Cast").size();
    gamePostEvent(GameEvent::TreeFolkCast);
    EXPECT_EQ(witch->castTimer.value, 0) << "cast again";
    EXPECT_EQ(Effects("Witch17Cast").size(), effects + 1);
    EXPECT_EQ(mapSoundCount("AreaSpell"), 2);
    // Slot 1's full 800 ms run from the second signal, which shows that the witch's cast restarts
    // as the squid's does.
    EXPECT_EQ(Play([&] { return witch->currentAnim == 0; }), 800) << "slot 1's length";
    EXPECT_TRUE(witch->idleActive);
    // Half a minute passes in slot 0, since her idle timer was never started.
    Play([] { return false; }, 30000);
    EXPECT_EQ(witch->currentAnim, 0) << "no idle cycle";
}

} // namespace
