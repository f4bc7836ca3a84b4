// Playing, time and frames: loops, ends, reverse runs, the frame arithmetic and its edges, the
// shared sprite's animation, sprites of the player's own.
#include "animTestKit.h"

#include "core/util/strHash.h"
#include "engine/graphics/CBaseSprite.h"

namespace {

using namespace frameanim;
using Core::cAnimationPlayer;
using Core::gAnimationManager;

// Builds a player without a sprite, so playback is tested as plain arithmetic on period, frame
// count and flags. Tests start it, feed Update with milliseconds by hand and read the time and
// frame back, so no clock is involved. The sprite tests further down load records instead, and
// check what a player changes in a shared sprite and which sprites it gives back.
cAnimationPlayer PlayPlayer(int32_t period, int frames, uint8_t flags)
{
    cAnimationPlayer p;
    p.timer.period = period;
    p.frames = static_cast<uint8_t>(frames);
    // The constructor leaves centring and looping on, so everything is cleared before the wanted
    // flags are set. SetFlag is used rather than an assignment because it also passes the
    // stick-on-end flag on to the timer.
    p.SetFlag(0xFF, false);
    p.SetFlag(flags, true);
    return p;
}

TEST(FrameAnimPlay, ALoopingPlayerRestartsAtOnceAndAFinishedOneStops)
{
    cAnimationPlayer loop = PlayPlayer(1000, 4, Core::ANIM_LOOP);
    loop.Start(0);
    // 39 updates of 25 ms reach 975, short of the period, and the 40th reaches 1000 and fires.
    for (int i = 1; i < 40; ++i)
        ASSERT_FALSE(loop.Update(25)) << i;
    EXPECT_TRUE(loop.Update(25)) << "the 40th update fires";
    EXPECT_EQ(loop.timer.value, 0);
    EXPECT_FALSE(loop.timer.IsStopped());
    EXPECT_EQ(loop.GetTime(), 0);
    loop.Update(30);
    EXPECT_EQ(loop.GetTime(), 30);
    // 990 + 25 is 15 past the end, yet the loop restarts at 0 and not at 15.
    loop.timer.value = 990;
    EXPECT_TRUE(loop.Update(25));
    EXPECT_EQ(loop.timer.value, 0) << "the time past the end is dropped";

    for (bool stick : {true, false}) {
        SCOPED_TRACE(stick);
        cAnimationPlayer once = PlayPlayer(1000, 4, stick ? Core::ANIM_STICK_ON_END : 0);
        once.Start(0);
        int fired = 0;
        // 60 updates cover 1500 ms, well past the end, so a second firing would show. Once
        // finished, the sticking player stays on its last moment, 999, while the other shows 0.
        for (int i = 0; i < 60; ++i)
            fired += once.Update(25) ? 1 : 0;
        EXPECT_EQ(fired, 1);
        EXPECT_TRUE(once.timer.IsStopped());
        EXPECT_EQ(once.GetTime(), stick ? 999 : 0);
    }
}

TEST(FrameAnimPlay, AReverseRunCountsDownFromTheLastMoment)
{
    cAnimationPlayer p = PlayPlayer(1000, 4, Core::ANIM_REVERSE);
    p.Start(0);
    EXPECT_EQ(p.GetTime(), 999) << "value 0 shows period - 1";
    p.Update(250);
    // The time shown is the period less the value, 1000 - 250 = 750. At value 0 that would be
    // 1000, which is held to 999 so that it still lies in the last frame.
    EXPECT_EQ(p.GetTime(), 750);
    p.Stop();
    EXPECT_EQ(p.GetTime(), 0) << "stopped";
    EXPECT_EQ(p.timer.value, 250) << "Stop keeps the value";
}

TEST(FrameAnimPlay, StopAndResumeTouchOnlyTheirFlags)
{
    cAnimationPlayer p = PlayPlayer(1000, 4, Core::ANIM_LOOP);
    p.Start(100);
    p.timer.flags |= Core::TIMER_PAUSED;
    // The step is twice the period, so a paused timer that still counted would both move and fire.
    EXPECT_FALSE(p.Update(2000));
    EXPECT_EQ(p.timer.value, 100);
    p.Resume();
    EXPECT_FALSE(p.timer.IsPaused());
    EXPECT_FALSE(p.timer.IsStopped());
    p.Stop();
    p.Resume();
    EXPECT_TRUE(p.timer.IsStopped()) << "Resume clears the paused flag only";
    EXPECT_EQ(p.timer.value, 100);
}

TEST(FrameAnimPlay, FramesAndTimesMapBothWays)
{
    const cAnimationPlayer stick = PlayPlayer(1000, 4, Core::ANIM_STICK_ON_END);
    // Frame 4 of 4 would start at 1000, but a sticking player holds the result to period - 1. The
    // other way there is no wrapping: time 1000 gives 4, one past the last frame index.
    EXPECT_EQ(stick.FrameToTime(4), 999);
    EXPECT_EQ(stick.TimeToFrame(1000), 4);
    EXPECT_EQ(stick.TimeToFrame(stick.FrameToTime(4)), 3) << "period - 1 lies in the last frame";
    EXPECT_EQ(stick.FrameToTime(1), 250);

    const cAnimationPlayer plain = PlayPlayer(1000, 4, 0);
    EXPECT_EQ(plain.FrameToTime(4), 1000);
    // Without stick-on-end the time is first reduced by the period, so 1010 counts as 10.
    EXPECT_EQ(plain.TimeToFrame(1010), plain.TimeToFrame(10));
    EXPECT_EQ(plain.TimeToFrame(1010), 0);
    EXPECT_EQ(plain.TimeToFrame(760), 3);
    EXPECT_EQ(plain.TimeToFrame(-100), 0) << "the signed remainder, truncated towards zero";
    // -760 x 4 / 1000 = -3.04 is cut to -3, so a negative time can give a negative frame, and
    // callers can't take the result as an index unchecked.
    EXPECT_EQ(plain.TimeToFrame(-760), -3);

    cAnimationPlayer running = PlayPlayer(1000, 8, 0);
    running.Start(0);
    running.Update(380);
    // 380 x 8 / 1000 = 3.04, cut to 3.
    EXPECT_EQ(running.GetFrame(), 3);
}

TEST(FrameAnimPlay, EmptyPeriodsAndFrameCountsGiveZero)
{
    for (int frames : {0, 128}) { // the low 7 bits of 128 are 0
        SCOPED_TRACE(frames);
        const cAnimationPlayer p = PlayPlayer(1000, frames, 0);
        EXPECT_EQ(p.FrameCount(), 0);
        // A count of 0 gives time 0 for whatever frame is asked, instead of a division by zero.
        EXPECT_EQ(p.FrameToTime(3), 0);
        EXPECT_EQ(p.FrameToTime(0), 0);
    }
    cAnimationPlayer zero = PlayPlayer(0, 4, Core::ANIM_STICK_ON_END);
    // A value that isn't 0 makes sure GetFrame's 0 comes from the empty period and not from the
    // time.
    zero.timer.value = 30;
    EXPECT_EQ(zero.TimeToFrame(0), 0);
    EXPECT_EQ(zero.TimeToFrame(50), 0);
    EXPECT_EQ(zero.GetFrame(), 0);
    const cAnimationPlayer huge = PlayPlayer(2147483647, 1, 0);
    // The true product is far beyond 32 bits. The result is held to 2147483520, the largest float
    // below 2^31, as the next float up would no longer fit the integer.
    EXPECT_EQ(huge.FrameToTime(2000000), 2147483520) << "held inside the integer range";
}

TEST(FrameAnimPlay, SetFramesKeepsTheTopBitZero)
{
    cAnimationPlayer p;
    p.SetFrames(0xFF);
    EXPECT_EQ(p.frames, 0x7F);
    // 130 is 0x82, and without its top bit that leaves 2.
    p.SetFrames(130);
    EXPECT_EQ(p.frames, 2);
}

// Adds nothing to the base, but a suite can't mix plain tests with fixture tests, so those that
// need loaded sprites get a suite of their own.
class FrameAnimSprites : public FrameAnimTest {};

TEST_F(FrameAnimSprites, SetPeriodAndSetFramesChangeTheSharedSprite)
{
    Strip("anim/shared_0.png", 10, 10, 4);
    sRecord r = Numbered("Shared_", 0);
    r.frames = 4;
    LoadAll({r});
    cAnimationPlayer a(*gAnimationManager.Get("Shared_0"));
    cAnimationPlayer b(*gAnimationManager.Get("Shared_0"));
    ASSERT_NE(a.sprite, nullptr);
    // The new period goes both to this player's timer and to the sprite. Since b shares the
    // sprite, its picture now runs in 400 ms while its own timer still counts to 1000.
    a.SetPeriod(400);
    EXPECT_EQ(a.timer.period, 400);
    EXPECT_EQ(b.timer.period, 1000);
    EXPECT_EQ(grGetSpritePeriod(b.sprite), 400) << "every player of the sprite changes";
    a.SetFrames(2);
    EXPECT_EQ(b.sprite->GetRowCount(), 2);
    cAnimationPlayer countdown;
    countdown.timer.flags |= Core::TIMER_COUNTDOWN;
    countdown.SetPeriod(300);
    EXPECT_EQ(countdown.timer.value, 300) << "a countdown timer starts full";
}

TEST_F(FrameAnimSprites, OnlyASpriteOfThePlayersOwnIsGivenBack)
{
    Strip("anim/reg_0.png", 10, 10);
    Strip("own/a.png", 12, 12);
    Strip("own/b.png", 14, 14);
    LoadAll({Numbered("Reg_", 0)});
    cAnimationPlayer p(*gAnimationManager.Get("Reg_0"));
    CBaseSprite* const shared = p.sprite;
    ASSERT_NE(shared, nullptr);
    // The player uses the sprite without adding to the sprite's count; its reference is counted on
    // the registry record instead.
    ASSERT_EQ(shared->m_refCount, 1);

    p.SetSprite("own/a.png", nullptr);
    ASSERT_NE(p.sprite, nullptr);
    EXPECT_TRUE(p.OwnsSprite());
    EXPECT_EQ(shared->m_refCount, 1) << "the registry's sprite is not released";
    EXPECT_EQ(p.sprite->GetWidth(), 12);
    EXPECT_EQ(grGetSpritePeriod(p.sprite), 1000);

    CBaseSprite* const own = p.sprite;
    {
        // The copy's destructor runs at the end of this block and must give back exactly the
        // reference that the copy took.
        cAnimationPlayer copy(p);
        EXPECT_EQ(own->m_refCount, 2) << "a copy holds the own sprite too";
    }
    EXPECT_EQ(own->m_refCount, 1);
    p.SetSprite("own/b.png", nullptr);
    EXPECT_EQ(grFindSprite("own/a.png"), nullptr) << "the own sprite before was given back";
    // A failed load still gives the previous own sprite back and leaves the player with none,
    // rather than keeping the old picture.
    p.SetSprite("own/missing.png", nullptr);
    EXPECT_EQ(p.sprite, nullptr);
    EXPECT_EQ(grFindSprite("own/b.png"), nullptr);

    cAnimationPlayer q(*gAnimationManager.Get("Reg_0"));
    q.UnloadSprite();
    EXPECT_EQ(q.sprite, nullptr);
    EXPECT_EQ(shared->m_refCount, 1) << "UnloadSprite lets a registry sprite go, no more";
    // Changing or unloading the sprite didn't end the hold on the record, so both players must
    // still release it before the count reaches 0.
    p.Release();
    q.Release();
    EXPECT_EQ(gAnimationManager.RecordAt(0).refCount, 0);
}

} // namespace
