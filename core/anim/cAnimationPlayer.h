// Core::cAnimationPlayer: the value type through which the game plays a frame animation of the
// registry (cAnimationManager.h). It names the record by id, points at the record's shared
// sprite, carries the play flags, a cTimer whose period is one run and the frame count, and
// hands the sprite draw a time in ms that picks the frame (the sprite's period and frame count
// are the record's).
//
// References: a copy made from a registry template (Assign, copy construction, copy assignment)
// holds one reference on the record with its id; Release gives it back (at most once), and so
// does the destructor. A sprite loaded with SetSprite is the player's own: SetSprite,
// UnloadSprite, Release and the destructor give it back, never a registry sprite. Whether the
// player holds a reference and whether its sprite is its own are kept beside the flags.
#pragma once

#include "core/util/cTimer.h"
#include "engine/base/gPoint.h"
#include "engine/graphics/sRenderState.h"

#include <cstdint>

class CBaseSprite;

namespace Core {

// Flag bits of cAnimationPlayer::flags (bit 0x40 is always 0).
enum : uint8_t {
    ANIM_ADDITIVE = 0x01,
    ANIM_LOOP = 0x02,
    ANIM_FLIP_X = 0x04,
    ANIM_FLIP_Y = 0x08,
    ANIM_CENTRED = 0x10,
    ANIM_REVERSE = 0x20,
    ANIM_UNUSED = 0x40,
    ANIM_STICK_ON_END = 0x80, // mirrored into the timer's keep-end flag
};

// The draw parameters of cAnimationPlayer::DrawWithTransform, passed by value.
struct sAnimationDrawParams {
    const gPoint* position = nullptr; // nothing is drawn without one
    sRenderState state;
    uint32_t color = 0xFFFFFFFFu; // ARGB
    int32_t frame = -1;           // -1: the current frame
    float scaleX = 1.0f;
    float scaleY = 1.0f;
};

class cAnimationPlayer {
public:
    static constexpr int kArraySize = 4; // ConstructArray and AssignArray
    static constexpr uint8_t kFrameMask = 0x7F;

    // Id 0, no sprite, loop and centred, a stopped timer of period 1000 at 0, one frame.
    cAnimationPlayer() { timer.period = 1000; }
    cAnimationPlayer(const cAnimationPlayer& other) { timer.period = 1000; Assign(other); }
    cAnimationPlayer(cAnimationPlayer&& other) noexcept; // takes over other's reference and sprite
    cAnimationPlayer& operator=(const cAnimationPlayer& other)
    {
        Assign(other);
        return *this;
    }
    cAnimationPlayer& operator=(cAnimationPlayer&& other) noexcept;
    ~cAnimationPlayer() { Release(); }

    // ---- Life and references ---------------------------------------------------------------
    // Nothing for this player itself. Copies id, sprite, flags, the whole timer and the low 7
    // bits of the frame count, takes a reference on the record of the new id (when there is
    // one), then drops the reference held before. An own sprite of other's gets one more sprite
    // reference (the copy owns it too); an own sprite held before is given back.
    void Assign(const cAnimationPlayer& other);
    // Sprite null (an own sprite given back); the reference held (if any) is dropped, which
    // releases the record's sprite when it was the last. The id is kept. A second Release
    // changes nothing.
    void Release();
    // Sets or clears the bits of mask, then the timer's keep-end flag follows stick on end.
    void SetFlag(uint8_t mask, bool on);
    // Four players constructed in raw memory; the first of them.
    static cAnimationPlayer* ConstructArray(void* memory);
    // dst[i].Assign(src[i]) for the four players.
    static void AssignArray(cAnimationPlayer* dst, const cAnimationPlayer* src);

    // ---- Playing ------------------------------------------------------------------------------
    void Start(int32_t offset) { timer.Start(offset); } // offset ms into the run
    // Advances the timer; when it fires and loop is set the run restarts at once (the time past
    // the end is dropped). Whether it fired.
    bool Update(int32_t dt);
    void Stop() { timer.flags |= TIMER_STOPPED; } // the value is kept
    void Resume() { timer.flags &= static_cast<uint8_t>(~TIMER_PAUSED); }
    // Frame count n (low 7 bits); the sprite's animation follows.
    void SetFrames(int32_t n);
    // The timer's period (its value too when counting down); the sprite's animation follows,
    // for every player of that shared sprite.
    void SetPeriod(int32_t ms);
    // Gives back an own sprite, then loads grLoadSpriteResource(path, alpha) as the player's own
    // and sets its animation to the player's period and frame count. A registry sprite is only
    // let go (its record reference stays until Release).
    void SetSprite(const char* path, const char* alpha);
    // Gives back an own sprite; sprite null either way.
    void UnloadSprite();

    // ---- Time and frames (ms; frames from 0) --------------------------------------------------
    // The time handed to the sprite: reverse: 0 when stopped, else period - value (period - 1 at
    // value 0); otherwise stopped: period - 1 with keep-end, else 0; running: the value.
    int32_t GetTime() const;
    // Stick on end and n == frame count: period - 1; a frame count of 0: 0; else
    // (n / frames) x period in floats, truncated.
    int32_t FrameToTime(int32_t n) const;
    // Stick on end and t == period: the frame count; period 0: 0; else
    // ((t mod period) / period) x frames in floats, truncated.
    int32_t TimeToFrame(int32_t t) const;
    int32_t GetFrame() const; // (value / period) x frames, truncated; 0 for period 0

    // ---- Drawing: nothing without a sprite; the whole frame is the source --------------------
    // Alpha arguments are clamped to 0..255 and written into all four colour bytes. Members
    // with their own render state use the additive or the normal one of the family's table.
    void DrawAt(const gPointF& point) const;
    void DrawAtInt(const gPoint& point) const;
    void DrawScaled(const gPointF& point, float scale, int32_t alpha) const;
    void DrawScaledAtInt(const gPoint& point, float scale, int32_t alpha) const;
    void DrawScaledXY(const gPointF& point, int32_t alpha, float scaleX, float scaleY) const;
    void DrawScaledAlpha(const gPoint& point, int32_t alpha, float scaleX, float scaleY) const;
    void DrawFrameAt(const gPoint& point, int32_t frame) const;
    // Centred from the unscaled half size times the scale: x = point.x - (width / 2) x scale x,
    // truncated after the subtraction.
    void DrawFrameScaled(const gPoint& point, const gPointF& scale, int32_t frame) const;
    void DrawWithTransform(sAnimationDrawParams params) const;
    // A quad turned by angle (radians) around point, which is always the centre.
    void DrawRotated(float angle, const gPointF& point, float scaleX, float scaleY) const;
    // The same with a given state (one whose stage-0 colour operation is 1 stands for the
    // player's own), colour and specular colour on all four corners, a uniform scale and a
    // frame (-1: the current one).
    void DrawTransformed(const gPointF& point, sRenderState state, uint32_t color, float scale,
                         uint32_t specular, int32_t frame, float angle) const;

    bool HoldsReference() const { return m_holdsReference; }
    bool OwnsSprite() const { return m_ownsSprite; }
    int32_t FrameCount() const { return frames & kFrameMask; }

    uint32_t id = 0;                // name id of the registry record; 0 for none
    CBaseSprite* sprite = nullptr;  // the record's shared sprite, or the player's own
    uint8_t flags = ANIM_LOOP | ANIM_CENTRED;

private:
    bool m_holdsReference = false;  // one reference on the record of id
    bool m_ownsSprite = false;      // sprite came from SetSprite (one sprite reference)

public:
    cTimer timer;                   // value = position in ms, period = one run in ms
    uint8_t frames = 1;             // low 7 bits; the top bit stays 0
};

} // namespace Core
