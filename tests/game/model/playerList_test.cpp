// The players list: names accepted and refused, selection, deletion, its section in the
// per-user settings file, and the profile it owns.
#include "engine/config/gIni.h"
#include "profileTestKit.h"

#include "engine/base/strConvert.h"

#include <string>

namespace {

// Drives the players list through its rules: which names it takes, what selecting and deleting do
// to the current index and to the profile, and what a load keeps of a bad file. Some tests use a
// list of their own; those that follow the selected player work on the global gPlayerList and look
// at its profile through cProfile::Instance(). Results are checked in memory and on disk, with the
// INI cache emptied first where a value must come from the file.
std::u16string PlayerName(const cPlayerList& list, int index)
{
    return list.GetName(index);
}

} // namespace

using PlayerListTest = ProfileTest;

TEST_F(PlayerListTest, AddPlayerRefusesBadNames)
{
    cPlayerList list;
    // Ann has to be in the list first, or "ann" further down would not be a duplicate.
    ASSERT_TRUE(list.AddPlayer(u"Ann"));
    const struct {
        const char16_t* name;
        const char* why;
    } refused[] = {
        {u"", "empty"},
        {nullptr, "null"},
        {u"Ninechars", "9 characters"},
        {u"ann", "Ann exists"},
        {u"a b", "a blank ends a key"},
        {u"a\tb", "a tab ends a key"},
        {u"a=b", "= ends a key"},
        {u"[x", "[ opens a header"},
        {u"x]", "] closes a header"},
        {u";x", "; first is a comment"},
        {u"\"x", "a leading quote is dropped from values"},
        {u"B_Normal", "player B's Normal section"},
        {u"B_notime", "player B's NoTime section"},
    };
    for (const auto& r : refused)
        EXPECT_FALSE(list.AddPlayer(r.name)) << r.why;
    // A refused name leaves no trace: the count is still Ann alone.
    EXPECT_EQ(list.GetCount(), 1);

    // Near misses of the refused names: Eight888 has exactly 8 characters, x;y has its semicolon
    // past the start, and C_ ends in an underscore with no mode name after it. With Ann these
    // seven fill the list to 8.
    for (const char16_t* name : {u"Bob", u"Eight888", u"a/b", u"Zoë", u"x;y", u"C_", u"D-E"})
        EXPECT_TRUE(list.AddPlayer(name));
    // The name itself is fine, with 5 characters and no special ones, so only the full list can
    // refuse it.
    EXPECT_FALSE(list.AddPlayer(u"Ninth")) << "8 players at most";
    EXPECT_EQ(list.GetCount(), 8);
    // The order of adding gives the index: Ann 0, Bob 1, Eight888 2, a/b 3.
    EXPECT_EQ(list.FindPlayer(u"A\\B"), 3) << "case and slash direction ignored";
    EXPECT_EQ(list.FindPlayer(u"Ninechars"), -1);
    EXPECT_EQ(list.FindPlayer(u""), -1);
}

TEST_F(PlayerListTest, SelectingSavesTheOldProfileAndLoadsTheNew)
{
    // Static, so that the lambda can count without a capture. It is set back to 0 because a static
    // keeps its value when the test is repeated in one process.
    static int selections;
    selections = 0;
    gameSetPlayerSelectedHook([] { ++selections; });
    work.Write("user/profile.ini", "[Bob]\nBob_music=0.25\n");
    ASSERT_TRUE(gPlayerList.AddPlayer(u"Ann"));
    ASSERT_TRUE(gPlayerList.AddPlayer(u"Bob"));
    gPlayerList.SelectPlayer(0);
    cProfile* ann = cProfile::Instance();
    EXPECT_STREQ(ann->name.c_str(), "Ann");
    // Level 9 exists only in memory here; nothing in this test saves it by hand.
    ann->SetCurrentLevel(9, true);

    gPlayerList.SelectByName(u"BOB");
    EXPECT_EQ(gPlayerList.GetCurrent(), 1);
    // Saved empties the INI cache before reading, so the 9 comes from the disk and was written by
    // selecting Bob.
    EXPECT_EQ(Saved("Ann_Normal", "Ann_Normal_level"), "9");
    EXPECT_STREQ(cProfile::Instance()->name.c_str(), "Bob");
    EXPECT_FLOAT_EQ(cProfile::Instance()->music, 0.25f);
    EXPECT_EQ(selections, 2);

    // Valid indexes are 0 and 1, so 2 is the first one past the end. A refused selection keeps Bob
    // current and must not call the hook, which the last check of the count covers.
    for (int index : {-1, 2, 100}) {
        gPlayerList.SelectPlayer(index);
        EXPECT_EQ(gPlayerList.GetCurrent(), 1) << index;
    }
    gPlayerList.SelectByName(u"Cid");
    EXPECT_EQ(gPlayerList.GetCurrent(), 1);
    EXPECT_EQ(selections, 2);
}

TEST_F(PlayerListTest, DeletingTheOnlyPlayerLeavesNone)
{
    ASSERT_TRUE(gPlayerList.AddPlayer(u"Ann"));
    gPlayerList.SelectPlayer(0);
    cProfile::Instance()->SetMode(2);
    gPlayerList.Save();
    // Proves that the section was there before the deletion; without this the search for it
    // afterwards would pass for nothing.
    ASSERT_NE(work.Read("user/profile.ini").find("[Ann_NoTime]"), std::string::npos);

    gPlayerList.DeletePlayer(0);
    EXPECT_EQ(gPlayerList.GetCurrent(), -1);
    EXPECT_EQ(gPlayerList.GetCount(), 0);
    EXPECT_EQ(iniFindFile(profileGetPlayersPath()), nullptr) << "the INI cache emptied";
    // The raw text is searched because Saved returns "" both for a missing section and for a
    // missing key, and would overlook a header left behind.
    const std::string saved = work.Read("user/profile.ini");
    // The closing bracket matters: "[Ann]" does not match inside "[Ann_Normal]", so each section
    // is looked for on its own.
    for (const char* section : {"[Ann]", "[Ann_Normal]", "[Ann_Multiclick]", "[Ann_NoTime]"})
        EXPECT_EQ(saved.find(section), std::string::npos) << section << " in " << saved;
    EXPECT_STREQ(cProfile::Instance()->name.c_str(), "") << "a profile of nobody";
}

TEST_F(PlayerListTest, DeletingMovesTheCurrentIndex)
{
    // A missing sound loads as 1.0, so 0.5 can only come from this section.
    work.Write("user/profile.ini", "[Cid]\nCid_sound=0.5\n");
    for (const char16_t* name : {u"Ann", u"Bob", u"Cid"})
        ASSERT_TRUE(gPlayerList.AddPlayer(name));
    gPlayerList.SelectPlayer(2);
    gPlayerList.DeletePlayer(0);
    // Cid stood at 2; with Ann gone from 0 everyone moves down one, and the current index must
    // follow to 1 to stay on the same player.
    EXPECT_EQ(gPlayerList.GetCurrent(), 1);
    EXPECT_EQ(PlayerName(gPlayerList, 1), u"Cid");
    EXPECT_STREQ(cProfile::Instance()->name.c_str(), "Cid");
    EXPECT_FLOAT_EQ(cProfile::Instance()->sound, 0.5f) << "loaded at once";

    for (int index : {-1, 2, 50})
        gPlayerList.DeletePlayer(index);
    EXPECT_EQ(gPlayerList.GetCount(), 2);
    EXPECT_EQ(PlayerName(gPlayerList, 0), u"Bob");

    gPlayerList.DeletePlayer(1);   // the current one, the last in the list
    // Index 1 no longer exists, so the selection falls back to the player before it, and the
    // profile changes with it.
    EXPECT_EQ(gPlayerList.GetCurrent(), 0);
    EXPECT_STREQ(cProfile::Instance()->name.c_str(), "Bob");
}

TEST_F(PlayerListTest, ListRoundTripsAWideNameInMulticlick)
{
    // The limit of 8 counts characters, not bytes: each of these takes 3 bytes in UTF-8.
    const std::u16string wide = u"日本語日本語日本";   // 8 characters, 24 UTF-8 bytes
    ASSERT_TRUE(gPlayerList.AddPlayer(wide.c_str()));
    ASSERT_TRUE(gPlayerList.AddPlayer(u"Bob"));
    gPlayerList.SelectPlayer(0);
    // The mode comes first, since the level and the label are stored for the mode that is current
    // when they are set.
    cProfile::Instance()->SetMode(1);
    cProfile::Instance()->SetCurrentLevel(17, true);
    cProfile::Instance()->SetLevelLabel(17, true);
    gPlayerList.Save();
    // A new list and an empty INI cache leave Load nothing but the files to work from.
    gPlayerList = cPlayerList();
    iniFreeAll();

    gPlayerList.Load();
    ASSERT_EQ(gPlayerList.GetCount(), 2);
    EXPECT_EQ(PlayerName(gPlayerList, 0), wide);
    EXPECT_EQ(gPlayerList.GetCurrent(), 0);
    cProfile* p = cProfile::Instance();
    char* utf8 = strToUtf8(wide.c_str());
    EXPECT_STREQ(p->name.c_str(), utf8);
    EXPECT_EQ(p->mode, 1);
    EXPECT_EQ(p->level.At(1), 17);
    EXPECT_EQ(p->levelMax.At(1), 17);
    // Tables are counted from 0, so level 17 is at index 16 of mode 1.
    EXPECT_EQ(p->lft.At(1).At(16), 1);
    EXPECT_EQ(Saved((std::string(utf8) + "_Multiclick").c_str(), "main_name"),
              std::string(utf8) + "_Multiclick");
    memFree(utf8);
}

TEST_F(PlayerListTest, LoadReadsAtMostEightNames)
{
    // The amount is far above the 8 places and must be cut down to them; the ninth name, P9, is
    // dropped.
    std::string players = "[Players]\nrelease=1\namount=2000000000\ncurrent=1\n";
    for (int i = 1; i <= 9; ++i)
        players += "player" + std::to_string(i) + "=P" + std::to_string(i) + "\n";
    work.Write("user/profgame.ini", players);
    gPlayerList.Load();
    EXPECT_EQ(gPlayerList.GetCount(), 8);
    EXPECT_EQ(gPlayerList.GetCurrent(), 1);
    // The current index counts from 0 and the keys from 1, so current=1 means player2.
    EXPECT_STREQ(cProfile::Instance()->name.c_str(), "P2");
}

// A name that would not read back from the profile file (its sections would stop the file's
// reading for every player) is left out; the current player is the one the list named.
TEST_F(PlayerListTest, LoadLeavesOutNamesThatWouldNotReadBack)
{
    // The current number refers to the places in the file, before names are left out. In the first
    // case 3 is Cy; "A b" and X_Normal go, so Cy ends up at index 1. In the second case the
    // current player is himself left out, and nobody takes his place.
    const struct {
        const char* players;
        int count;
        const char16_t* current;   // null: none
    } cases[] = {
        {"player1=A b\nplayer2=Bo\nplayer3=X_Normal\nplayer4=Cy\ncurrent=3\namount=4\n", 2, u"Cy"},
        {"player1=Bo\nplayer2=[x]\ncurrent=1\namount=2\n", 1, nullptr},
        // Cut to 10 characters, the name would end in blanks, which a reading drops.
        {"player1=Bob\f\f\f\f\f\f\fXY\nplayer2=Bo\ncurrent=1\namount=2\n", 1, u"Bo"},
        {"player1=Bo\nplayer2=Cy\ncurrent=1\namount=2\n", 2, u"Cy"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.players);
        work.Write("user/profgame.ini", std::string("[Players]\nrelease=1\n") + c.players);
        // Without this the cached text of the previous case could be read instead of the new file.
        iniFreeAll();
        gPlayerList = cPlayerList();
        gPlayerList.Load();
        EXPECT_EQ(gPlayerList.GetCount(), c.count);
        if (c.current) {
            EXPECT_EQ(std::u16string(gPlayerList.GetName(gPlayerList.GetCurrent())), c.current);
        } else {
            EXPECT_EQ(gPlayerList.GetCurrent(), -1);
        }
        // Saving what was kept and reading the profile file to its end shows that none of the
        // names broke it.
        gPlayerList.Save();
        iniFreeAll();
        EXPECT_TRUE(iniGetFile(profileGetPlayersPath())->IsLoadComplete());
    }
}

TEST_F(PlayerListTest, LoadSelectsOnlyAPlayerItFinds)
{
    // A name of 9 characters or an empty one still counts as a player here, but is not selected. A
    // negative amount gives an empty list, and release=0 does so even with a name present.
    const struct {
        const char* file;
        int count, current;
    } cases[] = {
        {"[Players]\nrelease=0\namount=1\nplayer1=Ann\ncurrent=0\n", 0, -1},
        {"[Players]\nrelease=1\namount=1\nplayer1=Ann\ncurrent=3\n", 1, -1},
        {"[Players]\nrelease=1\namount=1\nplayer1=Ann\n", 1, 0},   // current defaults to 0
        {"[Players]\nrelease=1\namount=2\nplayer1=Ninechars\nplayer2=Bob\ncurrent=0\n", 2, -1},
        {"[Players]\nrelease=1\namount=-1\nplayer1=Ann\ncurrent=0\n", 0, -1},
        {"[Players]\nrelease=1\namount=1\ncurrent=0\n", 1, -1},   // an empty name
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        gPlayerList = cPlayerList();
        work.Write("user/profgame.ini", c.file);
        iniFreeAll();
        gPlayerList.Load();
        EXPECT_EQ(gPlayerList.GetCount(), c.count);
        EXPECT_EQ(gPlayerList.GetCurrent(), c.current);
    }
}

TEST_F(PlayerListTest, ProfileMadeWhileAPlayerIsCurrentLoadsAtOnce)
{
    work.Write("user/profile.ini", "[Ann]\nAnn_voices=0\n");
    cPlayerList list;
    ASSERT_TRUE(list.AddPlayer(u"Ann"));
    // Set directly, without SelectPlayer, so that the profile is first made by GetProfile with a
    // player already current.
    list.current = 0;
    cProfile* p = list.GetProfile();
    EXPECT_TRUE(p->IsLoaded());
    EXPECT_FALSE(p->voices);
    EXPECT_EQ(list.GetProfile(), p) << "one profile";

    // With nobody current there is still a profile, but nothing is loaded into it.
    cPlayerList empty;
    EXPECT_FALSE(empty.GetProfile()->IsLoaded());
}
