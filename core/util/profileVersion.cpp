// The version check of a player's stored progress.
#include "core/util/profileVersion.h"

#include "engine/config/settings.h"

namespace {

// Resets stored progress whose version is not 0, so that a check returning true has stored version
// 0 for the player.
constexpr int kVersionLimit = 1048575;

} // namespace

bool profileCheckVersion(const char* player)
{
    // The name is tested first, so a null or empty one never reaches the profile calls.
    if (!player || !player[0] || !profileSetPlayerName(player))
        return false;
    int version = 0;
    profileGetPlayerInt(player, "version", &version, -kVersionLimit, kVersionLimit, 0);
    if (version != 0) {
        profileDeletePlayer(player);
        if (!profileSetPlayerName(player))
            return false;
    }
    profileSetPlayerInt(player, "version", 0, true);
    return true;
}
