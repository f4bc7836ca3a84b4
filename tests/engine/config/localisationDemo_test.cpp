// The demo data made by the build (data/localization.ods, data.zip): the language chosen
// through game.ini picks its column, and the pack serves the same data as the folder.
#include "engine/base/cSingleton.h"
#include "engine/base/memAlloc.h"
#include "engine/config/iniApi.h"
#include "engine/config/locText.h"
#include "engine/config/settings.h"
#include "engine/files/cFileManager.h"
#include "engine/files/fileApi.h"
#include "support/tempWorkFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// The tests link or copy what they need from here into their own temporary folder.
const fs::path kProgram = BRASK_PROGRAM_DIR;

class LocalisationDemoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // GoogleTest still runs TearDown after a skip here, so TearDown has to work without the
        // profile set up below.
        if (!fs::exists(kProgram / "data" / "localization.ods") ||
            !fs::exists(kProgram / "data.zip"))
            GTEST_SKIP() << "demo data not made (BRASK_DATA off)";
        // The folder is set before profileInit, which builds the user paths from it. Being
        // temporary, it keeps the settings of the machine's real user out of the test.
        profileSetUserFolder((folder.Path() / "user").string().c_str());
        profileInit();
    }
    void TearDown() override
    {
        locSetLanguage(nullptr);
        iniFreeAll();
        appDestroySingletons();
    }

    // game.ini of the demo with [main] language replaced.
    void WriteGameIni(const std::string& language)
    {
        std::string ini = readFileBytes(kProgram / "game.ini");
        const size_t at = ini.find("language=en");
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_NE(at, std::string::npos);
        // 11 is the length of "language=en", so the whole entry is replaced and the rest of the
        // file stays as built.
        ini.replace(at, 11, "language=" + language);
        folder.Write("game.ini", ini);
    }

    // The start-up's choice: [main] language (per-user chain), its [SupportedLanguages]
    // entry (default "en"), then [main] LanguageTest.
    static std::string ChooseLanguage()
    {
        char code[112] = "";
        profileGetString("main", "language", code, sizeof(code), "");
        char supported[112] = "";
        // With "ru" the entry gives "ru". With "de" there is no entry and the default "en" is
        // taken. That result is in turn the default for LanguageTest, which wins when it is
        // present.
        settingsGetString("SupportedLanguages", code, supported, sizeof(supported), "en");
        char chosen[112] = "";
        settingsGetString("main", "LanguageTest", chosen, sizeof(chosen), supported);
        return chosen;
    }

    static std::u16string Text(const char* key) { return locGetText(key, u"<none>"); }

    TempWorkFolder folder;
};

TEST_F(LocalisationDemoTest, GameIniLanguagePicksTheColumn)
{
    // The link makes names such as "data/localization.ods" work from the temporary folder without
    // a copy.
    fs::create_directory_symlink(kProgram / "data", folder.Path() / "data");
    struct Case {
        const char* language;
        const char* chosen;
        const char16_t* play;
        const char16_t* loading;
    };
    const Case cases[] = {
        {"ru", "ru", u"Играть", u"Загрузка..."},
        {"en", "en", u"Play", u"Loading..."},
        {"de", "en", u"Play", u"Loading..."}, // not a supported language
    };
    for (const Case& c : cases) {
        WriteGameIni(c.language);
        const std::string chosen = ChooseLanguage();
        EXPECT_EQ(chosen, c.chosen);
        locSetLanguage(chosen.c_str());
        EXPECT_EQ(Text("#MENU_PLAY"), c.play) << c.language;
        EXPECT_EQ(Text("#LOADING"), c.loading) << c.language;
        EXPECT_EQ(Text("#MODE"), u"Mode") << c.language; // only in translation.ini
        // Ini files stay in memory once read. Without this the next round would still see the
        // game.ini of the round before.
        iniFreeAll();
    }
}

TEST_F(LocalisationDemoTest, PackServesTheWholeDataFolder)
{
    WriteGameIni("ru");
    fs::copy_file(kProgram / "data.zip", folder.Path() / "data.zip");
    // No data folder is made in this test, so every file read below has to come from the pack.
    ASSERT_TRUE(cFileManager::Instance()->InitResourcePack("data.zip", 0, 0));
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(kProgram / "data")) {
        // Empty files are left out, so the null check below applies only to files that have bytes.
        if (!entry.is_regular_file() || entry.file_size() == 0)
            continue;
        // Names are taken relative to the program folder with forward slashes, as in
        // "data/localization.ods".
        const std::string name = fs::relative(entry.path(), kProgram).generic_string();
        void* buffer = nullptr;
        const int size = fileReadAll(name.c_str(), &buffer);
        ASSERT_NE(buffer, nullptr) << name;
        EXPECT_EQ(std::string(static_cast<const char*>(buffer), static_cast<size_t>(size)),
                  readFileBytes(entry.path()))
            << name;
        // The buffer belongs to the caller and goes back through memFree.
        memFree(buffer);
        ++files;
    }
    // Without a lower bound an empty data folder would let the loop pass with nothing compared.
    EXPECT_GE(files, 10);
    locSetLanguage(ChooseLanguage().c_str());
    EXPECT_EQ(Text("#MENU_PLAY"), u"Играть");
    // This text is in translation.ini and not in the sheet, so the legacy file is served from the
    // pack as well.
    EXPECT_EQ(Text("#MODE"), u"Mode");
}

} // namespace
