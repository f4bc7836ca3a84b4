// The player's data and its references on registry records.
#include "animTestKit.h"

#include "core/util/strHash.h"
#include "engine/graphics/CBaseSprite.h"

#include <memory>
#include <utility>
#include <vector>

namespace {

using namespace frameanim;
using Core::cAnimationPlayer;
using Core::gAnimationManager;

// Loads two records and lets tests assign, copy, move and release players while watching the
// counts the registry keeps. A player that takes over a record's data adds one reference to that
// record, and the record's sprite is released when the last one goes. The hero pointers lead to
// the registry's own players, which serve as sources to copy from and are not counted themselves.
class AnimPlayerRefs : public FrameAnimTest {
protected:
    void SetUp() override
    {
        FrameAnimTest::SetUp();
        Strip("anim/hero_0.png", 16, 16, 2);
        Strip("anim/hero_1.png", 16, 16, 2);
        LoadAll({Numbered("Hero_", 0), Numbered("Hero_", 1)});
        hero0 = gAnimationManager.Get("Hero_0");
        hero1 = gAnimationManager.Get("Hero_1");
        ASSERT_NE(hero0, nullptr);
        ASSERT_NE(hero0->sprite, nullptr);
    }
    // Looks the record up anew at each call, so it shows the present count. The name must be a
    // loaded one, as the index found is used without a check.
    int32_t Count(const char* name)
    {
        return gAnimationManager.RecordAt(gAnimationManager.FindIndex(strHashSafe(name))).refCount;
    }
    // Reads the sprite of the record's own player, which becomes null once the last reference is
    // gone.
    CBaseSprite* Sprite(const char* name)
    {
        return gAnimationManager.RecordAt(gAnimationManager.FindIndex(strHashSafe(name))).player.sprite;
    }
    cAnimationPlayer* hero0 = nullptr;
    cAnimationPlayer* hero1 = nullptr;
};

TEST(AnimPlayerData, AConstructedPlayerIsStoppedWithOneFrame)
{
    const cAnimationPlayer p;
    EXPECT_EQ(p.id, 0u);
    EXPECT_EQ(p.sprite, nullptr);
    // 0x12 is centring and looping together, the two flags a new player starts with.
    EXPECT_EQ(p.flags, 0x12);
    EXPECT_TRUE(p.timer.IsStopped());
    EXPECT_EQ(p.timer.value, 0);
    EXPECT_EQ(p.timer.period, 1000);
    EXPECT_EQ(p.frames, 1);
    EXPECT_FALSE(p.HoldsReference());
}

TEST(AnimPlayerData, SetFlagMirrorsStickOnEndIntoKeepEnd)
{
    cAnimationPlayer p;
    p.SetFlag(Core::ANIM_STICK_ON_END, true);
    // Stick-on-end is bit 0x80, so 0x12 becomes 0x92. The timer keeps its own copy of this choice,
    // which is why flags should be changed through SetFlag.
    EXPECT_EQ(p.flags, 0x92);
    EXPECT_TRUE(p.timer.flags & Core::TIMER_KEEP_END);
    p.SetFlag(Core::ANIM_STICK_ON_END | Core::ANIM_LOOP, false);
    EXPECT_EQ(p.flags, Core::ANIM_CENTRED);
    EXPECT_FALSE(p.timer.flags & Core::TIMER_KEEP_END);
    p.SetFlag(0xFF, true);
    EXPECT_EQ(p.flags, 0xBF) << "bit 0x40 stays 0";
}

TEST_F(AnimPlayerRefs, AssignTakesOneReferenceAndReleaseGivesItBackOnce)
{
    cAnimationPlayer p;
    p.Assign(p);
    EXPECT_EQ(Count("Hero_0"), 0) << "onto itself: nothing";
    p.Assign(*hero0);
    EXPECT_EQ(Count("Hero_0"), 1);
    EXPECT_TRUE(p.HoldsReference());
    EXPECT_EQ(p.id, hero0->id);
    EXPECT_EQ(p.sprite, hero0->sprite);
    // The same self-assignment again, now with a reference held: it must neither drop that
    // reference nor take a second.
    p.Assign(p);
    EXPECT_EQ(Count("Hero_0"), 1);

    p.Release();
    EXPECT_EQ(Count("Hero_0"), 0);
    EXPECT_EQ(p.sprite, nullptr);
    EXPECT_EQ(p.id, hero0->id) << "the id is kept";
    EXPECT_EQ(Sprite("Hero_0"), nullptr) << "the last reference released the sprite";
    // The first Release also cleared the player's mark that it holds a reference, so the second
    // finds nothing to give back and the count doesn't go below 0.
    p.Release();
    EXPECT_EQ(Count("Hero_0"), 0);
}

TEST_F(AnimPlayerRefs, TheSpriteStaysWhileAnyPlayerHoldsIt)
{
    cAnimationPlayer a, b;
    a.Assign(*hero0);
    b.Assign(*hero0);
    EXPECT_EQ(Count("Hero_0"), 2);
    a.Release();
    // If this repeated call took away b's reference, the sprite would vanish while b still draws
    // it.
    a.Release();
    EXPECT_EQ(Count("Hero_0"), 1) << "a second Release of the same player drops nothing";
    EXPECT_NE(Sprite("Hero_0"), nullptr);
    EXPECT_EQ(b.sprite, Sprite("Hero_0"));
}

TEST_F(AnimPlayerRefs, AssignDropsTheReferenceHeldBefore)
{
    cAnimationPlayer p;
    p.Assign(*hero0);
    cAnimationPlayer q;
    q.Assign(*hero0);
    p.Assign(q);
    EXPECT_EQ(Count("Hero_0"), 2) << "the same record: new reference taken, old one dropped";
    p.Assign(*hero1);
    EXPECT_EQ(Count("Hero_0"), 1);
    EXPECT_EQ(Count("Hero_1"), 1);
    cAnimationPlayer blank;
    // Assigning a blank player works like a release: the old reference goes, and as it was the
    // last on Hero_1 the sprite goes too.
    p.Assign(blank);
    EXPECT_EQ(Count("Hero_1"), 0);
    EXPECT_FALSE(p.HoldsReference()) << "id 0 names no record";
    EXPECT_EQ(Sprite("Hero_1"), nullptr);
}

TEST_F(AnimPlayerRefs, CopiesMovesAndDestructionKeepCountsBalanced)
{
    {
        cAnimationPlayer a(*hero0);
        EXPECT_EQ(Count("Hero_0"), 1);
        cAnimationPlayer b;
        b = a;
        EXPECT_EQ(Count("Hero_0"), 2);
        // Reading the moved-from player below is intended. It must no longer hold a reference, or
        // its destructor would drop one that now belongs to c.
        cAnimationPlayer c(std::move(a));
        EXPECT_EQ(Count("Hero_0"), 2) << "a move hands the reference over";
        EXPECT_FALSE(a.HoldsReference());
        // Three copies of c are added to the two references of b and c, giving 5.
        std::vector<cAnimationPlayer> many(3, c);
        EXPECT_EQ(Count("Hero_0"), 5);
        // Growing the storage moves the elements to new memory and destroys the old ones, so an
        // unbalanced move or copy would change the count here.
        many.reserve(100);
        EXPECT_EQ(Count("Hero_0"), 5);
    }
    EXPECT_EQ(Count("Hero_0"), 0);
    EXPECT_EQ(Sprite("Hero_0"), nullptr);
}

TEST_F(AnimPlayerRefs, AssignCopiesTheFieldsAndTheLowSevenFrameBits)
{
    cAnimationPlayer source;
    source.id = 77;
    source.flags = Core::ANIM_FLIP_X | Core::ANIM_REVERSE;
    source.timer.value = 123;
    source.timer.period = 456;
    source.timer.flags = Core::TIMER_REPEAT;
    // Written straight into the field, past SetFrames, so that the top bit is set in the source
    // and Assign has to clear it.
    source.frames = 0xFF;
    cAnimationPlayer p;
    p.Assign(source);
    EXPECT_EQ(p.id, 77u);
    EXPECT_EQ(p.flags, source.flags);
    EXPECT_EQ(p.timer.value, 123);
    EXPECT_EQ(p.timer.period, 456);
    EXPECT_EQ(p.timer.flags, Core::TIMER_REPEAT);
    EXPECT_EQ(p.frames, 0x7F);
    EXPECT_FALSE(p.HoldsReference()) << "no record has id 77";
}

TEST_F(AnimPlayerRefs, ArraysOfFourAreConstructedAndAssignedElementByElement)
{
    // The array is built inside raw memory, which must be aligned and sized for four players.
    // Nothing destroys them automatically, hence the explicit destructor calls at the end.
    alignas(cAnimationPlayer) unsigned char memory[sizeof(cAnimationPlayer) * 4];
    cAnimationPlayer* players = cAnimationPlayer::ConstructArray(memory);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(players[i].flags, 0x12);
    cAnimationPlayer sources[4];
    sources[1].Assign(*hero0);
    sources[3].Assign(*hero1);
    cAnimationPlayer::AssignArray(players, sources);
    EXPECT_EQ(players[1].id, hero0->id);
    EXPECT_EQ(players[3].id, hero1->id);
    // One reference is held by the source and one by its assigned copy.
    EXPECT_EQ(Count("Hero_0"), 2);
    EXPECT_EQ(Count("Hero_1"), 2);
    for (int i = 0; i < 4; ++i)
        players[i].~cAnimationPlayer();
    // The sources are still alive here and keep their own reference.
    EXPECT_EQ(Count("Hero_0"), 1);
}

} // namespace
