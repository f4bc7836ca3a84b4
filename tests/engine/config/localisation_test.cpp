// The localisation singleton over files: loading, the lookup chain with the legacy file,
// result buffers, language changes and reloads.
#include "engine/base/cSingleton.h"
#include "engine/base/logMessage.h"
#include "engine/config/cLocalisation.h"
#include "engine/config/iniApi.h"
#include "engine/config/locText.h"
#include "engine/config/odsFixture.h"
#include "engine/files/cFileManager.h"
#include "support/tempWorkFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The two "#MENU_PLAY" texts are parameters, so a test can rewrite the file with other words and
// tell from a lookup which version is loaded. "#EMPTY" ends before the language columns, and "#A"
// to "#E" give the result buffer test five different texts.
std::string sheet(const char* play, const char* playRu)
{
    return odsFile(contentXml({
        row({cell("KEY"), cell("COMMENT"), cell("en"), cell("ru")}),
        row({cell("#MENU_PLAY"), cell("button"), cell(play), cell(playRu)}),
        row({cell("#both"), cell(""), cell("from the sheet"), cell("из таблицы")}),
        row({cell("#EMPTY"), cell("no text yet")}),
        row({cell("#A"), cell(""), cell("aaaa"), cell("")}),
        row({cell("#B"), cell(""), cell("bbbb"), cell("")}),
        row({cell("#C"), cell(""), cell("cccc"), cell("")}),
        row({cell("#D"), cell(""), cell("dddd"), cell("")}),
        row({cell("#E"), cell(""), cell("eeee"), cell("")}),
    }));
}

// "#BOTH" and "#EMPTY" are in the sheet too, which shows which source wins; "#LEGACY_ONLY" can
// come from nowhere else. The entries stand without a section header.
const char kLegacy[] = "\xEF\xBB\xBF"
                       "#BOTH=legacy both\r\n"
                       "#EMPTY=legacy empty\r\n"
                       "#LEGACY_ONLY=Legacy only\r\n";

class LocalisationTest : public ::testing::Test {
protected:
    // Only files are written here. Texts are loaded at the first lookup, so a test can still
    // change the files or the language before that.
    void SetUp() override
    {
        folder.Write("data/localization.ods", sheet("Play", "Играть"));
        folder.Write("data/translation.ini", kLegacy);
    }
    void TearDown() override
    {
        // Language, ini files and singletons belong to the process. Left in place, they would
        // carry one test's texts into the next.
        locSetLanguage(nullptr);
        iniFreeAll();
        appDestroySingletons();
    }

    // The default is a visible marker, so a missing key cannot be mistaken for an entry with an
    // empty text.
    static std::u16string Text(const char* key) { return locGetText(key, u"<default>"); }
    static std::string Utf8(const char* key) { return locGetTextUtf8(key, "<default>"); }

    TempWorkFolder folder;
};

TEST_F(LocalisationTest, LookupChain)
{
    locSetLanguage("en");
    EXPECT_EQ(Text("#MENU_PLAY"), u"Play");
    EXPECT_EQ(Text("#menu_play"), u"Play");
    EXPECT_EQ(Text("#BOTH"), u"from the sheet");     // the sheet before the legacy file
    EXPECT_EQ(Text("#EMPTY"), u"");                  // an empty sheet text still counts
    EXPECT_EQ(Text("#LEGACY_ONLY"), u"Legacy only"); // then the legacy file
    EXPECT_EQ(Text("#NOWHERE"), u"<default>");
    EXPECT_EQ(Text(nullptr), u"<default>");
    EXPECT_EQ(Utf8("#both"), "from the sheet");
    EXPECT_EQ(Utf8("#EMPTY"), "");
    EXPECT_EQ(Utf8("#LEGACY_ONLY"), "Legacy only");
    EXPECT_EQ(Utf8("#NOWHERE"), "<default>");
    // The legacy functions skip the sheet: the same key gave "from the sheet" above.
    EXPECT_EQ(std::u16string(locGetLegacyText("#both", u"d")), u"legacy both");
    EXPECT_STREQ(locGetLegacyTextUtf8("#NOWHERE", "d"), "d");
    EXPECT_TRUE(locHasText("#MENU_PLAY"));
    EXPECT_TRUE(locHasText("#LEGACY_ONLY"));
    EXPECT_FALSE(locHasText("#EMPTY")) << "an empty sheet text is no text";
    EXPECT_FALSE(locHasText("#NOWHERE"));
    EXPECT_FALSE(locHasText(nullptr));

    locSetLanguage("ru");
    EXPECT_EQ(Text("#MENU_PLAY"), u"Играть");
    EXPECT_EQ(Utf8("#both"), "из таблицы");
    // The sheet has no fr column, so the en column is read.
    locSetLanguage("fr");
    EXPECT_EQ(Text("#MENU_PLAY"), u"Play");
}

TEST_F(LocalisationTest, LegacyFileSwitchedOff)
{
    // The switch has to be in game.ini before locGetInstance creates the localisation, because the
    // note is printed during that call.
    folder.Write("game.ini", "\xEF\xBB\xBF[engine]\r\nLegacyTranslation=0\r\n");
    dbgSetOutput(true); // the note goes to the debugger output
    testing::internal::CaptureStderr();
    locGetInstance();
    dbgSetOutput(false);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Legacy translation.ini disabled!"),
              std::string::npos);
    EXPECT_EQ(Text("#LEGACY_ONLY"), u"<default>");
    EXPECT_EQ(Utf8("#LEGACY_ONLY"), "<default>");
    EXPECT_EQ(Text("#both"), u"from the sheet");
}

// Results of GetTextUtf8 live in four strings used in turn. "#A" to "#D" take the first to the
// fourth, the missing key takes none, and "#E" comes round to the first, so the old pointer now
// reads "eeee". A caller may therefore keep a result only until four more have been handed out.
TEST_F(LocalisationTest, FifthUtf8ResultReusesTheFirstString)
{
    cLocalisation* localisation = locGetInstance();
    const char* first = localisation->GetTextUtf8("#A", nullptr);
    const char* second = localisation->GetTextUtf8("#B", nullptr);
    const char* third = localisation->GetTextUtf8("#C", nullptr);
    const char* fourth = localisation->GetTextUtf8("#D", nullptr);
    EXPECT_EQ(localisation->GetTextUtf8("#NOWHERE", nullptr), nullptr); // takes no string
    const char* fifth = localisation->GetTextUtf8("#E", nullptr);
    EXPECT_EQ(fifth, first);
    EXPECT_STREQ(first, "eeee");
    EXPECT_STREQ(second, "bbbb");
    EXPECT_STREQ(third, "cccc");
    EXPECT_STREQ(fourth, "dddd");
    // The turn moves on even for a key asked before: "#A" is written into the second string, over
    // "bbbb".
    EXPECT_EQ(localisation->GetTextUtf8("#A", nullptr), second);
}

TEST_F(LocalisationTest, SameLanguageDoesNotReload)
{
    locSetLanguage("ru");
    EXPECT_EQ(Text("#MENU_PLAY"), u"Играть"); // first lookup loads
    // The file is changed on disk behind the loaded texts. If "RU" counted as a new language, the
    // lookup would give the new word.
    folder.Write("data/localization.ods", sheet("Start", "Начать"));
    locSetLanguage("RU");
    EXPECT_EQ(Text("#MENU_PLAY"), u"Играть");
    locSetLanguage("en");
    EXPECT_EQ(Text("#MENU_PLAY"), u"Start");
    // "EN" with an empty variant equals the language already set, so the file written next goes
    // unnoticed.
    locGetInstance()->SetLanguage("EN", "");
    folder.Write("data/localization.ods", sheet("Go", "Вперёд"));
    EXPECT_EQ(Text("#MENU_PLAY"), u"Start");
    locGetInstance()->SetLanguage("en", "v"); // the variant takes part in the change test
    EXPECT_EQ(Text("#MENU_PLAY"), u"Go");
}

TEST_F(LocalisationTest, LanguageBeforeTheFirstLoad)
{
    locSetLanguage("ru"); // no localisation yet: it starts from this language
    EXPECT_STREQ(locGetLanguage(), "ru");
    EXPECT_EQ(Text("#MENU_PLAY"), u"Играть");
    locSetLanguage(nullptr);
    EXPECT_STREQ(locGetLanguage(), "en"); // the system language
}

// A failed load is remembered: putting the file back changes nothing until Reload. The legacy file
// works on its own meanwhile.
TEST_F(LocalisationTest, MissingSheetIsLookedForAgainOnlyOnReload)
{
    folder.Remove("data/localization.ods");
    EXPECT_EQ(Text("#MENU_PLAY"), u"<default>");
    EXPECT_EQ(Text("#BOTH"), u"legacy both");
    folder.Write("data/localization.ods", sheet("Play", "Играть"));
    EXPECT_EQ(Text("#MENU_PLAY"), u"<default>");
    locGetInstance()->Reload();
    EXPECT_EQ(Text("#MENU_PLAY"), u"Play");
}

TEST_F(LocalisationTest, DamagedSpreadsheetsFallBackQuietly)
{
    const std::string content =
        contentXml({row({cell("KEY"), cell("en")}), row({cell("#MENU_PLAY"), cell("Play")})});
    // Each case fails at a later or different step: no archive, an archive without the needed
    // entry, an entry whose elements are never closed, and an archive cut to 100 bytes, which
    // loses the directory a zip keeps at its end.
    const std::pair<const char*, std::string> cases[] = {
        {"not a zip", "PK but not really"},
        {"no content.xml", makeZip({{"mimetype", "x"}, {"styles.xml", content, true}})},
        {"content.xml not XML", odsFile("<office:document-content><office:body>")},
        {"cut off", odsFile(content).substr(0, 100)},
    };
    for (const auto& [label, bytes] : cases) {
        folder.Write("data/localization.ods", bytes);
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        locGetInstance()->Reload();
        // Load still reports failure after the Reload, and the lookups go on to the legacy file.
        EXPECT_FALSE(locGetInstance()->Load()) << label;
        EXPECT_EQ(Text("#MENU_PLAY"), u"<default>") << label;
        EXPECT_EQ(Text("#BOTH"), u"legacy both") << label;
        // Fetching the output also ends the capture. Both have to end in each round, as GoogleTest
        // allows one capture per stream at a time.
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << label;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << label;
    }
}

TEST_F(LocalisationTest, MountingThePackReloadsLoadedTexts)
{
    // This lookup loads the loose file first. Mounting the pack then has to replace texts already
    // in memory, with no call to Reload, and the packed sheet wins over the loose one still on
    // disk.
    EXPECT_EQ(Text("#MENU_PLAY"), u"Play");
    folder.Write("data.zip", makeZip({{"data/localization.ods", sheet("Packed play", "x")}}));
    EXPECT_TRUE(cFileManager::Instance()->InitResourcePack("data.zip", 0, 0));
    EXPECT_EQ(Text("#MENU_PLAY"), u"Packed play");
}

} // namespace
