// Core::cAnimationDesc: one record of the animation registry: where the sprite comes from, the
// template player handed out (its id is the name id), the group and the reference count.
#pragma once

#include "core/anim/cAnimationPlayer.h"

#include <cstdint>

namespace Core {

class cAnimationDesc {
public:
    static constexpr int kPathSize = 100;
    static constexpr int kAlphaSize = 255;
    static constexpr int kNameSize = 50;
    static constexpr int kGroupSize = 10;

    cAnimationDesc();
    ~cAnimationDesc();
    cAnimationDesc(cAnimationDesc&& other) noexcept;
    cAnimationDesc& operator=(cAnimationDesc&& other) noexcept;
    cAnimationDesc(const cAnimationDesc&) = delete;
    cAnimationDesc& operator=(const cAnimationDesc&) = delete;

    // Only a text that is not empty and shorter than 50 characters is kept, and sets the
    // template's id to its strHash; otherwise the name stays empty and the id 0.
    void SetName(const char* text);
    // Only not empty and shorter than 10 characters; sets the group id (otherwise 0).
    void SetGroup(const char* text);
    // Only not empty and shorter than 100 characters.
    void SetPath(const char* text);
    // A text that is not empty goes into a new 255-character buffer (cut to fit).
    void SetAlpha(const char* text);
    // When the template has no sprite: grLoadSpriteResource(path, alpha) and, when that gives
    // one, its animation set to the template's period and frame count.
    void LoadSprite();
    // grReleaseSprite of the loaded sprite; the template's sprite becomes null.
    void ReleaseSprite();

    char path[kPathSize] = {};
    char* alpha = nullptr;     // owned, or null
    uint32_t groupId = 0;
    cAnimationPlayer player;   // the template
    int32_t refCount = 0;      // references of players and group loads
    char name[kNameSize] = {};
    char group[kGroupSize] = {};
};

} // namespace Core
