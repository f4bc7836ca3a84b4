// The per-user files read, saved and read back alike: the fuzz target fuzz_user_files's check,
// over its regression inputs (tests/fuzz/fuzz_user_files/, each the three files joined by zero
// bytes) and over files the game itself wrote.
#include "fuzz/userFilesRoundTrip.h"
#include "profileTestKit.h"
#include "platform/os/osMessageBox.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

class UserFilesRoundTrip : public ProfileTest {
protected:
    void SetUp() override
    {
        ProfileTest::SetUp();
        osSetMessageBoxHook([](const std::string&, const std::string&, unsigned) { return 1; });
    }
    void TearDown() override
    {
        osSetMessageBoxHook({});
        ProfileTest::TearDown();
    }
};

TEST_F(UserFilesRoundTrip, TheRegressionInputsReadBackAlike)
{
    namespace fs = std::filesystem;
    int inputs = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(BRASK_USER_FILES_INPUTS)) {
        SCOPED_TRACE(entry.path().filename().string());
        testing::internal::CaptureStderr();
        const std::string mismatch = userFilesRoundTrip(readFileBytes(entry.path()));
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(mismatch, "");
        ++inputs;
    }
    EXPECT_GT(inputs, 0) << "the inputs are found";
}

// What the game writes for two players with progress and a score table reads back alike.
TEST_F(UserFilesRoundTrip, FilesTheGameWroteReadBackAlike)
{
    ASSERT_TRUE(gPlayerList.AddPlayer(u"Ann"));
    ASSERT_TRUE(gPlayerList.AddPlayer(u"Бо"));
    gPlayerList.SelectPlayer(1);
    cProfile* profile = gPlayerList.GetProfile();
    profile->mode = 2;
    profile->isChooseMode = true;
    profile->music = 0.25f;
    profile->CompleteLevel(1);
    profile->SetLevelStars(1, 3);
    profile->MarkCollectionItem(4);
    gPlayerList.Save();
    std::unique_ptr<Menu::UIScores> scores(Menu::UIScores::Create(u"Бо", 1234));
    scores.reset();
    const std::string input = work.Read("user/profgame.ini") + std::string(1, '\0') +
                              work.Read("user/profile.ini") + std::string(1, '\0') +
                              work.Read("user/scores.ini");
    EXPECT_EQ(userFilesRoundTrip(input), "");
}

} // namespace
