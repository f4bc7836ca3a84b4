// The score table, the level score and the collection item stars.
#include "game/rules/gameScores.h"

#include "engine/config/iniApi.h"
#include "game/rules/cEventRegistry.h"

namespace {

// Keeps the points for each scored event in one static table filled from an ini file, adds points
// to a level's score record and tells how many stars a collection item needs. The key names, the
// ScoreKey indices and the table share one order, so an index means the same in all three. The
// table holds zeros until gameLoadScores has run. gameAddScore does not look into the table: its
// caller passes the points in.
constexpr const char* kScoresFile = "data/scores.ini";

// Entry i is the ini key for score index i. The assertion below checks only the number of entries,
// so a name added or moved here needs the same change at the same place in the enum; otherwise
// values land under the wrong index.
constexpr const char* kScoreKeyNames[] = {
    "collected_resource",
    "removed_resource_obstacles",
    "building_repaired",
    "mine_built",
    "building_upgraded",
    "roadcrack_repaired",
    "bridge_repaired",
    "stoneL_removed",
    "stoneXL_removed",
    "stoneXXL_removed",
    "evil_root_destroyed",
    "evil_stone_removed",
    "feather_picked",
    "berries_picked",
    "dry_tree_fallen",
    "wolf_driven_away",
    "evil_flower_driven_away",
    "spider_driven_away",
    "skeleton_driven_away",
    "ghost_driven_away",
    "necro_driven_away",
    "white_wolf_feeded",
    "resource_at_the_end",
    "three_stars_bonus",
    "two_stars_bonus",
    "one_star_bonus",
    "one_second_bonus",
    "lakebridge_repaired",
    "frozenpath_repaired",
    "resources_exchanged",
    "snowball_removed",
    "drummer_burns",
    "troll_feeded",
    "mushroom_picked",
    "cave_searched",
    "witch_flew_away",
    "heart_picked",
    "yeti_driven_away",
    "statue_repaired",
    "totem_repaired",
    "windelem_driven_away",
    "stoneelem_driven_away",
    "waterelem_driven_away",
    "fireelem_driven_away",
    "smalldragon_driven_away",
    "scorpion_driven_away",
    "grif_driven_away",
    "fire_complete",
    "arm_repaired",
    "stoneman_repaired",
    "well_repaired",
    "bonusrespawn_use",
    "defeat_dragon",
    "brother_cast",
    "bigspider_away",
    "soul_free",
    "lazyworker_repaired",
    "forestercrow",
    "ship_down",
    "call_rollo_4",
    "triplebonus",
    "scat_away",
    "pirate_away",
    "meduse_away",
    "mermaidsea_free",
    "witch12_repaired",
    "slug_away",
    "redhood13_talk",
    "smallfolk_away",
    "bigfolk_away",
    "redhood16_talk",
    "witch17_away",
    "superbonus",
    "openkeydoor",
    "barrikade",
    "giantdead",
    "catapult_away",
    "horsewitch_away",
    "dragon23_fire",
    "dragon23_gotegg",
    "fallingobstacle_repaired",
    "squidwardobstacle_repaired",
    "talk_monks",
    "icewitch_defeat",
    "giantfood_ready",
    "angler_away",
    "squidward_away",
    "whalegrid_removed",
    "whale_repaired",
    "mermaid_unjailed",
    "merman_away",
    "octopus_away",
    "cure_animal",
    "defeat_wolf",
    "feed_wolf",
    "turn_on_torch",
    "superboar_away",
    "catch_wolf",
};
static_assert(sizeof(kScoreKeyNames) / sizeof(kScoreKeyNames[0]) == ScoreKey::Count,
              "one key per score index");
static_assert(ScoreKey::Count == 98, "98 score values");

int32_t g_scoreTable[ScoreKey::Count] = {};

// Indexed by item - 1, so item 1 needs 50 stars and item 2 needs 15. The numbers do not rise with
// the item.
constexpr int kCollectionItemStars[] = {50, 15, 30, 90, 110, 70, 120, 140};

} // namespace

void gameLoadScores()
{
    // Each entry is written on every call, so a reload leaves no old value behind.
    for (int i = 0; i < ScoreKey::Count; ++i)
        g_scoreTable[i] = iniGetInt(kScoresFile, "Main", kScoreKeyNames[i], 0);
}

const int32_t* gameScoreTable()
{
    return g_scoreTable;
}

const char* gameScoreKeyName(int index)
{
    return (index >= 0 && index < ScoreKey::Count) ? kScoreKeyNames[index] : nullptr;
}

void gameAddScore(Game::cScoreRecord* record, int32_t points)
{
    if (!record)
        return;
    // Summed in 64 bits so that the addition cannot overflow before the cap is applied: 999990
    // plus 20 gives 1000010, stored as 999999.
    const int64_t sum = static_cast<int64_t>(record->levelScore) + points;
    record->levelScore = static_cast<int32_t>(sum > kLevelScoreMax ? kLevelScoreMax : sum);
    // Tested from the highest threshold down, so one call posts at most one event: a score of 5200
    // posts Score5000 and not Score3000 as well.
    if (record->levelScore >= 10000)
        gamePostEvent(GameEvent::Score10000);
    else if (record->levelScore >= 5000)
        gamePostEvent(GameEvent::Score5000);
    else if (record->levelScore >= 3000)
        gamePostEvent(GameEvent::Score3000);
}

int gameCollectionItemStars(int item)
{
    return (item >= 1 && item <= 8) ? kCollectionItemStars[item - 1] : 0;
}
