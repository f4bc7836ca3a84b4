// The score table of "data/scores.ini", the level score and the collection item stars.
#pragma once

#include <cstdint>

// Score table indices; the names are the keys of section Main of "data/scores.ini". Each value
// is the points of one scored event, except resource_at_the_end (per unit of Food, Ore and
// Gold left), the three medal scores by stars, and one_second_bonus (per whole second left
// with three stars).
namespace ScoreKey {
enum : int {
    collected_resource, removed_resource_obstacles, building_repaired, mine_built,
    building_upgraded, roadcrack_repaired, bridge_repaired, stoneL_removed, stoneXL_removed,
    stoneXXL_removed, evil_root_destroyed, evil_stone_removed, feather_picked, berries_picked,
    dry_tree_fallen, wolf_driven_away, evil_flower_driven_away, spider_driven_away,
    skeleton_driven_away, ghost_driven_away, necro_driven_away, white_wolf_feeded,
    resource_at_the_end, three_stars_bonus, two_stars_bonus, one_star_bonus, one_second_bonus,
    lakebridge_repaired, frozenpath_repaired, resources_exchanged, snowball_removed,
    drummer_burns, troll_feeded, mushroom_picked, cave_searched, witch_flew_away, heart_picked,
    yeti_driven_away, statue_repaired, totem_repaired, windelem_driven_away,
    stoneelem_driven_away, waterelem_driven_away, fireelem_driven_away, smalldragon_driven_away,
    scorpion_driven_away, grif_driven_away, fire_complete, arm_repaired, stoneman_repaired,
    well_repaired, bonusrespawn_use, defeat_dragon, brother_cast, bigspider_away, soul_free,
    lazyworker_repaired, forestercrow, ship_down, call_rollo_4, triplebonus, scat_away,
    pirate_away, meduse_away, mermaidsea_free, witch12_repaired, slug_away, redhood13_talk,
    smallfolk_away, bigfolk_away, redhood16_talk, witch17_away, superbonus, openkeydoor,
    barrikade, giantdead, catapult_away, horsewitch_away, dragon23_fire, dragon23_gotegg,
    fallingobstacle_repaired, squidwardobstacle_repaired, talk_monks, icewitch_defeat,
    giantfood_ready, angler_away, squidward_away, whalegrid_removed, whale_repaired,
    mermaid_unjailed, merman_away, octopus_away, cure_animal, defeat_wolf, feed_wolf,
    turn_on_torch, superboar_away, catch_wolf,
    Count
};
}

namespace Game {

// The level's score record: gathered amounts of Worker, Food, Ore and Gold, four further
// counters kept for the interface, the level score, one more counter.
struct cScoreRecord {
    int32_t gathered[4] = {};
    int32_t counters[4] = {};
    int32_t levelScore = 0;
    int32_t lastCounter = 0;
};

static_assert(sizeof(cScoreRecord) == 10 * sizeof(int32_t), "10 int32 values");

} // namespace Game

constexpr int kLevelScoreMax = 999999;

// Fills the score table from "data/scores.ini" [Main], every missing key 0.
void gameLoadScores();
const int32_t* gameScoreTable();            // ScoreKey::Count values (zero before loading)
const char* gameScoreKeyName(int index);    // the key; null outside the table

// Adds points to the record's level score, capped at kLevelScoreMax; then posts
// GameEvent::Score10000 when the score is at least 10000, else GameEvent::Score5000 at 5000, else
// GameEvent::Score3000 at 3000 (on every such call).
void gameAddScore(Game::cScoreRecord* record, int32_t points);

// Stars needed to open collection item 1..8; 0 for any other number.
int gameCollectionItemStars(int item);
