// Resource kinds, their names, and the records every object class uses for costs, cargo and
// rewards. Tables indexed by kind answer a kind outside 0..3 with a shared dummy element:
// reads give 0, writes are lost.
#pragma once

#include <cstdint>

namespace ResourceKind {
enum : int {
    Worker, // "Worker"
    Food,   // "Food"
    Ore,    // "Ore"
    Gold,   // "Gold"
    None    // no resource
};
}

constexpr int kResourceKinds = 4;

// "Worker", "Food", "Ore" or "Gold"; "" for a kind outside 0..3.
const char* gameResourceName(int kind);
// The kind of a name, without regard to ASCII case; 4 for a null, empty or unknown name.
int gameResourceKindFromName(const char* name);
// The text of "#BONUS_NAME_" + the kind's name from "data/translation.ini"; "" for a kind
// outside 0..3 or a missing key.
const char16_t* gameResourceDisplayName(int kind);

namespace Game {

// Four amounts in kind order (Worker, Food, Ore, Gold).
struct cResources {
    int32_t amounts[kResourceKinds] = {};

    int32_t& operator[](int kind);      // the dummy outside 0..3
    int32_t operator[](int kind) const; // 0 outside 0..3

    // Every amount at least the other's.
    bool IsEnough(const cResources& other) const;
    // Every amount 0 or less.
    bool IsZero() const;
    // Per kind this amount minus the other's, negatives 0: what is still missing.
    cResources SubtractClamped(const cResources& other) const;

    // Keys resourceValue, resourceValue1, resourceValue2, resourceValue3 (Worker, Food, Ore,
    // Gold); a missing key reads 0. WriteIni sets the same keys in memory (no save).
    void ReadIni(const char* file, const char* section);
    void WriteIni(const char* file, const char* section) const;
};

// One resource kind and an amount: a worker's cargo, a bonus's content, an object's reward.
struct cResourcePair {
    int32_t kind = ResourceKind::None;
    int32_t amount = 0;
};

} // namespace Game

// Keys resource (the kind's name) and resourceValue. An empty resource key gives {4, 0}
// without reading resourceValue; an unknown name gives kind 4 with the amount read.
Game::cResourcePair gameReadResourceKey(const char* file, const char* section);
// resource = "" alone for a kind outside 0..3, else resource = the name and resourceValue.
void gameWriteResourceKey(const char* file, const char* section, const Game::cResourcePair& pair);
// Four pairs as keys resourceType1..4 and resourceValue1..4; an empty or unknown type gives
// kind 4 (the value still read).
void gameReadResourcePairs(const char* file, const char* section, Game::cResourcePair pairs[4]);
// Writes each pair's name (empty for kind 4) and value.
void gameWriteResourcePairs(const char* file, const char* section,
                            const Game::cResourcePair pairs[4]);
