/*
 * Crashes forked child processes that have the crash handler installed and checks the dump files
 * they leave in the work folder, while the test program itself lives on. The last case crashes
 * nothing: it installs the handler under several settings and reads back the chosen dump type and
 * file name.
 */
#include "appTestKit.h"

#include "engine/app/appCrashDump.h"
#include "engine/config/iniApi.h"

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class AppCrashDump : public AppTest {
protected:
    // Installs the handler in a child process that then crashes; the signal it died of.
    static int CrashInChild(const char* dumpFolder)
    {
        const pid_t pid = fork();
        if (pid == 0) {
            // _exit skips the exit handlers and static destructors that the child copied from the
            // test program.
            if (!appInitCrashDump("dump", dumpFolder, "0.0"))
                _exit(2);
            std::raise(SIGSEGV);
            _exit(3);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        // A normal exit comes back negated, -2 for a failed install and -3 for outliving the
        // signal, so it can't be mistaken for a signal number.
        return WIFSIGNALED(status) ? WTERMSIG(status) : -WEXITSTATUS(status);
    }
};

TEST_F(AppCrashDump, EachCrashTakesTheNextFreeName)
{
    ASSERT_EQ(CrashInChild(""), SIGSEGV);
    ASSERT_TRUE(work.Exists("dump0.0.0.dmp"));
    EXPECT_NE(work.Read("dump0.0.0.dmp").find("SIGSEGV"), std::string::npos);
    ASSERT_EQ(CrashInChild(""), SIGSEGV);
    EXPECT_TRUE(work.Exists("dump0.0.1.dmp"));
    EXPECT_EQ(CrashInChild(""), SIGSEGV);
    EXPECT_TRUE(work.Exists("dump0.0.2.dmp"));
}

TEST_F(AppCrashDump, NoDumpWhenAllTenNamesExist)
{
    for (int d = 0; d <= 9; ++d)
        work.Write("dumps/dump0.0." + std::to_string(d) + ".dmp", "taken");
    EXPECT_EQ(CrashInChild("dumps"), SIGSEGV) << "the process still ends";
    for (int d = 0; d <= 9; ++d)
        EXPECT_EQ(work.Read("dumps/dump0.0." + std::to_string(d) + ".dmp"), "taken");
}

TEST_F(AppCrashDump, NameAndTypeFromTheSettings)
{
    // A missing key selects the dump with data segments, while the unknown value 7 falls back to
    // the normal one.
    const struct {
        const char* ini;
        int type;
    } cases[] = {
        {"", kDumpWithDataSegs},
        {"crash=1\n", kDumpNormal},
        {"crash=2\n", kDumpWithFullMemory},
        {"crash=7\n", kDumpNormal},
    };
    for (const auto& c : cases) {
        // Drops the settings already read, so that the game.ini written next takes effect.
        iniFreeAll();
        WriteGameIni(std::string("[main]\n") + c.ini);
        ASSERT_TRUE(appInitCrashDump("dump", "", "0.0"));
        EXPECT_EQ(appGetCrashDumpType(), c.type) << c.ini;
    }
    EXPECT_STREQ(appGetCrashDumpFile(), "dump0.0.0.dmp");
    ASSERT_TRUE(appInitCrashDump("dump", "out", "1.2"));
    EXPECT_STREQ(appGetCrashDumpFile(), "out/dump1.2.0.dmp");
    EXPECT_FALSE(appInitCrashDump("dump", std::string(1000, 'a').c_str(), "0.0"));
}

} // namespace
