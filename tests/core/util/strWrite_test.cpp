/*
 * Checks small text helpers: writing integers, counting words, looking up the case form of a
 * translation, checking a player's profile version and formatting a time into a window. The
 * file-based tests share a fixture with a work folder and release the INI data and singletons
 * afterwards. Keys, profiles and translations are real files, so the tests go through the same
 * reading and saving as the program.
 */
#include "core/util/profileVersion.h"
#include "core/util/strWrite.h"
#include "engine/base/cSingleton.h"
#include "engine/config/iniApi.h"
#include "engine/config/settings.h"
#include "engine/ui/UIWnd.h"
#include "support/tempWorkFolder.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

namespace {

TEST(IntText, BothArgumentOrders)
{
    const struct {
        int n;
        const char* text;
    } cases[] = {{0, "0"},
                 {-5, "-5"},
                 {7, "7"},
                 {10, "10"},
                 {-100, "-100"},
                 {INT_MAX, "2147483647"},
                 {INT_MIN, "-2147483648"}};
    for (const auto& c : cases) {
        // The longest text, "-2147483648", has 11 characters, so 12 bytes with the terminator are
        // just enough.
        char out[12];
        // Filled with 'x' so that a missing terminator shows up in the comparison.
        std::memset(out, 'x', sizeof(out));
        EXPECT_EQ(strWriteInt(c.n, out), static_cast<int>(std::strlen(c.text))) << c.text;
        EXPECT_STREQ(out, c.text);
        char other[12];
        EXPECT_EQ(strWriteInt(other, c.n), static_cast<int>(std::strlen(c.text))) << c.text;
        EXPECT_STREQ(other, c.text);
    }
}

TEST(WordCount, CountsSpacesNotWords)
{
    EXPECT_EQ(strCountWords(nullptr), 0);
    EXPECT_EQ(strCountWords(u""), 1);
    EXPECT_EQ(strCountWords(u"one"), 1);
    // The result is the number of spaces plus one: three spaces give 4, though there are only
    // three words. Empty text therefore gives 1, and only null gives 0.
    EXPECT_EQ(strCountWords(u"a b  c"), 4);
    EXPECT_EQ(strCountWords(u" \u00a0\u3000 "), 3) << "only U+0020 counts";
}

class TextFileTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        iniFreeAll();
        appDestroySingletons();
    }
    TempWorkFolder work;
};

TEST_F(TextFileTest, CaseTextFallsBackToThePlainValue)
{
    // 94 characters plus "_CASE" and the terminator make 100 bytes, and 95 make 101, one too many.
    const std::string k94(94, 'K');
    const std::string k95(95, 'L');
    // An empty case text counts as absent. OUTER_CASE stands inside a section and must not be
    // found for the top-level OUTER. The "_CAS" key is what a name cut to 99 characters would hit.
    work.Write("data/translation.ini",
               "TITLE=Plain\nTITLE_CASE=Case\nEMPTY=Plain2\nEMPTY_CASE=\nALONE=Only\n"
               "OUTER=Top\n" +
                   k94 + "=Long\n" + k94 + "_CASE=LongCase\n" + k95 + "=Longer\n" + k95 +
                   "_CAS=Wrong\n"
                   "[Section]\nOUTER_CASE=Inside\n");
    const struct {
        std::string key;
        std::u16string value;
    } cases[] = {
        {"TITLE", u"Case"}, {"EMPTY", u"Plain2"}, {"ALONE", u"Only"}, {"OUTER", u"Top"},
        {"MISSING", u""},   {k94, u"LongCase"},   {k95, u"Longer"}, // no room for "_CASE": the
                                                                    // plain value, never a cut name
    };
    for (const auto& c : cases)
        EXPECT_EQ(std::u16string(locGetCaseText(c.key.c_str())), c.value) << c.key;
    EXPECT_EQ(std::u16string(locGetCaseText(nullptr)), u"");
}

TEST_F(TextFileTest, VersionCheckResetsAPlayerOfAnotherVersion)
{
    // The folder is set before profileInit, so the profile is read and saved inside the work
    // folder.
    profileSetUserFolder((work.Path() / "user").string().c_str());
    profileInit();
    EXPECT_FALSE(profileCheckVersion(nullptr));
    EXPECT_FALSE(profileCheckVersion(""));

    profileSetPlayerName("Anna");
    profileSetPlayerInt("Anna", "version", 3, false);
    profileSetPlayerInt("Anna", "level", 7, true);
    profileSetPlayerName("Bob");
    profileSetPlayerInt("Bob", "level", 4, true);

    int level = -1;
    // The check also makes the player current, as Bob was current until here. It still returns
    // true when it resets the progress.
    ASSERT_TRUE(profileCheckVersion("Anna"));
    EXPECT_STREQ(profileGetPlayerName(), "Anna");
    profileGetPlayerInt("Anna", "level", &level, 0, 100, -1);
    EXPECT_EQ(level, -1) << "the other version's progress is gone";

    ASSERT_TRUE(profileCheckVersion("Bob"));
    profileGetPlayerInt("Bob", "level", &level, 0, 100, -1);
    EXPECT_EQ(level, 4) << "version 0 (absent) keeps the progress";

    // The saved file must agree: both players carry version 0, and Anna's level is gone from disk
    // too.
    const std::string saved = work.Read("user/profile.ini");
    EXPECT_NE(saved.find("Anna_version=0"), std::string::npos) << saved;
    EXPECT_NE(saved.find("Bob_version=0"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("Anna_level"), std::string::npos) << saved;
    // Copied first, so the name passed to the delete does not rest on storage the profile itself
    // may change.
    const std::string player = profileGetPlayerName();
    profileDeletePlayer(player.c_str());
}

TEST(TimeText, MinutesAndSeconds)
{
    UIWnd window;
    const struct {
        int seconds;
        std::u16string text;
    } cases[] = {{125, u"02:05"}, {0, u"00:00"}, {59, u"00:59"}, {6000, u"100:00"}};
    // 125 seconds are 2 * 60 + 5. Minutes are not wrapped at 60, so 6000 seconds show as 100:00.
    for (const auto& c : cases) {
        uiFormatTime(&window, c.seconds);
        EXPECT_EQ(std::u16string(window.GetText()), c.text) << c.seconds;
    }
    uiFormatTime(nullptr, 5); // nothing
}

} // namespace
