// The version check of a player's stored progress.
#pragma once

// Makes player current; a stored "<player>_version" other than 0 deletes the player's
// profile first. The key is then set to 0 and saved: true. False for a null or empty name
// and when the player cannot be made current.
bool profileCheckVersion(const char* player);
