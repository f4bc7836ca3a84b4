/*
 * Checks layered settings, player data and scores against real files in a temporary folder. The
 * profile getters look in the user's profgame.ini, then in [main_win] and [main] of game.ini, and
 * end at the caller's default; the settings getters leave out the user's file. Setters change the
 * copy in memory, and their last argument says whether to write it out at once. Files stay in
 * memory after the first read, so a test that changes one on disk calls iniFreeAll before reading
 * again. The user folder has to be set before profileInit.
 */
#include "engine/base/cSingleton.h"
#include "engine/config/iniApi.h"
#include "engine/config/settings.h"
#include "support/tempWorkFolder.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <string>

namespace {

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        user = (folder.Path() / "users" / "Demo").string();
        profileSetUserFolder(user.c_str());
        profileInit();
    }
    void TearDown() override
    {
        // The name is copied first, because deleting the current player also empties the name that
        // profileGetPlayerName returns.
        const std::string player = profileGetPlayerName();   // process state: cleared
        profileDeletePlayer(player.c_str());
        iniFreeAll();
        appDestroySingletons();
    }

    // The engine form of a path below the temporary folder: "\" after the leading "/".
    std::string EnginePath(const std::string& relative) const
    {
        std::string path = (folder.Path() / relative).string();
        for (size_t i = 1; i < path.size(); ++i)
            if (path[i] == '/')
                path[i] = '\\';
        return path;
    }

    TempWorkFolder folder;
    std::string user;
};

TEST_F(SettingsTest, PathsAndUserFolder)
{
    EXPECT_STREQ(profileGetSettingsPath(), ".\\game.ini");
    EXPECT_EQ(profileGetUserPath(), EnginePath("users/Demo/profgame.ini"));
    EXPECT_EQ(profileGetPlayersPath(), EnginePath("users/Demo/profile.ini"));
    EXPECT_EQ(profileGetScoresPath(), EnginePath("users/Demo/scores.ini"));
    EXPECT_TRUE(folder.Exists("users/Demo"));   // made with its parents

    // The trailing slash must not double the separator in the resulting path. The new folder is
    // followed by another profileInit.
    profileSetUserFolder((folder.Path() / "other/").string().c_str());
    profileInit();
    EXPECT_EQ(profileGetUserPath(), EnginePath("other/profgame.ini"));
}

TEST_F(SettingsTest, ChainReadsEachLayerAsTheOnesAboveGo)
{
    // Each layer has its own value, so the number read names its source: 30 the user's file, 20
    // [main_win], 10 [main], and -1 the default.
    folder.Write("game.ini", "\xEF\xBB\xBF[main]\r\nx=10\r\n[main_win]\r\nx=20\r\n");
    folder.Write("users/Demo/profgame.ini", "\xEF\xBB\xBF[main]\r\nx=30\r\n");
    int value = 0;
    EXPECT_EQ(profileGetInt("main", "x", &value, -1), 30);
    EXPECT_EQ(value, 30);
    // The user's 30 is still there, but this getter starts at game.ini.
    settingsGetInt("main", "x", &value, -1);
    EXPECT_EQ(value, 20);

    folder.Remove("users/Demo/profgame.ini");
    iniFreeAll();
    EXPECT_EQ(profileGetInt("main", "x", &value, -1), 20);

    folder.Write("game.ini", "\xEF\xBB\xBF[main]\r\nx=10\r\n");
    iniFreeAll();
    EXPECT_EQ(profileGetInt("main", "x", &value, -1), 10);

    folder.Remove("game.ini");
    iniFreeAll();
    EXPECT_EQ(profileGetInt("main", "x", &value, -1), -1);
}

TEST_F(SettingsTest, SetterWritesOnlyTheUserFile)
{
    folder.Write("game.ini", "\xEF\xBB\xBF[main]\r\nFullScreen=0\r\n");
    const std::string game = folder.Read("game.ini");
    // A write that reaches the disk returns a positive number. The unsaved one further down
    // returns 0, yet its value can be read back.
    EXPECT_GT(profileSetInt("main", "FullScreen", 1, true), 0);
    EXPECT_EQ(folder.Read("users/Demo/profgame.ini"), "\xEF\xBB\xBF[main]\r\nFullScreen=1\r\n");
    EXPECT_EQ(folder.Read("game.ini"), game);
    int value = 0;
    EXPECT_EQ(profileGetInt("main", "FullScreen", &value, 0), 1);
    // The stored 0 is a found value, so the default 5 is not used, and the user's 1 is not seen.
    settingsGetInt("main", "FullScreen", &value, 5);
    EXPECT_EQ(value, 0);
    bool on = true;
    settingsGetBool("main", "FullScreen", &on, true);
    EXPECT_FALSE(on);
    settingsGetBool("main", "missing", &on, true);
    EXPECT_TRUE(on);

    EXPECT_EQ(profileSetString("main", "language", "ru", false), 0);
    char text[8];
    profileGetString("main", "language", text, sizeof(text), "en");
    EXPECT_STREQ(text, "ru");
}

TEST_F(SettingsTest, StringGettersRespectTheBuffer)
{
    folder.Write("game.ini", "\xEF\xBB\xBF[main]\r\nname=Demo game\r\ntitle=Привет\r\n"
                             "[main_win]\r\nname=Windowed\r\n");
    char text[32] = "untouched";
    // A missing key with a null default leaves the buffer as it was.
    settingsGetString("main", "nowhere", text, sizeof(text), nullptr);
    EXPECT_STREQ(text, "untouched");
    settingsGetString("main", "nowhere", text, sizeof(text), "def");
    EXPECT_STREQ(text, "def");
    settingsGetString("main", "name", text, sizeof(text), nullptr);
    EXPECT_STREQ(text, "Windowed");
    // The size counts the terminator: 4 leaves room for three letters of "Windowed".
    settingsGetString("main", "name", text, 4, nullptr);
    EXPECT_STREQ(text, "Win");
    // Each Cyrillic letter takes two bytes in UTF-8. Of the three bytes available the first letter
    // uses two, and half of the second must not be written.
    profileGetString("main", "title", text, 4, nullptr);
    EXPECT_STREQ(text, "П");   // cut before a character that does not fit
    // The array is one longer than the size passed. Four letters and the terminator fill indexes 0
    // to 4, and index 5 shows that nothing is written past the end.
    char guard[6] = {'x', 'x', 'x', 'x', 'x', 'x'};
    settingsGetString("main", "name", guard, 5, nullptr);
    EXPECT_STREQ(guard, "Wind");
    EXPECT_EQ(guard[5], 'x');
}

TEST_F(SettingsTest, Players)
{
    int number = 42;
    // The last three arguments are the lowest value, the highest value and the default.
    profileGetPlayerInt("main", "level", &number, 0, 3, 1);
    EXPECT_EQ(number, 42);   // no player: unchanged
    // Without a player there is no section to write to, so even a saving call makes no file.
    profileSetPlayerInt("main", "level", 2, true);
    EXPECT_FALSE(folder.Exists("users/Demo/profile.ini"));
    EXPECT_EQ(profileSetPlayerName(""), 0);
    EXPECT_EQ(profileSetPlayerName(nullptr), 0);

    EXPECT_EQ(profileSetPlayerName("Anna"), 1);
    EXPECT_EQ(folder.Read("users/Demo/profile.ini"), "\xEF\xBB\xBF[Anna]\r\nmain_name=Anna\r\n");

    // 7 is outside 0 to 3, and the result is the default 1, not the nearest limit 3.
    profileSetPlayerInt("main", "level", 7, false);
    profileGetPlayerInt("main", "level", &number, 0, 3, 1);
    EXPECT_EQ(number, 1);
    profileSetPlayerString("main", "level", "abc", false);
    profileGetPlayerInt("main", "level", &number, 0, 3, 1);
    EXPECT_EQ(number, 0);   // atoi of a non-number is 0, inside the range
    profileGetPlayerInt("main", "missing", &number, 0, 3, 2);
    EXPECT_EQ(number, 2);

    float f = 0.0f;
    profileSetPlayerFloat("snd", "volume", 0.75f, false);
    profileGetPlayerFloat("snd", "volume", &f, 0.0f, 1.0f, 0.5f);
    EXPECT_FLOAT_EQ(f, 0.75f);
    // The stored 0.75 is above this call's limit of 0.5, so the default 0.25 comes back.
    profileGetPlayerFloat("snd", "volume", &f, 0.0f, 0.5f, 0.25f);
    EXPECT_FLOAT_EQ(f, 0.25f);

    char text[4];
    profileSetPlayerString("main", "title", "hello", false);
    profileGetPlayerString("main", "title", text, sizeof(text));
    EXPECT_STREQ(text, "hel");
    // A missing player string empties the buffer, unlike settingsGetString with a null default.
    profileGetPlayerString("main", "nothing", text, sizeof(text));
    EXPECT_STREQ(text, "");
    EXPECT_GT(profileSave(), 0);
    // Section and key are joined by "_" inside the player's own section, and floats are written
    // with six decimals.
    EXPECT_NE(folder.Read("users/Demo/profile.ini").find("snd_volume=0.750000\r\n"), std::string::npos);

    // A name differing only in case addresses the same section.
    EXPECT_EQ(profileSetPlayerName("ANNA"), 1);
    EXPECT_EQ(folder.Read("users/Demo/profile.ini").find("[ANNA]"), std::string::npos);
    // The section keeps its old spelling while its main_name entry takes the new one; three
    // letters of it fit in the buffer.
    profileGetPlayerString("main", "name", text, sizeof(text));
    EXPECT_STREQ(text, "ANN");

    // Deleting another name leaves the current player alone. Deleting the current one, in any
    // case, clears the name and leaves just the byte order mark in the file.
    profileDeletePlayer("Bob");
    EXPECT_STREQ(profileGetPlayerName(), "ANNA");
    profileDeletePlayer("anna");
    EXPECT_STREQ(profileGetPlayerName(), "");
    EXPECT_EQ(folder.Read("users/Demo/profile.ini"), "\xEF\xBB\xBF");
}

TEST_F(SettingsTest, PlayerFloatsIgnoreTheProcessLocale)
{
    // setlocale returns null when the locale is not installed. With a decimal comma in force,
    // plain C formatting would write "0,250000", and reading "0.25" would stop at the point.
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "no comma-decimal locale available";
    profileSetPlayerName("Anna");
    profileSetPlayerFloat("snd", "volume", 0.25f, true);
    float f = 0.0f;
    profileGetPlayerFloat("snd", "volume", &f, 0.0f, 1.0f, 0.5f);
    // The locale is put back before the checks, so it does not reach later tests.
    std::setlocale(LC_ALL, "C");
    EXPECT_FLOAT_EQ(f, 0.25f);
    EXPECT_NE(folder.Read("users/Demo/profile.ini").find("snd_volume=0.250000\r\n"), std::string::npos);
}

TEST_F(SettingsTest, Scores)
{
    int value = 0;
    EXPECT_EQ(scoresGetInt("Score0", "value", &value, 9), 9);
    scoresSetInt("Score0", "value", 1200, false);
    EXPECT_EQ(scoresGetInt("Score0", "value", &value, 9), 1200);
    scoresSetText("Score0", "name", u"Анна Long", true);
    // Five units hold four letters and the terminator, so "Анна Long" is cut to "Анна".
    char16_t name[5] = u"xxxx";
    scoresGetText("Score0", "missing", name, 5, nullptr);
    EXPECT_EQ(std::u16string(name), u"xxxx");
    scoresGetText("Score0", "name", name, 5, nullptr);
    EXPECT_EQ(std::u16string(name), u"Анна");
    scoresGetText("Score0", "missing", name, 5, u"d");
    EXPECT_EQ(std::u16string(name), u"d");
    // The value set earlier without saving is here too: saving the text writes out all that was
    // pending.
    EXPECT_EQ(folder.Read("users/Demo/scores.ini"),
              "\xEF\xBB\xBF[Score0]\r\nvalue=1200\r\nname=Анна Long\r\n");
}

} // namespace
