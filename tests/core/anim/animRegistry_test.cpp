// The registry: order and lookups, sprites on demand, groups, the shared empty record, the dump
// and the XML reader.
#include "animTestKit.h"

#include "core/util/strHash.h"
#include "engine/graphics/CBaseSprite.h"

namespace {

using namespace frameanim;
using Core::gAnimationManager;

// Drives the one global animation registry through small record lists: a test writes any images it
// needs with Strip, fills the registry with LoadAll or the XML reader, then checks what lookups,
// reference counts and log lines come out. Sprites are loaded only when a record is first asked
// for or its group is loaded, so the image has to be written before that call. The record's
// refCount and the sprite's own m_refCount are separate counts, and several tests depend on the
// difference. The registry is shared state, so each test begins by loading its own records.
class AnimRegistry : public FrameAnimTest {
protected:
    Core::cAnimationDesc& Record(const char* name)
    {
        // An unknown name gives index -1, and RecordAt turns that into the shared empty record. A
        // misspelled name therefore reads as an empty record instead of stopping the test.
        return gAnimationManager.RecordAt(gAnimationManager.FindIndex(strHashSafe(name)));
    }
};

TEST_F(AnimRegistry, EqualIdsKeepFileOrderAndFindIndexGivesTheFirst)
{
    std::vector<sRecord> records;
    for (int i = 0; i < 30; ++i)
        records.push_back(Numbered("Sorted_", i));
    sRecord twin = Numbered("Twin", 0);
    twin.name = "Twin";
    twin.path = "first.png";
    // The first twin goes in at place 5 and the second at the end, with 25 other records between
    // them. They end up side by side in file order only if the ordering by id keeps equal ids as
    // they came.
    records.insert(records.begin() + 5, twin);
    twin.path = "second.png";
    records.push_back(twin);
    LoadAll(records);
    const int32_t index = gAnimationManager.FindIndex(strHashSafe("Twin"));
    ASSERT_GE(index, 0);
    EXPECT_STREQ(gAnimationManager.RecordAt(index).path, "first.png");
    // Stepping to index + 1 works because equal ids lie next to each other and FindIndex gives the
    // first of them.
    EXPECT_STREQ(gAnimationManager.RecordAt(index + 1).path, "second.png");
    for (int i = 0; i < 30; ++i) {
        const std::string name = "Sorted_" + std::to_string(i);
        const int32_t at = gAnimationManager.FindIndex(strHashSafe(name.c_str()));
        ASSERT_GE(at, 0) << name;
        EXPECT_EQ(gAnimationManager.RecordAt(at).name, name);
    }
    EXPECT_EQ(gAnimationManager.FindIndex(strHashSafe("Nobody")), -1);
}

TEST_F(AnimRegistry, GetLoadsTheSpriteOnceWithoutAReference)
{
    // The strip holds four frames of 40 x 20, and GetHeight below gives 20, the height of one
    // frame.
    Strip("anim/walk_0.png", 40, 20, 4);
    sRecord r = Numbered("Walk_", 0);
    r.frames = 4;
    r.period = 800;
    LoadAll({r});
    // An unknown name, a null name and id 0 all give null rather than the shared empty record, so
    // callers can tell a miss.
    EXPECT_EQ(gAnimationManager.Get("Unknown"), nullptr);
    EXPECT_EQ(gAnimationManager.Get(nullptr), nullptr);
    EXPECT_EQ(gAnimationManager.GetById(0), nullptr);

    Core::cAnimationPlayer* t = gAnimationManager.Get("Walk_0");
    ASSERT_NE(t, nullptr);
    ASSERT_NE(t->sprite, nullptr);
    // The record's player holds the sprite, which makes the sprite's count 1. The record's
    // refCount stays 0, because Get takes no reference for its caller.
    EXPECT_EQ(t->sprite->m_refCount, 1);
    EXPECT_EQ(t->sprite->GetRowCount(), 4) << "the sprite takes the record's frames";
    EXPECT_EQ(grGetSpritePeriod(t->sprite), 800);
    EXPECT_EQ(t->sprite->GetHeight(), 20);
    CBaseSprite* const sprite = t->sprite;
    EXPECT_EQ(gAnimationManager.Get("Walk_0"), t);
    EXPECT_EQ(gAnimationManager.GetById(strHashSafe("Walk_0")), t);
    EXPECT_EQ(t->sprite, sprite);
    EXPECT_EQ(sprite->m_refCount, 1) << "loaded once";
    EXPECT_EQ(Record("Walk_0").refCount, 0);
}

TEST_F(AnimRegistry, AMissingImageLeavesTheTemplateWithoutSprite)
{
    // No Strip call here, so the record names an image that does not exist. Get still returns the
    // player, and a caller has to test the sprite separately.
    LoadAll({Numbered("Ghost_", 0)});
    Core::cAnimationPlayer* t = gAnimationManager.Get("Ghost_0");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->sprite, nullptr);
}

TEST_F(AnimRegistry, GroupLoadAndUnloadLeaveCountsWhereTheyWere)
{
    std::vector<sRecord> records;
    for (int i = 0; i < 3; ++i) {
        records.push_back(Numbered("Skin_", i, "skin2"));
        Strip(records.back().path, 8, 8);
    }
    records.push_back(Numbered("Other_", 0, "always"));
    Strip(records.back().path, 8, 8);
    LoadAll(records);

    gAnimationManager.Get("Skin_0"); // loaded on demand, no reference
    // The group was never loaded, so there is nothing to undo. If the unload released sprites
    // regardless, it would drop the one that Get has just loaded.
    gAnimationManager.UnloadGroup("skin2");
    EXPECT_EQ(Record("Skin_0").refCount, 0) << "an unload without its load does nothing";
    EXPECT_NE(Record("Skin_0").player.sprite, nullptr);

    // Loading the group puts one reference on each of its three records and loads their sprites.
    // Other_0 belongs to another group and stays unloaded.
    gAnimationManager.LoadGroup("skin2");
    for (const char* name : {"Skin_0", "Skin_1", "Skin_2"}) {
        EXPECT_EQ(Record(name).refCount, 1) << name;
        EXPECT_NE(Record(name).player.sprite, nullptr) << name;
    }
    EXPECT_EQ(Record("Other_0").player.sprite, nullptr);
    Core::cAnimationPlayer held;
    // Assign takes a reference of its own, so Skin_1 goes from 1 to 2. The player lives to the end
    // of the test body and covers both unloads below.
    held.Assign(*gAnimationManager.Get("Skin_1"));
    EXPECT_EQ(Record("Skin_1").refCount, 2);

    // Each count drops by one: Skin_0 from 1 to 0, which releases its sprite, and Skin_1 from 2 to
    // 1, which keeps it.
    gAnimationManager.UnloadGroup("skin2");
    EXPECT_EQ(gAnimationManager.GroupLoads("skin2"), 0);
    EXPECT_EQ(Record("Skin_0").refCount, 0);
    EXPECT_EQ(Record("Skin_0").player.sprite, nullptr) << "back at 0: released";
    EXPECT_EQ(Record("Skin_1").refCount, 1);
    EXPECT_NE(Record("Skin_1").player.sprite, nullptr) << "a player still holds it";
    gAnimationManager.UnloadGroup("skin2");
    EXPECT_EQ(Record("Skin_1").refCount, 1) << "no load left to undo";

    // A null or empty group name is ignored and not counted, so records without a group cannot be
    // loaded as if they formed one.
    gAnimationManager.LoadGroup(nullptr);
    gAnimationManager.LoadGroup("");
    EXPECT_EQ(gAnimationManager.GroupLoads(""), 0);
}

TEST_F(AnimRegistry, ReleaseByIdNeverGoesBelowZero)
{
    Strip("anim/once_0.png", 8, 8);
    LoadAll({Numbered("Once_", 0)});
    const uint32_t id = strHashSafe("Once_0");
    gAnimationManager.ReleaseById(id);
    EXPECT_EQ(Record("Once_0").refCount, 0);
    ASSERT_NE(gAnimationManager.AddReference(id), nullptr);
    // Get adds nothing to the count of 1 from AddReference, so the single release after it reaches
    // 0 and frees the sprite.
    gAnimationManager.Get("Once_0");
    gAnimationManager.ReleaseById(id);
    EXPECT_EQ(Record("Once_0").player.sprite, nullptr);
    gAnimationManager.ReleaseById(id);
    EXPECT_EQ(Record("Once_0").refCount, 0);
    EXPECT_EQ(gAnimationManager.AddReference(strHashSafe("None")), nullptr);
}

TEST_F(AnimRegistry, BadIndicesGiveTheSharedEmptyRecord)
{
    LoadAll({Numbered("Only_", 0)});
    Core::cAnimationDesc& below = gAnimationManager.RecordAt(-1);
    // With one record loaded, Count() is 1, the first index past the end.
    Core::cAnimationDesc& past = gAnimationManager.RecordAt(gAnimationManager.Count());
    EXPECT_EQ(&below, &past);
    EXPECT_STREQ(below.name, "");
    EXPECT_EQ(below.player.id, 0u);
    EXPECT_NE(&gAnimationManager.RecordAt(0), &below);
    gAnimationManager.Reset();
    // Index 0 was a real record before Reset. Now it is out of range and gives the same shared
    // object as before.
    EXPECT_EQ(&gAnimationManager.RecordAt(0), &below) << "an empty registry has only the shared one";
}

TEST_F(AnimRegistry, GetNameFindsTheRecordOfAPlayer)
{
    LoadAll({Numbered("Named_", 0), Numbered("Named_", 1)});
    Core::cAnimationPlayer p;
    // Only the id is set. GetName looks the record up by that id and needs neither a sprite nor an
    // Assign.
    p.id = strHashSafe("Named_1");
    EXPECT_STREQ(gAnimationManager.GetName(p), "Named_1");
    p.id = 12345;
    EXPECT_EQ(gAnimationManager.GetName(p), nullptr);
}

TEST_F(AnimRegistry, DumpListsLoadedRecordsAndBothCounts)
{
    Strip("anim/dump_0.png", 8, 8);
    Strip("anim/dump_2.png", 8, 8);
    LoadAll({Numbered("Dump_", 0, "always"), Numbered("Dump_", 1), Numbered("Dump_", 2)});
    gAnimationManager.LoadGroup("always");
    // Dump_0 now has a count of 1 from its group and Dump_2 a count of 0 from Get, while Dump_1 is
    // not loaded. The dump must list the first two.
    gAnimationManager.Get("Dump_2");
    OpenLog();
    gAnimationManager.Dump();
    const std::string rule = "[cAnimationManager::Dump]------------------------------------";
    std::vector<std::string> expected = {rule};
    // The expected lines follow the registry's own order, since sorting by id may put Dump_2
    // before Dump_0.
    for (int i = 0; i < gAnimationManager.Count(); ++i) {
        const Core::cAnimationDesc& r = gAnimationManager.RecordAt(i);
        if (r.player.sprite)
            expected.push_back("[cAnimationManager] " + std::string(r.name) +
                               " - refNum: " + std::to_string(r.refCount));
    }
    // The rule and two loaded records make 3. Without this check, a load that failed would shorten
    // the expected list as well as the dump.
    ASSERT_EQ(expected.size(), 3u);
    expected.push_back("[cAnimationManager] loaded 2");
    expected.push_back("[cAnimationManager] total 3");
    expected.push_back(rule);
    EXPECT_EQ(LogLines(), expected);
}

TEST_F(AnimRegistry, OnDemandLoadsAreLoggedUnderTheDumpSwitch)
{
    Strip("anim/logged_0.png", 8, 8);
    LoadAll({Numbered("Logged_", 0)});
    Switches("Game_Dump_Animations=1\n");
    OpenLog();
    gAnimationManager.Get("Logged_0");
    // The second Get finds the sprite already loaded, so only the first one writes a line.
    gAnimationManager.Get("Logged_0");
    EXPECT_EQ(LogLines(),
              std::vector<std::string>{"[cAnimationManager] Logged_0 loaded on demand refNum : 0"});
    // Empties the switches again so that the dump switch does not stay on.
    Switches("");
}

TEST_F(AnimRegistry, XmlAnimationElementsBecomeRecords)
{
    TiXmlDocument doc;
    // The element name matches in any case but only as a whole: three spellings of "animation" are
    // read and "Animations" is skipped.
    doc.Parse("<Root>"
              "<animation id=\"Xml_A\" group=\"always\" path=\"a.png\" frames=\"6\" isFlipX=\"1\""
              " StickOnEnd=\"1\" isNoCenter=\"1\" isAdd=\"1\" alpha=\"_a.tga\"/>"
              "<Animations id=\"Skipped\"/>"
              "<ANIMATION id=\"Xml_B\" period=\"0\" frames=\"128\" isLoop=\"1\" isReverse=\"1\""
              " isFlipY=\"1\"/>"
              "<Animation id=\"Xml_C\" period=\"250\"/>"
              "</Root>");
    ASSERT_FALSE(doc.Error());
    // The registry is itself the visitor that the document walks through its elements. Sort
    // follows before any lookup by id.
    doc.Accept(&gAnimationManager);
    gAnimationManager.Sort();
    ASSERT_EQ(gAnimationManager.Count(), 3);
    EXPECT_EQ(gAnimationManager.FindIndex(strHashSafe("Skipped")), -1);

    const Core::cAnimationDesc& a = Record("Xml_A");
    EXPECT_EQ(a.player.timer.period, 1000) << "a missing period gives 1000";
    EXPECT_EQ(a.player.frames, 6);
    // isNoCenter takes away the centred flag that Xml_B and Xml_C get by default. StickOnEnd sets
    // a flag on the player and also one on its timer, checked next.
    EXPECT_EQ(a.player.flags, Core::ANIM_FLIP_X | Core::ANIM_STICK_ON_END | Core::ANIM_ADDITIVE);
    EXPECT_TRUE(a.player.timer.flags & Core::TIMER_KEEP_END);
    EXPECT_STREQ(a.group, "always");
    EXPECT_STREQ(a.path, "a.png");
    ASSERT_NE(a.alpha, nullptr);
    EXPECT_STREQ(a.alpha, "_a.tga");

    const Core::cAnimationDesc& b = Record("Xml_B");
    EXPECT_EQ(b.player.timer.period, 1000) << "period 0 means 1000";
    EXPECT_EQ(b.player.frames, 0) << "the low 7 bits of 128";
    EXPECT_EQ(b.player.flags,
              Core::ANIM_LOOP | Core::ANIM_REVERSE | Core::ANIM_FLIP_Y | Core::ANIM_CENTRED);

    const Core::cAnimationDesc& c = Record("Xml_C");
    EXPECT_EQ(c.player.timer.period, 250);
    // A missing frame count gives 1, while the 128 of Xml_B is cut to 0 (128 & 127).
    EXPECT_EQ(c.player.frames, 1);
    EXPECT_EQ(c.player.flags, Core::ANIM_CENTRED);
    EXPECT_EQ(c.groupId, 0u);
}

} // namespace
