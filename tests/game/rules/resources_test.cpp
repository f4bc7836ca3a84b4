// Resource kinds and names, the resource set and the level-file key forms.
#include "game/rules/cResources.h"
#include "rulesTestKit.h"

#include <filesystem>

namespace {

using Game::cResourcePair;
using Game::cResources;

// The lookup ignores case but matches the whole name: "ORE" gives 2, while "Gold " with its
// trailing space gives 4. An unknown, empty or null name also ends in 4, the kind for no resource.
TEST(ResourceNames, KindsAndNames)
{
    struct Case {
        const char* name;
        int kind;
    };
    const Case cases[] = {{"Worker", 0}, {"food", 1},  {"ORE", 2}, {"Gold", 3},
                          {"Wood", 4},   {"Gold ", 4}, {"", 4},    {nullptr, 4}};
    for (const Case& c : cases)
        EXPECT_EQ(gameResourceKindFromName(c.name), c.kind) << (c.name ? c.name : "(null)");
    EXPECT_STREQ(gameResourceName(ResourceKind::Food), "Food");
    EXPECT_STREQ(gameResourceName(ResourceKind::Gold), "Gold");
    // A kind outside 0 to 3 must give an empty string and not null, since EXPECT_STREQ tells the
    // two apart.
    EXPECT_STREQ(gameResourceName(4), "");
    EXPECT_STREQ(gameResourceName(-1), "");
}

TEST(ResourceSet, CompareSubtractAndTheDummyKind)
{
    const cResources have{{1, 5, 0, 3}};
    EXPECT_TRUE(have.IsEnough(cResources{{1, 5, 0, 3}}));
    // A negative need is met by whatever is held, here 5 against -2.
    EXPECT_TRUE(have.IsEnough(cResources{{0, -2, 0, 0}}));
    // One short kind fails the whole set: no ore is held against a need of 1, though the other
    // needs are met.
    EXPECT_FALSE(have.IsEnough(cResources{{0, 0, 1, 0}}));
    EXPECT_FALSE(have.IsZero());
    // A set counts as zero when no amount is above 0, so -1 does not make it non-zero.
    EXPECT_TRUE((cResources{{0, -1, 0, 0}}).IsZero());
    // The subtraction runs kind by kind and stops at 0: 2-1=1, 5-5=0, 4-0=4, and 1-3=-2 becomes 0.
    const cResources missing = cResources{{2, 5, 4, 1}}.SubtractClamped(have);
    EXPECT_EQ(missing.amounts[0], 1);
    EXPECT_EQ(missing.amounts[1], 0);
    EXPECT_EQ(missing.amounts[2], 4);
    EXPECT_EQ(missing.amounts[3], 0);

    cResources set{{1, 2, 3, 4}};
    // Indexes outside the four kinds are legal and reach a dummy amount. It must read 0 again
    // after a write, and the real amounts next to it must stay as they were.
    set[4] = 99;
    set[-1] = 99;
    EXPECT_EQ(set[4], 0) << "writes to the dummy are lost";
    // std::as_const selects the const operator, which has to treat a bad index the same way.
    EXPECT_EQ(std::as_const(set)[7], 0);
    EXPECT_EQ(set[3], 4);
}

class ResourceKeysTest : public RulesTest {
protected:
    void SetUp() override
    {
        RulesTest::SetUp();
        work.Write("level.ini", "[Empty]\nresource=\nresourceValue=7\n"
                                "[Wood]\nresource=Wood\nresourceValue=12\n"
                                "[Gold]\nresource=gold\nresourceValue=9\n"
                                "[NoValue]\nresource=Ore\n"
                                "[Pairs]\nresourceType1=Food\nresourceValue1=5\n"
                                "resourceType2=\nresourceValue2=3\n"
                                "resourceType3=Stone\nresourceValue3=2\n"
                                "[Set]\nresourceValue=1\nresourceValue1=2\nresourceValue3=4\n");
    }
};

TEST_F(ResourceKeysTest, ReadOnePair)
{
    struct Case {
        const char* section;
        int kind;
        int32_t amount;
    };
    // An empty resource key cancels its value, so [Empty] gives 0 despite the 7. An unknown name
    // keeps it: Wood is kind 4 with amount 12.
    const Case cases[] = {
        {"Empty", 4, 0}, {"Wood", 4, 12}, {"Gold", 3, 9}, {"NoValue", 2, 0}, {"Absent", 4, 0}};
    for (const Case& c : cases) {
        const cResourcePair pair = gameReadResourceKey("level.ini", c.section);
        EXPECT_EQ(pair.kind, c.kind) << c.section;
        EXPECT_EQ(pair.amount, c.amount) << c.section;
    }
}

TEST_F(ResourceKeysTest, ReadFourPairsAndASet)
{
    cResourcePair pairs[4];
    gameReadResourcePairs("level.ini", "Pairs", pairs);
    // In the numbered form an empty type does not cancel its value: pair 2 is kind 4 with amount
    // 3. The absent fourth pair reads as kind 4 with 0.
    const int kinds[4] = {1, 4, 4, 4};
    const int32_t amounts[4] = {5, 3, 2, 0};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(pairs[i].kind, kinds[i]) << i;
        EXPECT_EQ(pairs[i].amount, amounts[i]) << i;
    }
    cResources set;
    // In the set form kind 0 uses the key without a number and kind n uses resourceValue<n>. The
    // missing resourceValue2 leaves ore at 0.
    set.ReadIni("level.ini", "Set");
    EXPECT_EQ(set.amounts[0], 1);
    EXPECT_EQ(set.amounts[1], 2);
    EXPECT_EQ(set.amounts[2], 0);
    EXPECT_EQ(set.amounts[3], 4);
}

TEST_F(ResourceKeysTest, WrittenFormsReadBackTheSame)
{
    gameWriteResourceKey("out.ini", "None", cResourcePair{4, 8});
    EXPECT_STREQ(iniGetString("out.ini", "None", "resource", "<none>"), "");
    EXPECT_STREQ(iniGetString("out.ini", "None", "resourceValue", "<none>"), "<none>")
        << "kind 4 writes resource= alone";

    gameWriteResourceKey("out.ini", "One", cResourcePair{3, 17});
    EXPECT_STREQ(iniGetString("out.ini", "One", "resource", ""), "Gold");
    const cResourcePair one = gameReadResourceKey("out.ini", "One");
    EXPECT_EQ(one.kind, 3);
    EXPECT_EQ(one.amount, 17);

    // Pair 2 has no kind but an amount, and pair 4 is negative; both must survive the round trip.
    const cResourcePair written[4] = {{0, 1}, {4, 6}, {2, 3}, {1, -2}};
    gameWriteResourcePairs("out.ini", "Four", written);
    EXPECT_STREQ(iniGetString("out.ini", "Four", "resourceType2", "<none>"), "");
    cResourcePair read[4];
    gameReadResourcePairs("out.ini", "Four", read);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(read[i].kind, written[i].kind) << i;
        EXPECT_EQ(read[i].amount, written[i].amount) << i;
    }

    const cResources set{{3, 0, 7, -1}};
    set.WriteIni("out.ini", "Set");
    // Saving and then freeing the loaded files makes ReadIni take the values from disk and not
    // from memory.
    iniSave("out.ini");
    iniFreeAll();
    cResources back;
    back.ReadIni("out.ini", "Set");
    for (int kind = 0; kind < kResourceKinds; ++kind)
        EXPECT_EQ(back.amounts[kind], set.amounts[kind]) << kind;
}

TEST_F(ResourceKeysTest, DisplayNamesFromTheTranslationFile)
{
    std::filesystem::create_directories(work.Path() / "data");
    std::filesystem::copy_file(std::filesystem::path(BRASK_DATA_DIR) / "translation.ini",
                               work.Path() / "data" / "translation.ini");
    EXPECT_EQ(std::u16string(gameResourceDisplayName(ResourceKind::Worker)), u"Worker");
    EXPECT_EQ(std::u16string(gameResourceDisplayName(ResourceKind::Gold)), u"Gold");
    EXPECT_EQ(std::u16string(gameResourceDisplayName(ResourceKind::None)), u"");
}

} // namespace
