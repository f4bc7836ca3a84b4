// Saving an INI file never leaves it damaged: the bytes go to a temporary file beside it,
// which replaces the file only once it is whole on the disk. A failed step keeps the old
// file and the dirty flag; a saver killed at any moment leaves the old file or the new one.
#include "engine/base/cSingleton.h"
#include "engine/config/gIni.h"
#include "engine/config/iniApi.h"
#include "support/tempWorkFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <linux/fs.h>
#include <poll.h>
#include <random>
#include <string>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The model of save round n: sizes differ from round to round, and the first and last keys
// carry n, so a file mixed from two rounds or cut short shows.
void FillRound(gINI& ini, int n)
{
    ini.RemoveSection("round");
    gIniSection* section = ini.AddSection("round");
    section->SetKey(new gIniKey("first", std::to_string(n).c_str()));
    const int keys = 200 + (n * 37) % 300;
    for (int k = 0; k < keys; ++k)
        section->SetKey(new gIniKey(("key" + std::to_string(k)).c_str(),
                                    std::string(16, static_cast<char>('a' + (n + k) % 26)).c_str()));
    section->SetKey(new gIniKey("last", std::to_string(n).c_str()));
    ini.SetDirty();
}

// The bytes a save of round n writes.
std::string RoundBytes(int n)
{
    gINI ini("user/round-model.ini");   // no such file: an empty model
    FillRound(ini, n);
    std::string out = "\xEF\xBB\xBF";
    for (int i = 0; i < ini.SectionCount(); ++i)
        ini.SectionAt(i)->Write(out);
    return out;
}

// The round whose bytes the file holds: -1 when it holds none whole.
int WholeRound(const std::string& bytes)
{
    const std::string mark = "[round]\r\nfirst=";
    if (bytes.compare(0, 3, "\xEF\xBB\xBF") != 0 || bytes.compare(3, mark.size(), mark) != 0)
        return -1;
    const int n = std::atoi(bytes.c_str() + 3 + mark.size());
    return bytes == RoundBytes(n) ? n : -1;
}

// Makes a folder refuse new entries: no write permission, and for a user whom permissions do
// not stop (root) the immutable attribute. False when neither works here.
bool LockFolder(const fs::path& folder)
{
    std::error_code error;
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec, error);
    const fs::path probe = folder / "probe";
    const int fd = open(probe.c_str(), O_CREAT | O_WRONLY, 0600);
    if (fd < 0)
        return true;
    close(fd);
    fs::remove(probe, error);
    const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    int flags = 0;
    bool locked = false;
    if (dir >= 0 && ioctl(dir, FS_IOC_GETFLAGS, &flags) == 0) {
        flags |= FS_IMMUTABLE_FL;
        locked = ioctl(dir, FS_IOC_SETFLAGS, &flags) == 0;
    }
    if (dir >= 0)
        close(dir);
    return locked;
}

void UnlockFolder(const fs::path& folder)
{
    const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    int flags = 0;
    if (dir >= 0 && ioctl(dir, FS_IOC_GETFLAGS, &flags) == 0 && (flags & FS_IMMUTABLE_FL)) {
        flags &= ~FS_IMMUTABLE_FL;
        ioctl(dir, FS_IOC_SETFLAGS, &flags);
    }
    if (dir >= 0)
        close(dir);
    std::error_code error;
    fs::permissions(folder, fs::perms::owner_all, error);
}

// A child process, killed and reaped when it goes out of scope.
struct KilledChild {
    pid_t pid = -1;
    ~KilledChild()
    {
        if (pid > 0) {
            kill(pid, SIGKILL);
            int status = 0;
            waitpid(pid, &status, 0);
        }
    }
};

class IniAtomicSaveTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        UnlockFolder(folder.Path() / "user");
        iniFreeAll();
        appDestroySingletons();
    }

    TempWorkFolder folder;
};

TEST_F(IniAtomicSaveTest, SaveReplacesTheFileAndLeavesNoTemporaryFile)
{
    folder.Write("user/p.ini", "\xEF\xBB\xBF[old]\r\nx=1\r\n");
    folder.Write("user/p.ini.tmp", "left by a crash");
    gINI ini("user/p.ini");
    FillRound(ini, 3);
    const int written = ini.Save(false);
    const std::string saved = folder.Read("user/p.ini");
    EXPECT_EQ(written, static_cast<int>(saved.size()));
    EXPECT_EQ(saved, "\xEF\xBB\xBF[old]\r\nx=1\r\n" + RoundBytes(3).substr(3));
    EXPECT_FALSE(folder.Exists("user/p.ini.tmp"));
    EXPECT_FALSE(ini.IsDirty());
}

TEST_F(IniAtomicSaveTest, ReadOnlyFolderKeepsTheOldFileUntilItIsWritable)
{
    const std::string old = "\xEF\xBB\xBF[old]\r\nx=1\r\n";
    folder.Write("user/p.ini", old);
    gINI ini("user/p.ini");
    FillRound(ini, 5);
    if (!LockFolder(folder.Path() / "user"))
        GTEST_SKIP() << "this file system lets every write through";

    testing::internal::CaptureStderr();
    EXPECT_EQ(ini.Save(false), 0);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(ini.IsDirty());
    EXPECT_EQ(folder.Read("user/p.ini"), old) << "not truncated or written in place";
    // The user hears of it: the file and the system's reason.
    EXPECT_NE(said.find("user/p.ini not saved: user/p.ini.tmp does not open for writing ("),
              std::string::npos) << said;
    EXPECT_TRUE(said.find("Permission denied") != std::string::npos ||
                said.find("Operation not permitted") != std::string::npos) << said;

    UnlockFolder(folder.Path() / "user");
    EXPECT_GT(ini.Save(false), 0) << "still dirty, so saved now";
    EXPECT_FALSE(ini.IsDirty());
    EXPECT_NE(folder.Read("user/p.ini").find("last=5"), std::string::npos);
}

TEST_F(IniAtomicSaveTest, ShortWriteKeepsTheOldFile)
{
    const std::string old = "\xEF\xBB\xBF[old]\r\nx=1\r\n";
    folder.Write("user/p.ini", old);
    gINI ini("user/p.ini");
    FillRound(ini, 7);

    // A file-size limit below the new file's size: the write stops part way (as on a full disk).
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 1000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    testing::internal::CaptureStderr();
    const int written = ini.Save(false);
    const std::string said = testing::internal::GetCapturedStderr();
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(written, 0);
    EXPECT_NE(said.find("user/p.ini not saved: a "), std::string::npos) << said;
    EXPECT_NE(said.find("of user/p.ini.tmp (File too large)"), std::string::npos) << said;
    EXPECT_TRUE(ini.IsDirty());
    EXPECT_EQ(folder.Read("user/p.ini"), old);
    EXPECT_FALSE(folder.Exists("user/p.ini.tmp")) << "the broken temporary file is removed";
    EXPECT_GT(ini.Save(false), 0);
}

// A child saves round after round and reports each finished save through a pipe; it is killed
// after a few reports, at whatever point of the next save it has reached.
TEST_F(IniAtomicSaveTest, SaverKilledAtAnyMomentLeavesAWholeFile)
{
    fs::create_directories(folder.Path() / "user");
    {
        gINI first("user/p.ini");
        FillRound(first, 0);
        ASSERT_GT(first.Save(true), 0);
    }
    std::mt19937 random(45);
    int round = 1;
    for (int attempt = 0; attempt < 200; ++attempt) {
        int reports[2];
        ASSERT_EQ(pipe(reports), 0);
        const int start = round;
        KilledChild saver;
        saver.pid = fork();
        ASSERT_GE(saver.pid, 0);
        if (saver.pid == 0) {
            close(reports[0]);
            gINI ini("user/p.ini");
            for (int n = start; n < start + 100000; ++n) {
                FillRound(ini, n);
                ini.Save(false);
                const char done = 1;
                if (write(reports[1], &done, 1) != 1)
                    break;
            }
            _exit(0);
        }
        close(reports[1]);
        const int wanted = 1 + static_cast<int>(random() % 3);
        for (int heard = 0; heard < wanted; ++heard) {
            pollfd wait{reports[0], POLLIN, 0};
            char done = 0;
            const bool reported = poll(&wait, 1, 60000) == 1 && read(reports[0], &done, 1) == 1;
            if (!reported)
                close(reports[0]);
            ASSERT_TRUE(reported) << "the saver stopped reporting";
        }
        close(reports[0]);
        kill(saver.pid, SIGKILL);
        int status = 0;
        waitpid(saver.pid, &status, 0);   // gone before the file is read
        saver.pid = -1;

        const int found = WholeRound(folder.Read("user/p.ini"));
        ASSERT_GE(found, start + wanted - 1) << "kill " << attempt << ": the file is not whole";
        round = found + 1;
    }
}

} // namespace
