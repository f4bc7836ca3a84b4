// The level-file key forms of resource pairs.
#include "game/rules/cResources.h"

#include "core/util/valueLimits.h"
#include "engine/base/gFixedString.h"
#include "engine/config/iniApi.h"

// Reads and writes resource kinds and amounts as ini keys in two forms: one pair under "resource"
// and "resourceValue", or four pairs under keys numbered from 1. Kinds are stored as names, and
// each amount read goes through Core::LimitSignedCount, while writing stores it as it stands.
// Readers and writers build the same key names separately, so a key changed on one side must
// change on the other.
Game::cResourcePair gameReadResourceKey(const char* file, const char* section)
{
    Game::cResourcePair pair;
    const char* name = iniGetString(file, section, "resource", "");
    // Without a name the pair keeps its default values and resourceValue is not read.
    if (!name || !*name)
        return pair;
    pair.kind = gameResourceKindFromName(name);
    pair.amount = Core::LimitSignedCount(iniGetInt(file, section, "resourceValue", 0));
    return pair;
}

void gameWriteResourceKey(const char* file, const char* section, const Game::cResourcePair& pair)
{
    // A kind outside the table becomes an empty name, which gameReadResourceKey takes as no
    // resource; resourceValue is left untouched.
    if (pair.kind < 0 || pair.kind >= kResourceKinds) {
        iniSetString(file, section, "resource", "", false);
        return;
    }
    iniSetString(file, section, "resource", gameResourceName(pair.kind), false);
    iniSetInt(file, section, "resourceValue", pair.amount, false);
}

void gameReadResourcePairs(const char* file, const char* section, Game::cResourcePair pairs[4])
{
    for (int i = 0; i < 4; ++i) {
        gFixedString<32> typeKey;
        gFixedString<32> valueKey;
        typeKey.Format("resourceType%d", i + 1);
        valueKey.Format("resourceValue%d", i + 1);
        pairs[i].kind = gameResourceKindFromName(iniGetString(file, section, typeKey, ""));
        pairs[i].amount = Core::LimitSignedCount(iniGetInt(file, section, valueKey, 0));
    }
}

void gameWriteResourcePairs(const char* file, const char* section,
                            const Game::cResourcePair pairs[4])
{
    for (int i = 0; i < 4; ++i) {
        gFixedString<32> typeKey;
        gFixedString<32> valueKey;
        typeKey.Format("resourceType%d", i + 1);
        valueKey.Format("resourceValue%d", i + 1);
        iniSetString(file, section, typeKey, gameResourceName(pairs[i].kind), false);
        iniSetInt(file, section, valueKey, pairs[i].amount, false);
    }
}
