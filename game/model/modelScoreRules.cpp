// The score rules: which score value an event earns. One event earns at most one value.
#include "game/model/modelRules.h"

#include "game/map/cObject.h"
#include "game/rules/cEvent.h"
#include "game/rules/gameScores.h"

namespace {

// How a row tests the event.
enum class ScoreTest {
    Always,
    Type,          // the type id names one of the names
    SubType,       // the sub-type id names one of the names
    SubTypeEach,   // the same, each name with its own key
    TypeOrSubType, // either id names one of the names
    Param0Zero,
    Param0NonZero, // no points (the gathered counters grow instead)
};

// The capacity of a row's name and key lists; a longer list does not compile. The fullest row has
// 15 names, and its unused slots are null, which ends the search in scoreRuleMatch.
constexpr int kScoreRuleNames = 30;

// One row: for the events listed, the test over the names; keys[0] for every name, or keys[i] for
// names[i] with SubTypeEach.
struct sScoreRule {
    // The event types the row answers to. Slots left out of the initialiser are 0, so {136, 137}
    // is followed by six zeros, which scoreRuleHears skips.
    int events[8];
    ScoreTest test;
    const char* names[kScoreRuleNames];
    // Pairs with names by position in a SubTypeEach row, so both lists must be changed together. A
    // name without a key would yield 0, not kScoreNoKey, because omitted slots are zero-filled.
    int keys[kScoreRuleNames];
};

// Returned both for an event that no row matches and for a row that matches but earns nothing, so
// callers cannot tell the two apart.
constexpr int kScoreNoKey = -1;

// The rows in the order they are tried; count into count.
const sScoreRule* scoreRules(int* count)
{
    using namespace ScoreKey;
    // clang-format off
    static const sScoreRule rules[] = {
    {{27}, ScoreTest::Type, {"building"}, {building_repaired}},
    {{27}, ScoreTest::SubTypeEach,
     {"roadcrack", "bridge", "lakebridge", "frozenPath", "stoneL", "stoneXL", "stoneXXL", "evilstone",
      "dryTree"},
     {roadcrack_repaired, bridge_repaired, lakebridge_repaired, frozenpath_repaired, stoneL_removed,
      stoneXL_removed, stoneXXL_removed, evil_stone_removed, dry_tree_fallen}},
    {{27}, ScoreTest::SubType, {"statue1", "statue2", "statue3", "statue4", "statue5"}, {statue_repaired}},
    {{27}, ScoreTest::Type, {"totem"}, {totem_repaired}},
    {{27}, ScoreTest::SubType, {"arm"}, {arm_repaired}},
    {{27}, ScoreTest::TypeOrSubType, {"stoneman", "iceman"}, {stoneman_repaired}},
    {{27}, ScoreTest::SubType, {"well"}, {well_repaired}},
    {{27}, ScoreTest::SubType, {"lazywork"}, {lazyworker_repaired}},
    {{27}, ScoreTest::TypeOrSubType, {"mermaidsea"}, {mermaidsea_free}},
    {{27}, ScoreTest::TypeOrSubType, {"witch12"}, {witch12_repaired}},
    {{27}, ScoreTest::SubTypeEach, {"redhood13", "redhood16"}, {redhood13_talk, redhood16_talk}},
    {{27}, ScoreTest::SubType, {"barrikada1", "barrikada2", "barrikada3", "barrikada4"}, {barrikade}},
    {{27}, ScoreTest::SubType, {"dragon23"}, {dragon23_fire}},
    {{27}, ScoreTest::SubTypeEach, {"fallingobstacle", "squidwardobstacle", "sickanimal", "torch"},
     {fallingobstacle_repaired, squidwardobstacle_repaired, cure_animal, turn_on_torch}},
    {{30}, ScoreTest::Param0Zero, {}, {building_upgraded}},
    {{31}, ScoreTest::Param0Zero, {}, {mine_built}},
    {{39}, ScoreTest::Always, {}, {evil_root_destroyed}},
    {{47}, ScoreTest::Always, {}, {snowball_removed}},
    {{61}, ScoreTest::Always, {}, {openkeydoor}},
    {{79}, ScoreTest::Param0NonZero, {}, {kScoreNoKey}},
    {{82}, ScoreTest::Always, {}, {resources_exchanged}},
    {{83}, ScoreTest::SubType, {"obstacle"}, {removed_resource_obstacles}},
    {{83}, ScoreTest::TypeOrSubType, {"triplebonus"}, {triplebonus}},
    {{83}, ScoreTest::SubType, {"superboar"}, {superboar_away}},
    {{83}, ScoreTest::TypeOrSubType, {"superbonus"}, {superbonus}},
    {{83}, ScoreTest::Always, {}, {collected_resource}},
    {{86}, ScoreTest::Always, {}, {feather_picked}},
    {{88}, ScoreTest::Always, {}, {berries_picked}},
    {{90}, ScoreTest::Always, {}, {heart_picked}},
    {{96}, ScoreTest::Always, {}, {mushroom_picked}},
    {{100}, ScoreTest::Always, {}, {drummer_burns}},
    {{101}, ScoreTest::Always, {}, {witch_flew_away}},
    {{105}, ScoreTest::Always, {}, {troll_feeded}},
    {{108}, ScoreTest::SubTypeEach,
     {"wolf", "evilflower", "skeleton", "ghost", "spider", "necro", "yeti", "WhiteWolf", "windelem",
      "fireelem", "stoneelemental", "waterelem", "dragonmini", "grif", "scorpion"},
     {wolf_driven_away, evil_flower_driven_away, skeleton_driven_away, ghost_driven_away,
      spider_driven_away, necro_driven_away, yeti_driven_away, white_wolf_feeded,
      windelem_driven_away, fireelem_driven_away, stoneelem_driven_away, waterelem_driven_away,
      smalldragon_driven_away, grif_driven_away, scorpion_driven_away}},
    {{108}, ScoreTest::TypeOrSubType, {"bigspider"}, {bigspider_away}},
    {{108}, ScoreTest::SubTypeEach,
     {"forestercrow", "scat", "pirate", "meduse", "slug", "evilfolk", "evilfolks", "witch17",
      "catapult", "horsewitch", "angler", "squidward", "mermanunderwater", "octopus"},
     {forestercrow, scat_away, pirate_away, meduse_away, slug_away, bigfolk_away, smallfolk_away,
      witch17_away, catapult_away, horsewitch_away, angler_away, squidward_away, merman_away,
      octopus_away}},
    {{136, 137}, ScoreTest::Always, {}, {cave_searched}},
    {{210}, ScoreTest::Always, {}, {fire_complete}},
    {{217}, ScoreTest::Always, {}, {defeat_dragon}},
    {{221}, ScoreTest::Always, {}, {bonusrespawn_use}},
    {{222}, ScoreTest::Always, {}, {soul_free}},
    {{212, 213, 214}, ScoreTest::Always, {}, {brother_cast}},
    {{225}, ScoreTest::Always, {}, {call_rollo_4}},
    {{226}, ScoreTest::Always, {}, {ship_down}},
    {{229}, ScoreTest::Always, {}, {giantdead}},
    {{230}, ScoreTest::Always, {}, {talk_monks}},
    {{232}, ScoreTest::Always, {}, {dragon23_gotegg}},
    {{233}, ScoreTest::Always, {}, {icewitch_defeat}},
    {{237}, ScoreTest::Always, {}, {giantfood_ready}},
    {{239}, ScoreTest::Always, {}, {mermaid_unjailed}},
    {{244}, ScoreTest::Always, {}, {whalegrid_removed}},
    {{247}, ScoreTest::Always, {}, {whale_repaired}},
    {{250}, ScoreTest::Always, {}, {feed_wolf}},
    {{253}, ScoreTest::Always, {}, {defeat_wolf}},
    {{254}, ScoreTest::Always, {}, {catch_wolf}},
    };
    // clang-format on
    *count = static_cast<int>(sizeof(rules) / sizeof(rules[0]));
    // The table is a function static, so the pointer stays valid after the return. Row order
    // matters: event 83 with sub-type superboar must meet its own row before the Always row for
    // 83, which would otherwise give collected_resource. New special rows for an event belong
    // above its Always row.
    return rules;
}

bool scoreRuleHears(const sScoreRule& rule, int type)
{
    // The test against 0 is needed because unused slots hold 0: without it an event of type 0
    // would match every row with a free slot.
    for (const int event : rule.events)
        if (event == type && event != 0)
            return true;
    return false;
}

// The index of the name the event matches, or -1; 0 for a row without names.
int scoreRuleMatch(const sScoreRule& rule, const Game::cEvent& event)
{
    // These three tests need no name lookup. They return 0 for a match, which leads the caller to
    // keys[0].
    switch (rule.test) {
    case ScoreTest::Always:
        return 0;
    case ScoreTest::Param0Zero:
        return event.param0 == 0 ? 0 : -1;
    case ScoreTest::Param0NonZero:
        return event.param0 != 0 ? 0 : -1;
    default:
        break;
    }
    // The first null name ends the list, and the bound covers a row that fills all 30 slots. A
    // name test with no names, or with none that fits, ends in -1.
    for (int i = 0; i < kScoreRuleNames && rule.names[i]; ++i) {
        const int32_t id = Map::mapNameId(rule.names[i]);
        const bool byType =
            (rule.test == ScoreTest::Type || rule.test == ScoreTest::TypeOrSubType) &&
            event.typeId == id;
        // True for SubType, SubTypeEach and TypeOrSubType, as the tests without names have already
        // returned. A Type row ignores the sub-type id.
        const bool bySubType = rule.test != ScoreTest::Type && event.subTypeId == id;
        if (byType || bySubType)
            return i;
    }
    return -1;
}

} // namespace

// Walks the table from the top and stops at the first row that both lists the type and passes its
// test. For event 108 with sub-type bigspider the first 108 row finds no name and is passed over,
// and the next one gives bigspider_away.
int modelScoreKeyFor(const Game::cEvent& event)
{
    int count = 0;
    const sScoreRule* rules = scoreRules(&count);
    for (int r = 0; r < count; ++r) {
        const sScoreRule& rule = rules[r];
        if (!scoreRuleHears(rule, event.type))
            continue;
        const int match = scoreRuleMatch(rule, event);
        if (match < 0)
            continue;
        // The match is a position in names, and only SubTypeEach uses it to pick the key. A
        // SubType row that matches statue3 has match 2 but still returns keys[0], statue_repaired;
        // the 108 row that matches skeleton also has match 2 and returns keys[2],
        // skeleton_driven_away.
        return rule.test == ScoreTest::SubTypeEach ? rule.keys[match] : rule.keys[0];
    }
    // Also the result for a listed event whose rows all failed their tests, such as event 30 with
    // param0 1.
    return kScoreNoKey;
}
