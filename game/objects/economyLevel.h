// Helpers the economy objects share: where work dust goes on the current level.
#pragma once

#include <cstdint>

// Whether the current level of the player's current game mode is an underwater level (5 to 9,
// 30, 31, 33, 35 or 36).
bool economyIsUnderwaterLevel();
// The layer of work dust and effects spawned on an object of layer: one above it, 91 on the
// underwater levels.
int32_t economyWorkLayer(int32_t layer);
