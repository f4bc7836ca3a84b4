// Core::cAnimationPlayer: playing, time and frames.
#include "core/anim/cAnimationPlayer.h"

#include "core/anim/animRounding.h"
#include "engine/graphics/grSprite.h"

#include <cstdint>

namespace Core {

// Keeps an animation's clock and converts between elapsed time and frame numbers. Update advances
// the shared timer, and with ANIM_LOOP restarts it in the step it fires, still returning true so
// the caller sees each end. Changes of period or frame count are stored first and then passed to
// the attached sprite. The time and frame queries only read the timer, the flags and the frame
// count.
bool cAnimationPlayer::Update(int32_t dt)
{
    const bool fired = timer.Update(dt);
    if (fired && (flags & ANIM_LOOP))
        timer.Restart();
    return fired;
}

void cAnimationPlayer::SetFrames(int32_t n)
{
    // The cast keeps the low eight bits before the mask, so a large count wraps instead of
    // clamping: 256 stores 0.
    frames = static_cast<uint8_t>(n) & kFrameMask;
    if (sprite)
        grSetSpriteAnimation(sprite, timer.period, FrameCount());
}

void cAnimationPlayer::SetPeriod(int32_t ms)
{
    timer.SetPeriod(ms);
    if (sprite)
        grSetSpriteAnimation(sprite, ms, FrameCount());
}

void cAnimationPlayer::SetSprite(const char* path, const char* alpha)
{
    // The old sprite goes first, so a failed load leaves the player with none.
    UnloadSprite();
    CBaseSprite* const loaded = grLoadSpriteResource(path, alpha);
    if (!loaded)
        return;
    grSetSpriteAnimation(loaded, timer.period, FrameCount());
    sprite = loaded;
    m_ownsSprite = true;
}

void cAnimationPlayer::UnloadSprite()
{
    if (m_ownsSprite)
        grReleaseSprite(sprite);
    m_ownsSprite = false;
    sprite = nullptr;
}

int32_t cAnimationPlayer::GetTime() const
{
    const int32_t period = timer.period;
    if (flags & ANIM_REVERSE) {
        if (timer.IsStopped())
            return 0;
        const int32_t t = static_cast<int32_t>(static_cast<int64_t>(period) - timer.value);
        // At timer value 0 the reversed time would equal the period; with period 1000 it becomes
        // 999, the last valid time.
        return t == period ? period - 1 : t;
    }
    if (timer.IsStopped())
        return (timer.flags & TIMER_KEEP_END) ? period - 1 : 0;
    return timer.value;
}

int32_t cAnimationPlayer::FrameToTime(int32_t n) const
{
    const int32_t count = FrameCount();
    if ((flags & ANIM_STICK_ON_END) && n == count)
        return timer.period - 1;
    if (count == 0)
        return 0;
    return animTruncate(static_cast<float>(n) / static_cast<float>(count) *
                        static_cast<float>(timer.period));
}

int32_t cAnimationPlayer::TimeToFrame(int32_t t) const
{
    const int32_t period = timer.period;
    if (period == 0)
        return 0;
    if ((flags & ANIM_STICK_ON_END) && t == period)
        return FrameCount();
    // Times past the end wrap: with period 1000 and 8 frames, 1250 becomes 250, which is frame 2.
    const int64_t within = static_cast<int64_t>(t) % period;
    return animTruncate(static_cast<float>(within) / static_cast<float>(period) *
                        static_cast<float>(FrameCount()));
}

int32_t cAnimationPlayer::GetFrame() const
{
    if (timer.period == 0)
        return 0;
    return animTruncate(static_cast<float>(timer.value) / static_cast<float>(timer.period) *
                        static_cast<float>(FrameCount()));
}

} // namespace Core
