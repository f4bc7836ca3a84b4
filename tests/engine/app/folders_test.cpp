/*
 * Checks where the application frame puts its user, local and temporary folders, and how the path
 * helpers join, create and clear folders. Cases write a game.ini into the fresh work folder and
 * then ask for a folder; the data and cache homes of the fixture redirect the results there.
 * Returned paths use backslashes after the root, so the expected values go through engineForm,
 * while checks on the disk use the plain POSIX path.
 */
#include "appTestKit.h"

#include "engine/app/appFolders.h"
#include "engine/base/gString.h"

#include <filesystem>

namespace {

namespace fs = std::filesystem;

std::string utf8(const gWString& text)
{
    gString s;
    s.AssignWide(text);
    return s.c_str();
}

gWString wide(const char* text)
{
    gWString w;
    w.AssignUtf8(text);
    return w;
}

// The engine form of a POSIX folder: "/" after the root becomes "\".
std::string engineForm(std::string path)
{
    // Starts at 1 to leave the root slash alone: "/tmp/x" becomes "/tmp\x".
    for (size_t i = 1; i < path.size(); ++i)
        if (path[i] == '/')
            path[i] = '\\';
    return path;
}

using AppFolders = AppTest;

TEST(AppFolderName, EveryCharacterButAsciiLettersAndDigitsBecomesUnderscore)
{
    // Characters are replaced one for one and runs are not merged, so "c..d" gives "c__d". A
    // non-ASCII letter counts as one character however many UTF-8 bytes it has: the five
    // characters of the last title give five in the name.
    const struct {
        const char16_t* title;
        const char* name;
    } cases[] = {
        {u"My Game 2!", "My_Game_2_"}, {u"Demo", "Demo"},   {u"", ""},
        {u"a/b\\c..d", "a_b_c__d"},    {u"Ünï-κ", "_n___"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(utf8(appFolderNameFromTitle(c.title)), c.name) << c.name;
}

TEST_F(AppFolders, UserFolderIsTheGameNameUnderTheRoamingDataFolder)
{
    WriteGameIni("[main]\nname=My Game 2!\n");
    const std::string expected = engineForm(DataHome()) + "\\My_Game_2_";
    char buffer[1024];
    appGetUserFolder(buffer, sizeof(buffer));
    EXPECT_EQ(std::string(buffer), expected);
    EXPECT_TRUE(fs::is_directory(DataHome() + "/My_Game_2_")) << "created when missing";
}

TEST_F(AppFolders, PathKeyNamesTheFoldersAndTheTemporaryFolderLiesInTheLocalOne)
{
    // With both keys present, path wins over name.
    WriteGameIni("[main]\nname=Demo Game\npath=DemoGame\n");
    EXPECT_EQ(utf8(appUserFolder()), engineForm(DataHome()) + "\\DemoGame");
    EXPECT_EQ(utf8(appLocalFolder()), engineForm(CacheHome()) + "\\DemoGame");
    EXPECT_EQ(std::string(appGetTempFolder()),
              engineForm(CacheHome()) + "\\DemoGame\\org.braskengine.temp");
    EXPECT_TRUE(fs::is_directory(CacheHome() + "/DemoGame/org.braskengine.temp"));
}

TEST_F(AppFolders, CopiesAreCutToTheCallersBuffer)
{
    WriteGameIni("[main]\npath=DemoGame\n");
    const std::string full = utf8(appUserFolder());
    ASSERT_GT(full.size(), 8u);

    char16_t wideBuffer[9];
    // A marker just past the 8 units the call is told about. The size includes the terminator, so
    // 7 characters of the path fit.
    wideBuffer[8] = u'#';
    appGetUserFolderW(wideBuffer, 8);
    EXPECT_EQ(utf8(gWString(wideBuffer)), full.substr(0, 7));
    EXPECT_EQ(wideBuffer[8], u'#') << "nothing written past the buffer";

    char narrow[6];
    appGetLocalFolder(narrow, sizeof(narrow));
    EXPECT_EQ(std::string(narrow), utf8(appLocalFolder()).substr(0, 5));

    // Two bytes hold one character and the terminator, so the result is a lone dot.
    char game[2];
    appGetGameFolder(game, sizeof(game));
    EXPECT_EQ(std::string(game), ".");
    char16_t gameW[8];
    appGetGameFolderW(gameW, 8);
    EXPECT_EQ(utf8(gWString(gameW)), ".\\");
}

TEST_F(AppFolders, WideCopiesNeverEndBetweenTheHalvesOfASurrogatePair)
{
    WriteGameIni("[main]\npath=Game\xF0\x9F\x98\x80\n"); // a character outside the BMP
    const gWString& full = appUserFolder();
    const int n = full.Length();
    ASSERT_GT(n, 2);
    // The character takes two UTF-16 units, so its first half is the unit before the last.
    ASSERT_EQ(full.c_str()[n - 2], char16_t(0xD83D));
    char16_t buffer[64];
    ASSERT_LT(n, 64);
    // Room for all but the last unit: the whole pair is left out.
    appGetUserFolderW(buffer, n);
    // A size of n leaves room for n - 1 units plus the terminator, which would end on the first
    // half. Both halves are dropped, and they are 4 bytes in UTF-8.
    EXPECT_EQ(utf8(gWString(buffer)), utf8(full).substr(0, utf8(full).size() - 4));
    appGetUserFolderW(buffer, n + 1);
    EXPECT_EQ(utf8(gWString(buffer)), utf8(full)) << "room for everything";
}

TEST(AppPaths, JoiningAddsOneSeparatorOnlyWhereNeeded)
{
    // Either slash counts as an existing separator. The two functions differ for an empty folder:
    // strJoinPath still puts a backslash in front, fsJoinPathW returns the bare name.
    const struct {
        const char* folder;
        const char* name;
        const char* joined;   // strJoinPath
        const char* joinedFs; // fsJoinPathW
    } cases[] = {
        {"a", "b.ini", "a\\b.ini", "a\\b.ini"},
        {"a\\", "b.ini", "a\\b.ini", "a\\b.ini"},
        {"a/", "b.ini", "a/b.ini", "a/b.ini"},
        {"", "b.ini", "\\b.ini", "b.ini"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(utf8(strJoinPath(wide(c.folder), wide(c.name))), c.joined) << c.folder;
        EXPECT_EQ(utf8(fsJoinPathW(wide(c.folder), wide(c.name))), c.joinedFs) << c.folder;
    }
}

TEST_F(AppFolders, CreateDirectoryMakesEveryParentAndClearFolderKeepsSubFolders)
{
    // Both kinds of separator work, even mixed in one path, and missing parents are created on the
    // way.
    EXPECT_TRUE(fsCreateDirectory("one/two\\three"));
    EXPECT_TRUE(fs::is_directory(work.Path() / "one/two/three"));
    EXPECT_TRUE(fsCreateDirectoryW(u"four\\five"));
    EXPECT_TRUE(fs::is_directory(work.Path() / "four/five"));
    EXPECT_FALSE(fsCreateDirectory(""));

    work.Write("one/a.txt", "a");
    work.Write("one/b.dat", "b");
    work.Write("one/two/c.txt", "c");
    // Clearing goes by location, not by extension: both files directly in the folder disappear.
    fsClearFolder("one");
    EXPECT_FALSE(work.Exists("one/a.txt"));
    EXPECT_FALSE(work.Exists("one/b.dat"));
    EXPECT_TRUE(work.Exists("one/two/c.txt")) << "files of sub-folders stay";

    fsClearFolderW(u"one\\two");
    EXPECT_FALSE(work.Exists("one/two/c.txt"));
    // The emptied folder keeps its own sub-folder, as the first call kept "two".
    EXPECT_TRUE(fs::is_directory(work.Path() / "one/two/three"));
}

} // namespace
