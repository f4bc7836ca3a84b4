// Core::cAnimationDesc.
#include "core/anim/cAnimationDesc.h"

#include "core/util/strHash.h"
#include "engine/base/memAlloc.h"
#include "engine/base/strText.h"
#include "engine/graphics/grSprite.h"

#include <cstring>
#include <utility>

namespace Core {

cAnimationDesc::cAnimationDesc() = default;

cAnimationDesc::~cAnimationDesc()
{
    memFree(alpha);
}

cAnimationDesc::cAnimationDesc(cAnimationDesc&& other) noexcept
    : alpha(other.alpha), groupId(other.groupId), player(std::move(other.player)),
      refCount(other.refCount)
{
    std::memcpy(path, other.path, sizeof(path));
    std::memcpy(name, other.name, sizeof(name));
    std::memcpy(group, other.group, sizeof(group));
    // The buffer has one owner; left in both, it would be freed by both destructors.
    other.alpha = nullptr;
}

cAnimationDesc& cAnimationDesc::operator=(cAnimationDesc&& other) noexcept
{
    // Without this test, self-assignment would free alpha and then take the freed pointer back.
    if (&other == this)
        return *this;
    memFree(alpha);
    alpha = other.alpha;
    other.alpha = nullptr;
    groupId = other.groupId;
    player = std::move(other.player);
    refCount = other.refCount;
    std::memcpy(path, other.path, sizeof(path));
    std::memcpy(name, other.name, sizeof(name));
    std::memcpy(group, other.group, sizeof(group));
    return *this;
}

void cAnimationDesc::SetName(const char* text)
{
    const size_t length = text ? std::strlen(text) : 0;
    // A text that does not fit with its terminator is refused, not cut, and the old name and id
    // stay.
    if (length == 0 || length >= kNameSize)
        return;
    std::memcpy(name, text, length + 1);
    // The id is the hash of the name, so both must change together.
    player.id = strHash(text, static_cast<uint32_t>(length));
}

void cAnimationDesc::SetGroup(const char* text)
{
    const size_t length = text ? std::strlen(text) : 0;
    // Same rule as for the name: a refused text leaves group and groupId matching.
    if (length == 0 || length >= kGroupSize)
        return;
    std::memcpy(group, text, length + 1);
    groupId = strHash(text, static_cast<uint32_t>(length));
}

void cAnimationDesc::SetPath(const char* text)
{
    const size_t length = text ? std::strlen(text) : 0;
    if (length == 0 || length >= kPathSize)
        return;
    std::memcpy(path, text, length + 1);
}

void cAnimationDesc::SetAlpha(const char* text)
{
    if (!text || !*text)
        return;
    // Allocated on first use at full size, so later texts reuse the same buffer. An empty text
    // leaves the earlier one in place.
    if (!alpha)
        alpha = static_cast<char*>(memAlloc(kAlphaSize));
    strCopyN(alpha, text, kAlphaSize);
}

void cAnimationDesc::LoadSprite()
{
    // A sprite already held ends the call, so repeated calls do not load it twice and one
    // ReleaseSprite is enough.
    if (player.sprite || !path[0])
        return;
    CBaseSprite* const sprite = grLoadSpriteResource(path, alpha);
    // A failed load leaves player.sprite null, so a later call tries again.
    if (!sprite)
        return;
    // The period and frame count are handed over only here, so the player must have them before
    // LoadSprite is called.
    grSetSpriteAnimation(sprite, player.timer.period, player.FrameCount());
    player.sprite = sprite;
}

void cAnimationDesc::ReleaseSprite()
{
    if (!player.sprite)
        return;
    grReleaseSprite(player.sprite);
    // Cleared so that a second release does nothing and LoadSprite can load again.
    player.sprite = nullptr;
}

} // namespace Core
