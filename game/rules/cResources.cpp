// Resource names and the resource set.
#include "game/rules/cResources.h"

#include "core/util/valueLimits.h"
#include "engine/base/gFixedString.h"
#include "engine/base/gZeroElement.h"
#include "engine/base/strText.h"
#include "engine/config/iniApi.h"

namespace {

// Translates resource kinds to names and back, and does the per-kind arithmetic on sets of four
// amounts. Both tables are in kind order, so an index is the kind itself. The name functions and
// the index operators share one range check, while the set methods loop over the valid kinds and
// use the array directly.
constexpr const char* kResourceNames[kResourceKinds] = {"Worker", "Food", "Ore", "Gold"};
// ReadIni and WriteIni share these keys; after a rename, sections written with the old key would
// read 0 for that kind.
constexpr const char* kResourceSetKeys[kResourceKinds] = {"resourceValue", "resourceValue1",
                                                          "resourceValue2", "resourceValue3"};

bool resourceKindInRange(int kind)
{
    return kind >= 0 && kind < kResourceKinds;
}

} // namespace

const char* gameResourceName(int kind)
{
    return resourceKindInRange(kind) ? kResourceNames[kind] : "";
}

int gameResourceKindFromName(const char* name)
{
    if (!name || !*name)
        return ResourceKind::None;
    for (int kind = 0; kind < kResourceKinds; ++kind)
        if (strCompareNoCase(name, kResourceNames[kind]) == 0)
            return kind;
    return ResourceKind::None;
}

const char16_t* gameResourceDisplayName(int kind)
{
    if (!resourceKindInRange(kind))
        return u"";
    gFixedString<64> key;
    // The table name becomes part of the key: Food looks up "#BONUS_NAME_Food", so renaming an
    // entry also changes its translation key.
    key.Format("#BONUS_NAME_%s", kResourceNames[kind]);
    return iniGetGlobalWideString("data/translation.ini", key);
}

namespace Game {

int32_t& cResources::operator[](int kind)
{
    return resourceKindInRange(kind) ? amounts[kind] : gZeroElement<int32_t>();
}

int32_t cResources::operator[](int kind) const
{
    return resourceKindInRange(kind) ? amounts[kind] : 0;
}

bool cResources::IsEnough(const cResources& other) const
{
    // Kinds don't make up for each other: {5, 0, 0, 0} is not enough for {0, 1, 0, 0}.
    for (int kind = 0; kind < kResourceKinds; ++kind)
        if (amounts[kind] < other.amounts[kind])
            return false;
    return true;
}

bool cResources::IsZero() const
{
    for (int kind = 0; kind < kResourceKinds; ++kind)
        if (amounts[kind] > 0)
            return false;
    return true;
}

cResources cResources::SubtractClamped(const cResources& other) const
{
    cResources missing;
    for (int kind = 0; kind < kResourceKinds; ++kind) {
        // Call it on the price with the held amounts as other: a price of 10 with 4 held gives 6,
        // with 12 held gives 0.
        const int32_t left = amounts[kind] - other.amounts[kind];
        missing.amounts[kind] = left > 0 ? left : 0;
    }
    return missing;
}

void cResources::ReadIni(const char* file, const char* section)
{
    for (int kind = 0; kind < kResourceKinds; ++kind)
        amounts[kind] = Core::LimitSignedCount(iniGetInt(file, section, kResourceSetKeys[kind], 0));
}

void cResources::WriteIni(const char* file, const char* section) const
{
    for (int kind = 0; kind < kResourceKinds; ++kind)
        iniSetInt(file, section, kResourceSetKeys[kind], amounts[kind], false);
}

} // namespace Game
