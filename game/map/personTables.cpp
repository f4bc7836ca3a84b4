// The persons' kind and action tables.
#include "game/map/personTables.h"

#include "game/map/cDirectionalAnimation.h"
#include "game/map/cObject.h"

namespace {

// Turns person kind and action numbers into names and name ids. Both arrays are indexed directly
// by the enum values in the header, so a new value needs its string at the same position here.
// Each lookup checks the range first and falls back to an empty name or 0.
const char* const kPersonKindNames[PersonKind::Count] = {
    "Worker", "Warrior", "Exorcist", "Cracksman", "Aquaman", "Ragnar", "Dragon",
    "DaughtersSpell", "Archer",
};

// Entry n belongs to action n: 3 gives "moveWithBag". Count fixes the size, so leaving out a
// string would shift the later names and leave a null pointer at the end.
const char* const kPersonActionNames[PersonAction::Count] = {
    "",               "stay",           "move",          "moveWithBag",     "happy",
    "happy2",         "repair",         "build",         "gather",          "axe",
    "pick",           "greetings",      "chop",          "stay2",           "trade",
    "giveheart",      "trade2",         "climb",         "climbWithBag",    "startclimb",
    "startclimbWithBag", "ropeClimb",   "ropeClimbBag",  "run_bucket",      "get_bucket",
    "turn_bucket",    "run_torch",      "use_torch",     "gatherup",        "ragnar_call",
    "ragnar_run",     "super_drink",    "super_move",    "super_work",      "super_revert",
    "going_sleep",    "sleeping",       "sleeping2",     "superropeClimb",  "superclimb",
    "superstartclimb",
};

} // namespace

const char* mapPersonKindName(int kind)
{
    return kind >= 0 && kind < PersonKind::Count ? kPersonKindNames[kind] : "";
}

int32_t mapPersonKindId(int kind)
{
    // Filled on the first call, even one with a kind out of range, and kept from then on.
    static const auto ids = [] {
        struct Ids {
            int32_t id[PersonKind::Count];
        } table{};
        for (int k = 0; k < PersonKind::Count; ++k)
            table.id[k] = Map::mapNameId(kPersonKindNames[k]);
        return table;
    }();
    return kind >= 0 && kind < PersonKind::Count ? ids.id[kind] : 0;
}

const char* mapPersonActionName(int action)
{
    return action >= 0 && action < PersonAction::Count ? kPersonActionNames[action]
                                                       : mapEmptyFixedString32().c_str();
}
