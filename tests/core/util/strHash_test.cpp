/*
 * Checks the 32-bit name hash against fixed reference values, and its null-tolerant form against
 * the plain one. The last test ties it to the engine's own name hash, so ids from either function
 * can be compared for lower-case names.
 */
#include "core/util/strHash.h"
#include "engine/graphics/gTextureLib.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(NameHash, EveryTailLengthAgainstReferenceValues)
{
    // MurmurHash2, seed 12345, worked out with a separate reference implementation.
    const struct {
        const char* text;
        uint32_t id;
    } cases[] = {
        {"", 0x71b7ebf6u},
        {"a", 0xdd6eaa72u},
        {"ab", 0x46c7e4f2u},
        {"abc", 0xe64e1d8au},
        {"abcd", 0x2d36c2a6u},
        {"abcde", 0x0dd81b3bu},
        {"abcdef", 0xb11b6a31u},
        {"abcdefg", 0x526cd932u},
        {"\xff\x80\xfe", 0x97f977f0u}, // bytes read as unsigned
        {"data\\anim\\worker_walk.png", 0xde517095u},
    };
    // Lengths 0 to 7 cover each tail of 0 to 3 bytes, both without and with a full 4-byte block
    // before it.
    for (const auto& c : cases)
        EXPECT_EQ(strHash(c.text, static_cast<uint32_t>(std::strlen(c.text))), c.id) << c.text;
}

TEST(NameHash, SafeFormGivesZeroForNoName)
{
    EXPECT_EQ(strHashSafe(nullptr), 0u);
    // An empty name gives 0 here without being hashed, as the next check shows.
    EXPECT_EQ(strHashSafe(""), 0u);
    EXPECT_NE(strHash("", 0), 0u) << "the seed goes through the final mix";
    EXPECT_EQ(strHashSafe("abcde"), strHash("abcde", 5));
    const char withZero[] = {'a', 0, 'b'};
    EXPECT_NE(strHash(withZero, 3), strHash("a", 1)) << "the length, not the terminator, counts";
}

TEST(NameHash, AgreesWithTheEngineNameHashOnLowerCaseNames)
{
    for (const char* name : {"a", "worker", "abcdefg", "data\\anim\\worker_walk.png", "idle_07"})
        EXPECT_EQ(strHashSafe(name), grNameHash(name)) << name;
}

} // namespace
