// Map::cCollectionItem: one of the nine hidden items of the player's collection. A click picks
// it up at once, without a worker; the profile remembers it and, once found, it no longer lies
// on the level in that game mode. Game-loop thread only.
#pragma once

#include "game/map/cObject.h"

#include <cstdint>

namespace Map {

constexpr int kCollectionItems = 9;

class cCollectionItem : public cObject {
public:
    cCollectionItem(); // clickable

    bool LoadFromIni(const char* file, const char* section) override; // and item
    // Removed at once when the profile has found it in this mode (unless Game_Collection); an
    // item outside 0..8 is logged.
    void OnLevelLoaded() override;
    // Marked in the profile (0..8 only), GameEvent::CollectionItemFound and its sound; it leaves.
    // False: no worker.
    bool OnClick(bool byPlayer) override;

    int32_t item = 0;
};

} // namespace Map
