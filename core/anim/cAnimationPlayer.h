// Core::cAnimationPlayer: the value type through which the game plays a frame animation of the
// registry (cAnimationManager.h). It names the record by id, points at the record's shared
// sprite, carries the play flags, a cTimer whose period is one run and the frame count, and
// hands the sprite draw a time in ms that picks the frame.
//
// References: a copy made from a registry template (Assign, copy construction, copy assignment)
// holds one reference on the record with its id; Release gives it back (at most once), and so
// does the destructor. The player remembers whether it holds one, beside the flags.
#pragma once

#include "core/util/cTimer.h"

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

class cAnimationPlayer {
public:
    static constexpr int kArraySize = 4; // ConstructArray and AssignArray
    static constexpr uint8_t kFrameMask = 0x7F;

    // Id 0, no sprite, loop and centred, a stopped timer of period 1000 at 0, one frame.
    cAnimationPlayer() { timer.period = 1000; }
    cAnimationPlayer(const cAnimationPlayer& other) { timer.period = 1000; Assign(other); }
    cAnimationPlayer(cAnimationPlayer&& other) noexcept; // takes over other's reference
    cAnimationPlayer& operator=(const cAnimationPlayer& other)
    {
        Assign(other);
        return *this;
    }
    cAnimationPlayer& operator=(cAnimationPlayer&& other) noexcept;
    ~cAnimationPlayer() { Release(); }

    // Nothing for this player itself. Copies id, sprite, flags, the whole timer and the low 7
    // bits of the frame count, takes a reference on the record of the new id (when there is
    // one), then drops the reference held before.
    void Assign(const cAnimationPlayer& other);
    // Sprite null; the reference held (if any) is dropped, which releases the record's sprite
    // when it was the last. The id is kept. A second Release changes nothing.
    void Release();
    // Sets or clears the bits of mask, then the timer's keep-end flag follows stick on end.
    void SetFlag(uint8_t mask, bool on);

    // Four players constructed in raw memory; the first of them.
    static cAnimationPlayer* ConstructArray(void* memory);
    // dst[i].Assign(src[i]) for the four players.
    static void AssignArray(cAnimationPlayer* dst, const cAnimationPlayer* src);

    bool HoldsReference() const { return m_holdsReference; }
    int32_t FrameCount() const { return frames & kFrameMask; }

    uint32_t id = 0;                // name id of the registry record; 0 for none
    CBaseSprite* sprite = nullptr;  // the record's shared sprite
    uint8_t flags = ANIM_LOOP | ANIM_CENTRED;
    cTimer timer;                   // value = position in ms, period = one run in ms
    uint8_t frames = 1;             // low 7 bits; the top bit stays 0

private:
    bool m_holdsReference = false;  // one reference on the record of id
};

} // namespace Core
