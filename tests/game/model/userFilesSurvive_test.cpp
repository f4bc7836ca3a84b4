// The per-user files survive what a disk and a user do to them: a damaged section header, a save
// that fails part way (a full disk), a kill in the middle of a save. After each, the next start
// reads the last good progress, and the saves after it work.
#include "flowTestKit.h"
#include "game/menu/UIComics.h"
#include "game/menu/UILevelLoading.h"
#include "engine/config/gIni.h"
#include "game/model/cProfile.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/gameEvents.h"
#include "game/rules/gameModes.h"
#include "platform/os/osFolders.h"
#include "profileTestKit.h"

#include <gtest/gtest.h>

#include <csignal>
#include <poll.h>
#include <random>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The players of round n: "Ann" (current) and n % 3 more.
void FillPlayers(int n)
{
    gPlayerList.names.Clear();
    gPlayerList.AddPlayer(u"Ann");
    const char16_t* more[] = {u"Bo", u"Cy"};
    for (int k = 0; k < n % 3; ++k)
        gPlayerList.AddPlayer(more[k]);
    gPlayerList.current = 0;
}

// Whether the list read is round n's or the one after it (the list is written before the
// profile), whole: every name there.
bool ListOfRound(int n)
{
    if (gPlayerList.GetCount() != 1 + n % 3 && gPlayerList.GetCount() != 1 + (n + 1) % 3)
        return false;
    const char16_t* names[] = {u"Ann", u"Bo", u"Cy"};
    for (int k = 0; k < gPlayerList.GetCount(); ++k)
        if (std::u16string(gPlayerList.GetName(k)) != names[k])
            return false;
    return gPlayerList.GetCurrent() == 0;
}

// The level, the best stars of level 1 and the scores s1..s51 of round n in Normal mode: a
// profile file mixed from two rounds or cut short reads as no round.
void FillRound(cProfile& profile, int n)
{
    profile.level.At(0) = 1 + n % 50;
    profile.lp.At(0).At(0) = n % 4;
    for (int i = 0; i <= kProfileLevels; ++i)
        profile.s.At(0).At(i) = n * 100 + i;
}

// The round the profile holds whole; -1 when none.
int WholeRound(const cProfile& profile)
{
    const int n = profile.s.At(0).At(0) / 100;
    for (int i = 0; i <= kProfileLevels; ++i)
        if (profile.s.At(0).At(i) != n * 100 + i)
            return -1;
    if (profile.level.At(0) != 1 + n % 50 || profile.lp.At(0).At(0) != n % 4)
        return -1;
    return n;
}

// The next start: the list and the current player's profile read afresh from the disk.
cProfile* NextStart()
{
    gPlayerList = cPlayerList();
    iniFreeAll();
    gPlayerList.Load();
    return gPlayerList.GetCurrent() >= 0 ? gPlayerList.GetProfile() : nullptr;
}

// The player Ann made, current, with round n saved.
void AnnWithRound(int n)
{
    ASSERT_TRUE(gPlayerList.AddPlayer(u"Ann"));
    gPlayerList.SelectPlayer(0);
    FillRound(*gPlayerList.GetProfile(), n);
    gPlayerList.Save();
    ASSERT_EQ(WholeRound(*NextStart()), n);
}

using UserFilesSurvive = ProfileTest;

// A write that stops part way, as on a full disk (a file-size limit below the profile's size):
// the save is refused and reported with the file and the reason, the file on the disk keeps the
// last good progress, and a later save with room works.
TEST_F(UserFilesSurvive, AFullDiskKeepsTheLastGoodProgressAndLaterSavesWork)
{
    AnnWithRound(1);
    FillRound(*gPlayerList.GetProfile(), 2);

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 512;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    testing::internal::CaptureStderr();
    gPlayerList.GetProfile()->SaveProfile(0);
    const std::string said = testing::internal::GetCapturedStderr();
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_NE(said.find("profile.ini not saved: a short write of "), std::string::npos) << said;
    EXPECT_NE(said.find("(File too large)"), std::string::npos) << said;

    EXPECT_EQ(WholeRound(*NextStart()), 1) << "the last good progress";
    FillRound(*gPlayerList.GetProfile(), 3);
    gPlayerList.GetProfile()->SaveProfile(0);
    EXPECT_EQ(WholeRound(*NextStart()), 3) << "saved once there is room";
}

// A child saves round after round (the players list and the profile) and reports each finished
// save; it is killed after a few reports, at whatever point of the next save it has reached. The
// next start reads a whole round, at least the last one reported, and saves on from there.
TEST_F(UserFilesSurvive, AKillDuringASaveLeavesTheLastGoodProgress)
{
    AnnWithRound(0);
    std::mt19937 random(105);
    int round = 1;
    for (int attempt = 0; attempt < 20; ++attempt) {
        int reports[2];
        ASSERT_EQ(pipe(reports), 0);
        const int start = round;
        const pid_t saver = fork();
        ASSERT_GE(saver, 0);
        if (saver == 0) {
            close(reports[0]);
            for (int n = start; n < start + 100000; ++n) {
                FillPlayers(n);
                FillRound(*gPlayerList.GetProfile(), n);
                gPlayerList.Save();
                const char done = 1;
                if (write(reports[1], &done, 1) != 1)
                    break;
            }
            _exit(0);
        }
        close(reports[1]);
        const int wanted = 1 + static_cast<int>(random() % 3);
        bool reported = true;
        for (int heard = 0; heard < wanted && reported; ++heard) {
            pollfd wait{reports[0], POLLIN, 0};
            char done = 0;
            reported = poll(&wait, 1, 60000) == 1 && read(reports[0], &done, 1) == 1;
        }
        close(reports[0]);
        kill(saver, SIGKILL);
        int status = 0;
        waitpid(saver, &status, 0);   // gone before the file is read
        ASSERT_TRUE(reported) << "the saver stopped reporting";

        const cProfile* read = NextStart();
        ASSERT_NE(read, nullptr);
        const int found = WholeRound(*read);
        ASSERT_GE(found, start + wanted - 1) << "kill " << attempt << ": not the last good progress";
        ASSERT_TRUE(ListOfRound(found)) << "kill " << attempt << ": the players list is cut";
        round = found + 1;
    }
    FillRound(*gPlayerList.GetProfile(), round);
    gPlayerList.GetProfile()->SaveProfile(0);
    EXPECT_EQ(WholeRound(*NextStart()), round) << "saves work after the kills";
}

// A profile file of random bytes: the player starts from the defaults, and the first save keeps
// the unreadable file beside the new one (each attempt's beside the earlier ones), named in one
// line, and writes none of its garbage.
TEST_F(UserFilesSurvive, AProfileOfRandomBytesIsKeptAsideAndTheDefaultsSaved)
{
    AnnWithRound(7);
    std::mt19937 random(106);
    for (int attempt = 0; attempt < 4; ++attempt) {
        SCOPED_TRACE(attempt);
        std::string garbage(2048, '\0');
        for (char& c : garbage)
            c = static_cast<char>(random() & 0xFF);
        work.Write("user/profile.ini", garbage);
        const std::string errorLog = (work.Path() / "gerr.log").string();
        logSetErrorLog(true, errorLog.c_str());
        testing::internal::CaptureStderr();
        cProfile* profile = NextStart();
        ASSERT_NE(profile, nullptr);
        EXPECT_EQ(WholeRound(*profile), -1) << "nothing of round 7 is left to read";
        EXPECT_EQ(profile->level.At(0), 1) << "the defaults";
        FillRound(*profile, 8);
        gPlayerList.Save();
        const std::string said = testing::internal::GetCapturedStderr();
        logSetErrorLog(false, "");
        const std::string copy = attempt == 0 ? ".damaged" : ".damaged." + std::to_string(attempt);
        EXPECT_EQ(work.Read("user/profile.ini" + copy), garbage);
        const std::string line = "profile.ini is damaged (";
        const std::string logged = work.Read("gerr.log");
        EXPECT_NE(logged.find(line), std::string::npos) << logged;
        EXPECT_EQ(logged.find(line), logged.rfind(line)) << "one line";
        EXPECT_NE(logged.find("kept as " + osPathFromEngine(profileGetPlayersPath()) + copy + ", "),
                  std::string::npos) << logged;
        EXPECT_NE(said.find(line), std::string::npos) << said;
        EXPECT_EQ(work.Read("user/profile.ini").find(kIniDefaultSection), std::string::npos);
        EXPECT_EQ(WholeRound(*NextStart()), 8) << "saved and read back";
        work.Remove("gerr.log");
    }
}

// A profile damaged twice. A cut section header as its first line: the start reads nothing
// (round 5's progress is only in the copy), the save keeps the damaged file as ".damaged".
// Random bytes appended to the new file: the next save keeps that file beside the first copy,
// as ".damaged.1", named in its line; the copy with round 5 stays as it was.
TEST_F(UserFilesSurvive, ASecondDamagedProfileIsKeptBesideTheFirstCopy)
{
    AnnWithRound(5);
    const std::string path = osPathFromEngine(profileGetPlayersPath());
    const std::string errorLog = (work.Path() / "gerr.log").string();
    std::mt19937 random(107);
    std::string garbage(2048, '\0');
    for (char& c : garbage)
        c = static_cast<char>(random() & 0xFF);
    const struct {
        const char* what;
        const char* copy;   // where this damaged file is kept
    } damages[] = {{"a cut section header first", ".damaged"},
                   {"random bytes appended", ".damaged.1"}};
    std::string kept[2];
    for (int n = 0; n < 2; ++n) {
        SCOPED_TRACE(damages[n].what);
        kept[n] = n == 0 ? "[Ann_Ha\r\n" + work.Read("user/profile.ini")
                         : work.Read("user/profile.ini") + garbage;
        work.Write("user/profile.ini", kept[n]);
        logSetErrorLog(true, errorLog.c_str());
        testing::internal::CaptureStderr();
        cProfile* profile = NextStart();
        ASSERT_NE(profile, nullptr);
        if (n == 0) {
            EXPECT_EQ(WholeRound(*profile), -1) << "round 5 is left in the damaged file";
        }
        FillRound(*profile, 8 + n);
        gPlayerList.Save();
        testing::internal::GetCapturedStderr();
        logSetErrorLog(false, "");
        const std::string logged = work.Read("gerr.log");
        const std::string line = "profile.ini is damaged (";
        EXPECT_EQ(logged.find(line), logged.rfind(line)) << "one line: " << logged;
        EXPECT_NE(logged.find("kept as " + path + damages[n].copy + ", "), std::string::npos)
            << logged;
        EXPECT_EQ(WholeRound(*NextStart()), 8 + n) << "saved and read back";
        work.Remove("gerr.log");
    }
    EXPECT_EQ(work.Read("user/profile.ini.damaged"), kept[0]) << "the copy with round 5";
    EXPECT_EQ(work.Read("user/profile.ini.damaged.1"), kept[1]);
    EXPECT_FALSE(work.Exists("user/profile.ini.damaged.2"));
}

// A profile whose last line is a cut section header, then a level won through the game: the
// progress is saved and read back, the damaged file is kept beside it and named in the error log.
class UserFilesDamagedHeader : public FlowTest {
protected:
    void SkipComic(Menu::UIComics* comic)
    {
        for (int step = 0; step < 60 && comic->fadeState == 0; ++step)
            Step();
        comic->OnCommand(comic->FindChild("Skip"));
        for (int step = 0; step < 80 && Screen() == comic; ++step)
            Step();
    }
    // The direct start on the demo data with level 1, through its comics and its loading.
    void LoadLevelOne()
    {
        LinkDemoData(BRASK_DATA_DIR);
        ASSERT_TRUE(Launch("Game_No_Menu=1\nGame_Test_Level=1\n"));
        for (int comics = 0; comics < 2 && ScreenAs<Menu::UIComics>(); ++comics)
            SkipComic(ScreenAs<Menu::UIComics>());
        Menu::UILevelLoading* loading = ScreenAs<Menu::UILevelLoading>();
        ASSERT_NE(loading, nullptr);
        for (int step = 0; step < 100 && (loading->firstStagePending ||
                                          loading->stagesDone < loading->stageTotal);
             ++step)
            Step();
        ASSERT_EQ(loading->stagesDone, loading->stageTotal);
    }
};

TEST_F(UserFilesDamagedHeader, ALevelWonIsSavedAndReadBackAndTheDamagedCopyKept)
{
    // Earlier progress of the player "Test" in Multiclick (the direct start's mode), then a
    // header cut short as the file's last line.
    ASSERT_TRUE(gPlayerList.AddPlayer(u"Test"));
    gPlayerList.SelectPlayer(0);
    cProfile* before = gPlayerList.GetProfile();
    before->mode = GameMode::Multiclick;
    before->isChooseMode = true;
    before->lp.At(GameMode::Multiclick).At(4) = 3;
    gPlayerList.Save();
    gPlayerList = cPlayerList();
    iniFreeAll();
    const std::string damaged = work.Read("user/profile.ini") + "[Test_Hard";
    work.Write("user/profile.ini", damaged);

    cErrorLogWatch log;
    LoadLevelOne();
    gamePostEvent(GameEvent::AllTasksCompleted);
    LeaveLevel();

    EXPECT_EQ(work.Read("user/profile.ini.damaged"), damaged);
    EXPECT_EQ(log.Count("profile.ini is damaged (reading stopped at the section header [Test_Hard)"
                        ": kept as "),
              1u) << log.Text();
    const cProfile* read = NextStart();
    ASSERT_NE(read, nullptr);
    EXPECT_STREQ(read->name.c_str(), "Test");
    EXPECT_EQ(read->lw.At(GameMode::Multiclick).At(0), 1) << "the win was saved";
    EXPECT_GE(read->levelMax.At(GameMode::Multiclick), 2);
    EXPECT_EQ(read->lp.At(GameMode::Multiclick).At(4), 3) << "the progress before it kept";
    EXPECT_EQ(work.Read("user/profile.ini").find("[Test_Hard"), std::string::npos);

    // Later saves go on as usual, without another copy.
    work.Remove("user/profile.ini.damaged");
    gPlayerList.GetProfile()->lp.At(GameMode::Multiclick).At(5) = 2;
    gPlayerList.GetProfile()->SaveProfile(0);
    EXPECT_EQ(NextStart()->lp.At(GameMode::Multiclick).At(5), 2);
    EXPECT_FALSE(work.Exists("user/profile.ini.damaged"));
}

} // namespace
