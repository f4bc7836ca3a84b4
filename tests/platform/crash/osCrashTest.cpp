/*
 * Checks the crash handler by letting child processes die and reading the dump files they leave.
 * The fixture gives each test a fresh folder and ten candidate dump names; runChild() forks,
 * installs the handler in the child alone and reports the signal that ended it. The parent then
 * reads the dump back with read(). A test thus checks two things: the process still dies of the
 * original signal, and the right file holds the right text.
 */
#include "platform/crash/osCrash.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class OsCrashTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the XXXXXX in place, so it needs a writable string and not a literal.
        std::string pattern = (fs::temp_directory_path() / "brask-crash-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override
    {
        // The error_code overload keeps a failed clean-up from throwing out of TearDown.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    std::string path(int digit) const
    {
        return dir_ + "/dump0.0." + std::to_string(digit) + ".dmp";
    }

    // The order matters: the tests expect the first name not yet taken to be used, digit 0 first.
    std::vector<std::string> candidates() const
    {
        std::vector<std::string> paths;
        for (int d = 0; d <= 9; ++d)
            paths.push_back(path(d));
        return paths;
    }

    // Runs crash() in a child process with the handler installed; returns the signal the
    // child died of (0 when it did not die of one).
    template <class Crash> int runChild(Crash crash)
    {
        pid_t pid = fork();
        if (pid == 0) {
            // _exit leaves without running the exit handlers and buffer flushes copied from the
            // parent. A refused install (2) and a crash() that returns (3) both come back from
            // runChild as 0, which no expected signal equals.
            if (!osCrashInstall(candidates()))
                _exit(2);
            crash();
            _exit(3);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    }

    // A file that cannot be opened gives an empty string, so a missing dump fails the text checks
    // instead of throwing.
    static std::string read(const std::string& file)
    {
        std::ifstream in(file);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }

    std::string dir_;
};

TEST_F(OsCrashTest, EachFatalSignalWritesADumpAndStillEndsTheProcess)
{
    struct Case {
        int sig;
        const char* name;
    };
    const Case cases[] = {
        {SIGSEGV, "SIGSEGV"}, {SIGBUS, "SIGBUS"},   {SIGFPE, "SIGFPE"},
        {SIGILL, "SIGILL"},   {SIGABRT, "SIGABRT"},
    };
    std::string self = fs::read_symlink("/proc/self/exe").string();
    for (const Case& c : cases) {
        EXPECT_EQ(runChild([&] { raise(c.sig); }), c.sig) << c.name;
        std::string dump = read(path(0));
        EXPECT_NE(dump.find(std::string("signal: ") + c.name + " (" + std::to_string(c.sig) + ")"),
                  std::string::npos)
            << dump;
        EXPECT_NE(dump.find("backtrace:\n"), std::string::npos);
        size_t modules = dump.find("modules:\n");
        ASSERT_NE(modules, std::string::npos);
        // Searching from the modules heading on keeps a match in the backtrace from counting.
        EXPECT_NE(dump.find(self, modules), std::string::npos)
            << "the program is among the modules";
        EXPECT_NE(dump.find("libc", modules), std::string::npos);
        // Frees name 0 for the next signal; otherwise its dump would go to name 1 and path(0)
        // would show the old one.
        fs::remove(path(0));
    }
}

TEST_F(OsCrashTest, RealFaultReportsItsAddressAndAFrameOfTheProgram)
{
    EXPECT_EQ(runChild([] {
                  // Address 0x10 lies in the unmapped first page, and volatile keeps the store
                  // from being optimised away.
                  volatile int* bad = reinterpret_cast<int*>(uintptr_t{0x10});
                  *bad = 1;
              }),
              SIGSEGV);
    std::string dump = read(path(0));
    EXPECT_NE(dump.find("address: 0x10\n"), std::string::npos) << dump;
    // Cut off before the module list, which also names the program and would satisfy the check by
    // itself.
    std::string backtrace =
        dump.substr(dump.find("backtrace:"), dump.find("modules:") - dump.find("backtrace:"));
    EXPECT_NE(backtrace.find("test_platform_crash"), std::string::npos) << backtrace;
}

// Deep enough to run off the thread's stack; the handler still runs on its own stack.
int recurse(int depth)
{
    // Each call takes at least 4 KiB, so an 8 MiB stack is gone within 2048 calls. Reading pad
    // after the recursive call keeps it from becoming a loop that uses no stack.
    volatile char pad[4096];
    pad[0] = char(depth);
    if (depth < 0)
        return 0;
    return recurse(depth + 1) + pad[0];
}

TEST_F(OsCrashTest, StackOverflowIsCaughtOnTheAlternateStack)
{
    EXPECT_EQ(runChild([] {
                  // Bounds the stack even if the inherited limit is larger or unlimited; only the
                  // child is affected.
                  struct rlimit limit {
                      8 << 20, 8 << 20
                  };
                  setrlimit(RLIMIT_STACK, &limit);
                  recurse(0);
              }),
              SIGSEGV);
    EXPECT_NE(read(path(0)).find("signal: SIGSEGV"), std::string::npos);
}

TEST_F(OsCrashTest, ExistingDumpsAreKeptAndTheNextNameIsUsed)
{
    std::ofstream(path(0)) << "earlier";
    std::ofstream(path(1)) << "earlier";
    EXPECT_EQ(runChild([] { raise(SIGSEGV); }), SIGSEGV);
    EXPECT_EQ(read(path(0)), "earlier");
    EXPECT_EQ(read(path(1)), "earlier");
    EXPECT_NE(read(path(2)).find("signal: SIGSEGV"), std::string::npos);
}

TEST_F(OsCrashTest, AllNamesTakenWritesNothingButTheProcessStillEnds)
{
    for (int d = 0; d <= 9; ++d)
        std::ofstream(path(d)) << "earlier";
    EXPECT_EQ(runChild([] { raise(SIGABRT); }), SIGABRT);
    for (int d = 0; d <= 9; ++d)
        EXPECT_EQ(read(path(d)), "earlier");
    // Exactly the ten earlier files remain, so no dump was written under some other name either.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 10);
}

TEST_F(OsCrashTest, NothingToWriteToIsRefused)
{
    EXPECT_FALSE(osCrashInstall({}));
    EXPECT_FALSE(osCrashInstall({""}));
}

} // namespace
