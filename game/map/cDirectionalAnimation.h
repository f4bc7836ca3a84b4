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

    Core::cAnimationPlayer players[kDirections];
};

Core::cAnimationPlayer& mapEmptyAnimationPlayer();
cDirectionalAnimation& mapEmptyDirectionalAnimation();
gFixedString<32>& mapEmptyFixedString32();
