/*
 * Checks the folder and file helpers against real temporary folders and changed environment
 * variables. The data folder tests point HOME at a temporary folder, so the folders they create
 * stay out of the user's own. The others cover creating, listing, deleting and replacing files,
 * and turning engine paths into POSIX ones. Throughout, failure is expected as false, an empty
 * string or an empty list.
 */
#include "platform/os/osFolders.h"
#include "platform/os/osTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

// The parent folder must already exist; the stream does not create it, and a failure here goes
// unreported.
void touch(const std::string& path)
{
    std::ofstream(path) << "x";
}

TEST(OsFolders, DataFoldersFollowTheXdgVariablesWithHomeDefaults)
{
    TempDir home;
    ScopedEnv homeEnv("HOME", home.path());
    struct Case {
        const char* var;
        std::string (*folder)();
        const char* fallback;
    };
    const Case cases[] = {
        {"XDG_DATA_HOME", osGetRoamingDataFolder, "/.local/share"},
        {"XDG_CACHE_HOME", osGetLocalDataFolder, "/.cache"},
    };
    for (const Case& c : cases) {
        {
            // Each block ends its ScopedEnv before the next one sets the same variable.
            ScopedEnv unset(c.var, std::nullopt);
            EXPECT_EQ(c.folder(), home.path() + c.fallback) << c.var;
            EXPECT_TRUE(osFolderExists(home.path() + c.fallback)) << "created when missing";
        }
        {
            // The trailing slash is expected to be dropped, so callers can append "/name" to
            // either kind of result.
            ScopedEnv set(c.var, home / "xdg/");
            EXPECT_EQ(c.folder(), home / "xdg") << c.var;
            EXPECT_TRUE(osFolderExists(home / "xdg"));
        }
        {
            ScopedEnv relative(c.var, "relative/dir"); // not absolute: ignored
            EXPECT_EQ(c.folder(), home.path() + c.fallback) << c.var;
        }
    }
}

TEST(OsFolders, NoFolderWithoutVariableOrHome)
{
    ScopedEnv home("HOME", std::nullopt);
    ScopedEnv data("XDG_DATA_HOME", std::nullopt);
    // Set but empty counts the same as not set.
    ScopedEnv cache("XDG_CACHE_HOME", "");
    EXPECT_EQ(osGetRoamingDataFolder(), "");
    EXPECT_EQ(osGetLocalDataFolder(), "");
}

TEST(OsFolders, CreateNestedFoldersListAndDeleteFiles)
{
    TempDir dir;
    std::string nested = dir / "a/b/c";
    EXPECT_TRUE(osCreateFolder(nested));
    EXPECT_TRUE(osCreateFolder(nested)) << "an existing folder is fine";
    EXPECT_TRUE(osFolderExists(nested));
    EXPECT_FALSE(osFileExists(nested)) << "a folder is not a file";

    touch(dir / "a/zeta.txt");
    touch(dir / "a/alpha.ini");
    EXPECT_TRUE(osFileExists(dir / "a/alpha.ini"));
    EXPECT_FALSE(osFolderExists(dir / "a/alpha.ini"));
    // Bare names in sorted order, although zeta.txt was created first.
    EXPECT_EQ(osListFiles(dir / "a"), (std::vector<std::string>{"alpha.ini", "zeta.txt"}))
        << "sub-folder b left out";

    EXPECT_TRUE(osDeleteFile(dir / "a/zeta.txt"));
    EXPECT_FALSE(osDeleteFile(dir / "a/zeta.txt")) << "already gone";
    EXPECT_FALSE(osDeleteFile(dir / "a/b")) << "folders are not deleted";
    EXPECT_TRUE(osFolderExists(dir / "a/b"));
    EXPECT_EQ(osListFiles(dir / "a"), (std::vector<std::string>{"alpha.ini"}));
}

// Covers a file standing where a folder is needed, empty paths and missing folders. An empty list
// can therefore mean an empty folder, a missing one or a path that is no folder.
TEST(OsFolders, FailuresAreResultsNotExceptions)
{
    TempDir dir;
    touch(dir / "file");
    EXPECT_FALSE(osCreateFolder(dir / "file/sub")) << "a file stands in the way";
    EXPECT_FALSE(osCreateFolder(""));
    EXPECT_TRUE(osListFiles(dir / "missing").empty());
    EXPECT_TRUE(osListFiles(dir / "file").empty());
    EXPECT_FALSE(osFileExists(""));
    EXPECT_FALSE(osFolderExists(dir / "missing"));
}

TEST(OsFolders, Utf8NamesWork)
{
    TempDir dir;
    std::string folder = dir / "données/профиль";
    ASSERT_TRUE(osCreateFolder(folder));
    touch(folder + "/игрок ✓.ini");
    EXPECT_EQ(osListFiles(folder), (std::vector<std::string>{"игрок ✓.ini"}));
    EXPECT_TRUE(osDeleteFile(folder + "/игрок ✓.ini"));
}

TEST(OsFolders, EnginePathsBecomePosixPaths)
{
    struct Case {
        const char* engine;
        const char* posix;
    };
    // Backslashes become slashes, a leading "./" goes and doubled separators collapse, so
    // ".\\data\\x" with each separator doubled gives "data/x". A path with nothing left becomes
    // "." and not an empty string, while a leading ".." stays.
    const Case cases[] = {
        {".\\data\\a.ini", "data/a.ini"},
        {".\\", "."},
        {".", "."},
        {"", "."},
        {"data/maps\\1\\map.ini", "data/maps/1/map.ini"},
        {"\\home\\u\\.local\\share\\My_Game", "/home/u/.local/share/My_Game"},
        {".\\\\data\\\\x", "data/x"},
        {"./.\\data", "data"},
        {"..\\up", "../up"},
        {"name.txt", "name.txt"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(osPathFromEngine(c.engine), c.posix) << c.engine;
}

TEST(OsFolders, ProgramFolderHoldsTheRunningProgram)
{
    const std::string folder = osGetProgramFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.front(), '/');
    EXPECT_NE(folder.back(), '/');
    // Ties the test to the name of its own executable: renaming the program means changing this
    // line.
    EXPECT_TRUE(osFileExists(folder + "/test_platform_os"));
}

} // namespace

TEST(OsFolders, ReplaceMovesAFileOverAnother)
{
    TempDir dir;
    std::ofstream(dir / "new.tmp") << "new";
    std::ofstream(dir / "file.ini") << "old";
    EXPECT_TRUE(osFileReplace(dir / "new.tmp", dir / "file.ini"));
    EXPECT_FALSE(osFileExists(dir / "new.tmp"));
    std::ifstream in(dir / "file.ini");
    std::string text;
    in >> text;
    EXPECT_EQ(text, "new");

    // Replacing also works as a plain rename when the target does not exist; file.ini is gone
    // afterwards.
    EXPECT_TRUE(osFileReplace(dir / "file.ini", dir / "fresh.ini")) << "no file to replace";
    // The source is missing, and fresh.ini must survive: a replace that deleted the target first
    // would lose it here.
    EXPECT_FALSE(osFileReplace(dir / "missing", dir / "fresh.ini"));
    EXPECT_TRUE(osFileExists(dir / "fresh.ini")) << "a failed move leaves the target";
    EXPECT_FALSE(osFileReplace("", dir / "fresh.ini"));
    EXPECT_FALSE(osFileReplace(dir / "fresh.ini", ""));
}
