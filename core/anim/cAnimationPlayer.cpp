// Core::cAnimationPlayer: life and references.
#include "core/anim/cAnimationPlayer.h"

#include "core/anim/cAnimationManager.h"
#include "engine/graphics/grSprite.h"

#include <new>

namespace Core {

// Manages what a player holds: a counted reference on a registry record, a sprite of its own, or
// both. Moves hand these over without counting and clear the source's two markers, so its
// destructor gives nothing back. Assign takes new holdings before it drops the old ones, and
// Release gives up both.
cAnimationPlayer::cAnimationPlayer(cAnimationPlayer&& other) noexcept
    : id(other.id), sprite(other.sprite), flags(other.flags),
      m_holdsReference(other.m_holdsReference), m_ownsSprite(other.m_ownsSprite),
      timer(other.timer), frames(other.frames)
{
    other.m_holdsReference = false;
    other.m_ownsSprite = false;
}

cAnimationPlayer& cAnimationPlayer::operator=(cAnimationPlayer&& other) noexcept
{
    if (&other == this)
        return *this;
    // Has to come before the copy, because Release needs the old id and the old sprite.
    Release();
    id = other.id;
    sprite = other.sprite;
    flags = other.flags;
    timer = other.timer;
    frames = other.frames;
    m_holdsReference = other.m_holdsReference;
    m_ownsSprite = other.m_ownsSprite;
    other.m_holdsReference = false;
    other.m_ownsSprite = false;
    return *this;
}

void cAnimationPlayer::Assign(const cAnimationPlayer& other)
{
    if (&other == this)
        return;
    const bool heldBefore = m_holdsReference;
    const uint32_t idBefore = id;
    CBaseSprite* const ownBefore = m_ownsSprite ? sprite : nullptr;
    id = other.id;
    sprite = other.sprite;
    m_ownsSprite = other.m_ownsSprite && sprite;
    if (m_ownsSprite)
        grRetainSprite(sprite);
    flags = other.flags;
    timer = other.timer;
    frames = other.frames & kFrameMask;
    // The new reference is taken before the old one goes. Assigning from the same record at count
    // 1 runs 1, 2, 1; dropping first would reach 0 and release the sprite just copied.
    m_holdsReference =
        id != 0 && animRegistryAlive() && gAnimationManager.AddReference(id) != nullptr;
    if (ownBefore)
        grReleaseSprite(ownBefore);
    if (heldBefore && animRegistryAlive())
        gAnimationManager.ReleaseById(idBefore);
}

void cAnimationPlayer::Release()
{
    UnloadSprite();
    if (!m_holdsReference)
        return;
    m_holdsReference = false;
    if (animRegistryAlive())
        gAnimationManager.ReleaseById(id);
}

void cAnimationPlayer::SetFlag(uint8_t mask, bool on)
{
    if (on)
        flags |= mask;
    else
        flags &= static_cast<uint8_t>(~mask);
    flags &= static_cast<uint8_t>(~ANIM_UNUSED);
    // Worked out anew on each call, whatever the mask; a direct write to flags would leave the
    // timer behind.
    if (flags & ANIM_STICK_ON_END)
        timer.flags |= TIMER_KEEP_END;
    else
        timer.flags &= static_cast<uint8_t>(~TIMER_KEEP_END);
}

cAnimationPlayer* cAnimationPlayer::ConstructArray(void* memory)
{
    auto* players = static_cast<cAnimationPlayer*>(memory);
    // The memory must be aligned and hold four players, and whoever owns it has to run their
    // destructors.
    for (int i = 0; i < kArraySize; ++i)
        new (players + i) cAnimationPlayer();
    return players;
}

void cAnimationPlayer::AssignArray(cAnimationPlayer* dst, const cAnimationPlayer* src)
{
    // The targets must already be constructed, since Assign reads what they held before.
    for (int i = 0; i < kArraySize; ++i)
        dst[i].Assign(src[i]);
}

} // namespace Core
