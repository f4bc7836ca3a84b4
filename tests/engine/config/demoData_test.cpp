// The real game.ini and data files, read through the file layer from the repository.
#include "engine/base/cSingleton.h"
#include "engine/base/logMessage.h"
#include "engine/config/gIni.h"
#include "engine/config/iniApi.h"
#include "engine/config/settings.h"
#include "support/tempWorkFolder.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>

namespace {

// Runs the tests against the repository's own data while the user profile points at a temporary
// folder, so settings saved on the machine cannot change the results.
class DemoDataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The user folder is set before profileInit, so that the profile is set up with the
        // temporary folder already in place.
        profileSetUserFolder((user.Path() / "user").string().c_str());
        profileInit();
        // The fixtures folder lies two levels below the repository root. The relative names used
        // below, such as "data/balance.ini", resolve from there.
        std::filesystem::current_path(std::filesystem::path(BRASK_FIXTURES) / ".." / "..");
    }
    void TearDown() override
    {
        iniFreeAll();   // nothing is saved: the repository stays as it is
        // The last test changes the log level, which is global, so it is put back for whatever
        // runs next.
        logSetLevel(kLogLevelUnread);
        appDestroySingletons();
    }

    TempWorkFolder user;   // the user folder; the working folder becomes the repository
};

TEST_F(DemoDataTest, GameSettings)
{
    char text[64] = "";
    settingsGetString("main", "name", text, sizeof(text), nullptr);
    EXPECT_STREQ(text, "Demo");
    settingsGetString("main", "path", text, sizeof(text), nullptr);
    EXPECT_STREQ(text, "DemoGame");
    // Zero is both the start value and the default, so 1024 can only have come from a file.
    int xs = 0;
    EXPECT_EQ(profileGetInt("main", "xs", &xs, 0), 1024);
    profileGetString("main", "language", text, sizeof(text), "");
    EXPECT_STREQ(text, "en");
    settingsGetString("SupportedLanguages", "en", text, sizeof(text), "en");
    EXPECT_STREQ(text, "en");
    // The start value and the default are both true, so false shows that the key was really read.
    bool usePack = true;
    settingsGetBool("resource_pack", "use", &usePack, true);
    EXPECT_FALSE(usePack);
    int legacy = 0;
    settingsGetInt("engine", "LegacyTranslation", &legacy, 0);
    EXPECT_EQ(legacy, 1);
}

TEST_F(DemoDataTest, DataFiles)
{
    // The defaults in this test differ from the expected values, so a missing file, section or key
    // fails instead of passing on its default.
    EXPECT_FLOAT_EQ(iniGetFloat("data/balance.ini", "Worker", "vel", 0.0f), 0.12f);
    EXPECT_EQ(iniGetInt("data/scores.ini", "Main", "three_stars_bonus", 0), 500);
    EXPECT_EQ(iniGetInt("data/scores.ini", "Main", "one_second_bonus", 0), 2);
    EXPECT_FLOAT_EQ(iniGetFloat("data/snd/sounds.ini", "main", "defaultSoundVolume", 0.0f), 0.8f);
    EXPECT_FLOAT_EQ(iniGetFloat("data/snd/sounds.ini", "main", "defaultMusicVolume", 0.0f), 0.6f);
    EXPECT_FLOAT_EQ(iniGetFloat("data/snd/sounds.ini", "main", "pan_factor", 0.0f), 0.5f);
    EXPECT_EQ(iniGetInt("data/snd/music.ini", "main", "mode", 0), 1);
    EXPECT_NE(iniGetFile("data/snd/logoSounds.ini")->FindSection("main"), nullptr);
    EXPECT_NE(iniGetFile("data/snd/gameSounds.ini")->FindSection("main"), nullptr);
    // The translation keys stand before any section header. Null here and the empty section name
    // in the next read both reach them.
    EXPECT_EQ(std::u16string(iniGetWideString("data/translation.ini", nullptr, "#MENU_PLAY", u"")),
              u"Play");
    // The %s belongs to the stored text and comes back as written; the getter does no formatting.
    EXPECT_STREQ(iniGetString("data/translation.ini", "", "#INTERFACE_LOSE_PHRASE1", ""),
                 "%s, the time is up!");
}

TEST_F(DemoDataTest, EveryIniFileHasAMarkAndReadsCompletely)
{
    // game.ini lies outside the data folder, so the walk below would not find it.
    std::vector<std::string> files = {"game.ini"};
    for (const auto& entry : std::filesystem::recursive_directory_iterator("data"))
        if (entry.is_regular_file() && entry.path().extension() == ".ini")
            files.push_back(entry.path().generic_string());
    // Guards the loop: if the walk found next to nothing, the checks would pass without having
    // looked at the data.
    ASSERT_GE(files.size(), 10u);
    for (const std::string& file : files) {
        EXPECT_EQ(file, std::filesystem::path(file).generic_string()) << file;
        std::string lower = file;
        // tolower is undefined for negative values, which a plain char can hold for bytes from 128
        // up; hence the cast to unsigned char.
        for (char& c : lower)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_EQ(file, lower) << "data file names are lower case";
        // Loading prints its messages as it goes, so both the level and the capture must be in
        // place before iniGetFile.
        logSetLevel(1);
        testing::internal::CaptureStdout();
        gINI* ini = iniGetFile(file.c_str());
        const std::string log = testing::internal::GetCapturedStdout();
        // The log must stay empty: a message printed during loading fails the file even if the
        // load then completes.
        EXPECT_EQ(log, "") << file;
        EXPECT_TRUE(ini->IsLoadComplete()) << file;
        EXPECT_GT(ini->SectionCount(), 0) << file;
    }
}

} // namespace
