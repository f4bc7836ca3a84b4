// Directional animations and the shared empty stand-ins for indexes out of range.
#include "game/map/cDirectionalAnimation.h"

#include "core/anim/cAnimationManager.h"
#include "engine/base/strText.h"
#include "engine/config/iniApi.h"

#include <cstdio>

// Loads and hands out one player per direction, and supplies shared empty objects so that an index
// out of range still yields a valid reference. The empty objects are function statics, made on
// first use and kept for the whole run. Since callers get them by non-const reference, a write
// through one shows up in every later out-of-range lookup.
Core::cAnimationPlayer& cDirectionalAnimation::Get(int direction)
{
    return direction >= 0 && direction < kDirections ? players[direction]
                                                      : mapEmptyAnimationPlayer();
}

const Core::cAnimationPlayer& cDirectionalAnimation::Get(int direction) const
{
    // The cast lets both forms share one range check; the other form changes nothing itself.
    return const_cast<cDirectionalAnimation*>(this)->Get(direction);
}

void cDirectionalAnimation::LoadFromIni(const char* file, const char* section, const char* name)
{
    if (!file || !*file || !section || !*section || !name)
        return;
    char key[64];
    for (int d = 0; d < kDirections; ++d) {
        // With the name "walk", direction 3 is read from "walk_anim3".
        std::snprintf(key, sizeof key, "%s_anim%d", name, d);
        const char* value = iniGetString(file, section, key, "");
        if (!value || !*value || strCompareNoCase(value, "null") == 0)
            continue;
        if (const Core::cAnimationPlayer* record = Core::gAnimationManager.Get(value))
            players[d] = *record;
    }
}

void mapStartPlayerAtFrame(Core::cAnimationPlayer& player, int32_t frame)
{
    // Without frames there is no time to work out for a frame, so the timer starts from 0.
    player.timer.Start(player.FrameCount() > 0 ? player.FrameToTime(frame) : 0);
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
