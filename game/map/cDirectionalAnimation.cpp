// Directional animations and the shared empty stand-ins for indexes out of range.
#include "game/map/cDirectionalAnimation.h"

Core::cAnimationPlayer& cDirectionalAnimation::Get(int direction)
{
    return direction >= 0 && direction < kDirections ? players[direction]
                                                      : mapEmptyAnimationPlayer();
}

const Core::cAnimationPlayer& cDirectionalAnimation::Get(int direction) const
{
    return const_cast<cDirectionalAnimation*>(this)->Get(direction);
}

Core::cAnimationPlayer& mapEmptyAnimationPlayer()
{
    static Core::cAnimationPlayer empty;
    return empty;
}

cDirectionalAnimation& mapEmptyDirectionalAnimation()
{
    static cDirectionalAnimation empty;
    return empty;
}

gFixedString<32>& mapEmptyFixedString32()
{
    static gFixedString<32> empty;
    return empty;
}
