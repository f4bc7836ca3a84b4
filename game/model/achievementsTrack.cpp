// Counting game events into the achievements: one data row per rule. The rows of one event
// are exclusive and tried in table order; the first that matches adds its amount to each of
// its achievements in order.
#include "game/model/cAchievements.h"

#include "core/util/strHash.h"
#include "game/rules/cEvent.h"
#include "game/rules/gameEvents.h"

#include <cstdint>

namespace {

// The condition a rule puts on an event once its type has matched; achRuleMatches evaluates it. A
// new value needs a case there, or its rules match nothing.
enum class AchTest : uint8_t {
    Always,
    TypeIs,             // typeId is the first name
    SubTypeIn,          // subTypeId is one of the names
    Upgraded,           // param0 0 and subTypeId one of the names
    UpgradedAny,        // param0 0
    GatheredKind,       // param0 not 0 and resourceKind = kind
    HasResource,        // resourceKind is not 4 (none)
};

// Where the added number comes from: a fixed 1, the event's param0 or its amount.
enum class AchAmount : uint8_t { One, Param0, Amount };

// One row of the table. Rows leave out trailing events and names, which the language then fills
// with 0 and null, the values that mark unused places.
struct sAchRule {
    // A row is tried when the event's type equals one of these; achRuleHeard passes over zeros, so
    // type 0 cannot be heard.
    int events[3];            // 0 ends the list
    AchTest test;
    // The array's length has to agree with kAchRuleNames, which bounds the loops over the names.
    const char* names[4];     // type or sub-type names (null ends the list)
    int kind;                 // resource kind of GatheredKind
    // First 74 with count 3 stands for achievements 74, 75 and 76, and each gets the full amount
    // rather than a share.
    int first;                // the achievements first .. first + count - 1, in order
    int count;
    AchAmount amount;
};

// These three event types are listed together in the rows for cleared objects, so whichever of
// them arrives is counted by the same rows.
constexpr int kCleared1 = GameEvent::ObjectCompleted;
constexpr int kCleared2 = GameEvent::BuildingBuilt;
constexpr int kCleared3 = GameEvent::DrivenAway;

// clang-format off
const sAchRule kAchRules[] = {
    {{GameEvent::AllTasksCompleted}, AchTest::Always, {}, 0, 74, 3, AchAmount::One},
    {{kCleared1, kCleared2, kCleared3}, AchTest::TypeIs, {"building"}, 0, 4, 3, AchAmount::One},
    {{kCleared1, kCleared2, kCleared3}, AchTest::SubTypeIn, {"roadcrack"}, 0, 13, 3, AchAmount::One},
    {{kCleared1, kCleared2, kCleared3}, AchTest::SubTypeIn, {"bridge"}, 0, 10, 3, AchAmount::One},
    {{kCleared1, kCleared2, kCleared3}, AchTest::SubTypeIn, {"arm", "well"}, 0, 44, 1, AchAmount::One},
    {{kCleared1, kCleared2, kCleared3}, AchTest::SubTypeIn,
     {"barrikada1", "barrikada2", "barrikada3", "barrikada4"}, 0, 55, 3, AchAmount::One},
    {{kCleared1, kCleared2, kCleared3}, AchTest::SubTypeIn, {"polip"}, 0, 61, 3, AchAmount::One},
    {{kCleared1, kCleared2, kCleared3}, AchTest::SubTypeIn, {"horsewitch"}, 0, 64, 3, AchAmount::One},
    {{kCleared1, kCleared2, kCleared3}, AchTest::SubTypeIn, {"torch"}, 0, 70, 3, AchAmount::One},
    {{kCleared1, kCleared2, kCleared3}, AchTest::SubTypeIn, {"sickanimal"}, 0, 58, 3, AchAmount::One},
    {{GameEvent::BuildingUpgraded}, AchTest::Upgraded, {"barn"}, 0, 1, 3, AchAmount::One},
    {{GameEvent::BuildingUpgraded}, AchTest::UpgradedAny, {}, 0, 7, 3, AchAmount::One},
    {{GameEvent::PersonWalkedStep}, AchTest::Always, {}, 0, 50, 1, AchAmount::Param0},
    {{GameEvent::LevelTimerStarted}, AchTest::Always, {}, 0, 0, 1, AchAmount::One},
    {{GameEvent::ResourcesAdded}, AchTest::GatheredKind, {}, 2, 16, 3, AchAmount::Amount},
    {{GameEvent::ResourcesAdded}, AchTest::GatheredKind, {}, 1, 19, 3, AchAmount::Amount},
    {{GameEvent::ResourcesAdded}, AchTest::GatheredKind, {}, 3, 22, 3, AchAmount::Amount},
    {{GameEvent::MoneyExchanged}, AchTest::Always, {}, 0, 40, 3, AchAmount::One},
    {{GameEvent::ObjectGathered}, AchTest::TypeIs, {"FoodBush"}, 0, 45, 1, AchAmount::Amount},
    {{GameEvent::ObjectGathered}, AchTest::TypeIs, {"FishingPlace"}, 0, 43, 1, AchAmount::Amount},
    {{GameEvent::BonusPlaceGave}, AchTest::HasResource, {}, 0, 28, 3, AchAmount::Amount},
    {{GameEvent::MineGave}, AchTest::HasResource, {}, 0, 25, 3, AchAmount::Amount},
    {{GameEvent::MapPressed}, AchTest::Always, {}, 0, 46, 1, AchAmount::One},
    {{GameEvent::ViewIdle}, AchTest::Always, {}, 0, 81, 1, AchAmount::One},
    {{GameEvent::AllResourcesAtCap}, AchTest::Always, {}, 0, 82, 1, AchAmount::One},
    {{GameEvent::Score3000}, AchTest::Always, {}, 0, 47, 1, AchAmount::One},
    {{GameEvent::Score5000}, AchTest::Always, {}, 0, 48, 1, AchAmount::One},
    {{GameEvent::Score10000}, AchTest::Always, {}, 0, 49, 1, AchAmount::One},
    {{GameEvent::AchPadClicked}, AchTest::Always, {}, 0, 83, 1, AchAmount::One},
    {{GameEvent::CreatureClicked1}, AchTest::Always, {}, 0, 85, 1, AchAmount::One},
    {{GameEvent::CreatureClicked2}, AchTest::Always, {}, 0, 88, 1, AchAmount::One},
    {{GameEvent::CreatureClicked3}, AchTest::Always, {}, 0, 87, 1, AchAmount::One},
    {{GameEvent::CreatureClicked4}, AchTest::Always, {}, 0, 84, 1, AchAmount::One},
    {{GameEvent::WarriorAttacksBonus}, AchTest::Always, {}, 0, 31, 3, AchAmount::One},
    {{GameEvent::ExorcistCastsOnBonus}, AchTest::Always, {}, 0, 34, 3, AchAmount::One},
    {{GameEvent::BonusUsed}, AchTest::Always, {}, 0, 37, 3, AchAmount::One},
    {{GameEvent::NoBonusQuiet}, AchTest::Always, {}, 0, 86, 1, AchAmount::One},
    {{GameEvent::SeaMermaidFreed}, AchTest::Always, {}, 0, 80, 1, AchAmount::One},
    {{GameEvent::JailedMermaidFreed}, AchTest::Always, {}, 0, 80, 1, AchAmount::One},
    {{GameEvent::Giant20Dead}, AchTest::Always, {}, 0, 54, 1, AchAmount::One},
    {{GameEvent::TrapReleased}, AchTest::Always, {}, 0, 77, 3, AchAmount::One},
    {{GameEvent::SuperBonusTaken}, AchTest::Always, {}, 0, 67, 3, AchAmount::One},
    {{GameEvent::WhaleRepaired}, AchTest::Always, {}, 0, 58, 3, AchAmount::One},
    {{GameEvent::BigWolfFed}, AchTest::Always, {}, 0, 73, 1, AchAmount::One},
    {{GameEvent::CollectionItemFound}, AchTest::Always, {}, 0, 51, 3, AchAmount::One},
};
// clang-format on

constexpr int kAchRuleCount = static_cast<int>(sizeof(kAchRules) / sizeof(kAchRules[0]));
// Also the width of the id table, so it has to grow together with the names array in sAchRule.
constexpr int kAchRuleNames = 4;
// Types outside this range are turned away before any row is tried. A rule for an event beyond
// either end has no effect until the range is widened.
constexpr int kAchFirstEvent = 6;
constexpr int kAchLastEvent = 251;

// The name ids of every rule's names, computed at the first count.
struct sAchRuleIds {
    // Runs parallel to kAchRules: row r holds the ids of rule r, in the order of its names.
    int32_t ids[kAchRuleCount][kAchRuleNames];
    sAchRuleIds()
    {
        // Unused places are hashed along with the names; achNamed takes an id of 0 as the end of
        // the list.
        for (int r = 0; r < kAchRuleCount; ++r)
            for (int n = 0; n < kAchRuleNames; ++n)
                ids[r][n] = static_cast<int32_t>(strHashSafe(kAchRules[r].names[n]));
    }
};

const sAchRuleIds& achRuleIds()
{
    // A function-local static is built on the first call and reused after it, so the names are
    // hashed once and events are then compared by number.
    static const sAchRuleIds ids;
    return ids;
}

// Looks for id among a rule's name ids. Because a zero ends the search, an event whose id is 0
// matches no name.
bool achNamed(const int32_t* ids, int32_t id)
{
    // The bound is tested before the element is read: the row with four "barrikada" names has no
    // closing zero, and the search would otherwise run past it.
    for (int n = 0; n < kAchRuleNames && ids[n]; ++n)
        if (ids[n] == id)
            return true;
    return false;
}

bool achRuleHeard(const sAchRule& rule, int type)
{
    for (int event : rule.events)
        if (event && event == type)
            return true;
    return false;
}

// Expects ids to be the row of this same rule. The event's type is not looked at here;
// gameTrackAchievements has tested it through achRuleHeard.
bool achRuleMatches(const sAchRule& rule, const int32_t* ids, const Game::cEvent& event)
{
    switch (rule.test) {
    case AchTest::Always: return true;
    // Only the first name counts for this test; further names in such a row would be ignored.
    case AchTest::TypeIs: return event.typeId == ids[0];
    case AchTest::SubTypeIn: return achNamed(ids, event.subTypeId);
    // A non-zero param0 fails both upgrade tests, so such an upgrade event adds nothing.
    case AchTest::Upgraded: return event.param0 == 0 && achNamed(ids, event.subTypeId);
    case AchTest::UpgradedAny: return event.param0 == 0;
    // The kind picks the row: a gathered resource of kind 1 skips the row for kind 2 and lands on
    // the one starting at achievement 19. With amount 5, achievements 19, 20 and 21 get 5 each.
    case AchTest::GatheredKind: return event.param0 != 0 && event.resourceKind == rule.kind;
    case AchTest::HasResource: return event.resourceKind != 4;
    }
    // Reached only by a test value without a case, which then matches nothing.
    return false;
}

// Event values are passed on as they stand, so a zero or negative amount reaches AddProgress
// unchanged.
int achRuleAmount(AchAmount amount, const Game::cEvent& event)
{
    switch (amount) {
    case AchAmount::One: return 1;
    case AchAmount::Param0: return event.param0;
    case AchAmount::Amount: return event.amount;
    }
    return 0;
}

} // namespace

// Takes an event through three steps: the rule must hear its type, the rule's test must pass, and
// then the amount goes to the rule's achievements. An event no row accepts is dropped without
// effect.
void gameTrackAchievements(const Game::cEvent& event)
{
    // Events may arrive while there is no achievements object; they are then not counted and not
    // kept for later.
    if (!gAchievements || event.type < kAchFirstEvent || event.type > kAchLastEvent)
        return;
    const sAchRuleIds& ids = achRuleIds();
    for (int r = 0; r < kAchRuleCount; ++r) {
        const sAchRule& rule = kAchRules[r];
        // The same index selects the rule and its ids, so the two tables must stay in step.
        if (!achRuleHeard(rule, event.type) || !achRuleMatches(rule, ids.ids[r], event))
            continue;
        const int amount = achRuleAmount(rule.amount, event);
        // For a finished "building" the row has first 4 and count 3, so achievements 4, 5 and 6
        // each get 1.
        for (int i = 0; i < rule.count; ++i)
            gAchievements->AddProgress(rule.first + i, amount);
        // Stopping at the first match makes the table order matter. An upgraded "barn" counts for
        // achievements 1 to 3 and never reaches the general upgrade row for 7 to 9, so a special
        // row has to stand before a general one.
        return;
    }
}
