// cDirectionalAnimation: one animation player per screen direction (0 up ... 7 up-left), as the
// walkers keep them per action. Each player starts without an animation (period 1000 ms,
// stopped); copying copies each player and takes a reference on its animation record.
//
// Out-of-range guards shared by the walkers and the creatures with directional animations: an
// index outside the table yields a shared empty player, directional animation or 32-character
// text.
#pragma once

#include "core/anim/cAnimationPlayer.h"
#include "engine/base/gFixedString.h"

class cDirectionalAnimation {
public:
    static constexpr int kDirections = 8;

    // The player of the direction; the shared empty player outside 0..7.
    Core::cAnimationPlayer& Get(int direction);
    const Core::cAnimationPlayer& Get(int direction) const;

    // Keys name + "_anim" + d (d 0..7) of the file's section: each found record is copied into
    // the player of d (a reference taken on it); an empty value, "null" in any case or a name the
    // registry does not hold leaves that player as it is.
    void LoadFromIni(const char* file, const char* section, const char* name);

    Core::cAnimationPlayer players[kDirections];
};

// The player set to the frame and started: time = frame / frames x length (length - 1 for a
// player holding its end at frame = frames, 0 without frames), period - time counting down.
void mapStartPlayerAtFrame(Core::cAnimationPlayer& player, int32_t frame);

Core::cAnimationPlayer& mapEmptyAnimationPlayer();
cDirectionalAnimation& mapEmptyDirectionalAnimation();
gFixedString<32>& mapEmptyFixedString32();
