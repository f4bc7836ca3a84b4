// The program's life: a second copy, a start without a window, the logo, the application
// loading and the main menu with its music, and the direct start into level 1.
#include "programKit.h"

#include <chrono>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>

namespace {

namespace fs = std::filesystem;

class Program : public ProgramTest {
protected:
    // Sends a raise request to the running copy's socket, as a second copy does, and waits
    // until the copy has taken it (it closes every request it takes). False without a socket.
    bool RaiseRequestTaken() const
    {
        fs::path socketPath;
        for (const auto& entry : fs::directory_iterator(work.Path() / "run"))
            if (entry.path().extension() == ".sock")
                socketPath = entry.path();
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (socketPath.empty() || socketPath.string().size() >= sizeof address.sun_path)
            return false;
        std::strcpy(address.sun_path, socketPath.c_str());
        const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        bool taken = false;
        if (fd >= 0 && connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
            send(fd, "raise\n", 6, MSG_NOSIGNAL) == 6) {
            char byte = 0;
            taken = waitUntil([&] { return recv(fd, &byte, 1, MSG_DONTWAIT) == 0; });
        }
        if (fd >= 0)
            close(fd);
        return taken;
    }

    // 16-bit samples of the raw audio louder than the noise floor.
    static size_t AudibleSamples(const std::string& audio)
    {
        size_t audible = 0;
        for (size_t i = 0; i + 1 < audio.size(); i += 2) {
            const int16_t sample = static_cast<int16_t>(static_cast<uint8_t>(audio[i]) |
                                                        (static_cast<uint8_t>(audio[i + 1]) << 8));
            if (sample > 256 || sample < -256)
                ++audible;
        }
        return audible;
    }
};

TEST_F(Program, RunsUntilClosedAndASecondCopyEndsAtOnce)
{
    work.Write("game.ini", "[main]\nname=Demo\npath=DemoGame\nxs=320\nys=200\n");
    const pid_t first = Start("first.err");
    ASSERT_TRUE(WaitCatchesTerm(first)) << work.Read("first.err");

    const pid_t second = Start("second.err");
    EXPECT_EQ(WaitExit(second), 0) << work.Read("second.err");
    ExpectNoSanitizerReport("second.err");
    // Two more requests, one after the other: once the second is taken, the first copy has
    // handled every earlier one (the second copy's included).
    EXPECT_TRUE(RaiseRequestTaken());
    EXPECT_TRUE(RaiseRequestTaken());
    EXPECT_EQ(waitpid(first, nullptr, WNOHANG), 0) << "the first copy runs on";

    kill(first, SIGTERM);
    EXPECT_EQ(WaitExit(first), 0);
    ExpectNoSanitizerReport("first.err");
    const std::string settings = work.Read("data-home/DemoGame/profgame.ini");
    EXPECT_NE(settings.find("xs=320\r\nys=200\r\n"), std::string::npos) << settings;
}

TEST_F(Program, EmptyNameMakesNoWindowAndStillStartsAndEnds)
{
    work.Write("game.ini", "[main]\nname=\npath=Headless\n");
    work.Write("cache-home/Headless/org.braskengine.temp/stale.txt", "stale");
    const pid_t pid = Start("run.err");
    EXPECT_EQ(WaitExit(pid), 0) << work.Read("run.err");
    ExpectNoSanitizerReport("run.err");
    EXPECT_TRUE(fs::is_directory(work.Path() / "data-home/Headless")) << "user folder made";
    EXPECT_FALSE(work.Exists("cache-home/Headless/org.braskengine.temp/stale.txt"))
        << "temporary folder emptied";
    EXPECT_FALSE(work.Exists("data-home/Headless/profgame.ini")) << "no window settings";
    EXPECT_NE(work.Read("run.err").find("Window not created"), std::string::npos)
        << work.Read("run.err");
    // Only the frame's shut-down removes the single-instance socket (the lock file stays).
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(work.Path() / "run"))
        left.push_back(entry.path().extension().string());
    EXPECT_EQ(left, std::vector<std::string>{".lock"}) << "shut-down ran";
}

// A window but no render device (the GL driver offers no 3.3 context): the message about video
// hardware, not the windowless one, and the program still ends through the frame's whole
// shut-down.
TEST_F(Program, NoRenderDeviceShowsItsMessageAndEndsThroughTheShutDown)
{
    work.Write("game.ini", "[main]\nname=Demo\npath=NoDevice\nxs=320\nys=200\n");
    const pid_t pid = Start("run.err", "",
                            {{"MESA_GL_VERSION_OVERRIDE", "2.1"}});
    EXPECT_EQ(WaitExit(pid), 0) << work.Read("run.err");
    ExpectNoSanitizerReport("run.err");
    const std::string err = work.Read("run.err");
    EXPECT_NE(err.find("The program needs video hardware"), std::string::npos) << err;
    EXPECT_EQ(err.find("Window not created"), std::string::npos) << err;
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(work.Path() / "run"))
        left.push_back(entry.path().extension().string());
    EXPECT_EQ(left, std::vector<std::string>{".lock"}) << "shut-down ran";
}

TEST_F(Program, DumpSwitchWritesTheGameLogBesideTheProgram)
{
    work.Write("game.ini", "[main]\nname=Demo\npath=LogGame\nxs=320\nys=200\n");
    work.Write("data/test.ini", "[main]\nGame_Dump_Animations=1\n");
    const pid_t pid = Start("run.err");
    ASSERT_TRUE(WaitCatchesTerm(pid)) << work.Read("run.err");
    kill(pid, SIGTERM);
    EXPECT_EQ(WaitExit(pid), 0) << work.Read("run.err");
    ExpectNoSanitizerReport("run.err");
    const std::string log = work.Read("log.txt");
    ASSERT_FALSE(log.empty()) << "the held lines are written at shut-down";
    EXPECT_EQ(log.rfind("[Random]:Init ", 0), 0u) << log;
    EXPECT_EQ(log.back(), '\n');
}

// The logo's jingle (1.4 s) plays first; three seconds of sound can only come with the menu
// music of the main menu that the application loading opens after the logo.
TEST_F(Program, DemoPlaysTheLogoJingleAndThenTheMenuMusic)
{
    work.Write("game.ini", "[main]\nname=Demo\npath=DemoGame\nxs=1024\nys=768\n");
    fs::create_directory_symlink(BRASK_DATA_DIR, work.Path() / "data");
    const pid_t pid = Start("run.err", "audio.raw");
    ASSERT_TRUE(WaitCatchesTerm(pid)) << work.Read("run.err");
    // Waits until three seconds of stereo sound have been mixed audibly (generous limit).
    constexpr size_t kThreeSeconds = 3 * 2 * 44100;
    EXPECT_TRUE(waitUntil([&] { return AudibleSamples(work.Read("audio.raw")) > kThreeSeconds; },
                          std::chrono::milliseconds(60000), std::chrono::milliseconds(50)));
    kill(pid, SIGTERM);
    EXPECT_EQ(WaitExit(pid), 0) << work.Read("run.err");
    ExpectNoSanitizerReport("run.err");
    EXPECT_GT(AudibleSamples(work.Read("audio.raw")), kThreeSeconds)
        << "the jingle and the music mixed";
}

// Closed while the logo shows (three seconds with its jingle, before the start-up stages): the
// animation file the start-up opened is still open and shut-down closes it (left to the end of
// the process, its closing reached for the file system after that was gone).
TEST_F(Program, ClosedWhileTheLogoShowsEndsCleanly)
{
    work.Write("game.ini", "[main]\nname=Demo\npath=DemoGame\nxs=1024\nys=768\n");
    fs::create_directory_symlink(BRASK_DATA_DIR, work.Path() / "data");
    const pid_t pid = Start("run.err", "audio.raw");
    ASSERT_TRUE(WaitCatchesTerm(pid)) << work.Read("run.err");
    EXPECT_TRUE(waitUntil([&] { return AudibleSamples(work.Read("audio.raw")) > 0; },
                          std::chrono::milliseconds(60000), std::chrono::milliseconds(10)));
    kill(pid, SIGTERM);
    EXPECT_EQ(WaitExit(pid), 0) << work.Read("run.err");
    ExpectNoSanitizerReport("run.err");
}

// The direct start (Game_No_Menu): the player "Test" is made at once and the selected level
// starts (level 1: through the intro comics into the level loading); closed meanwhile, the
// program leaves the level, saves the player's Multiclick progress and ends cleanly.
TEST_F(Program, TheDirectStartMakesThePlayerTestAndEndsCleanly)
{
    work.Write("game.ini", "[main]\nname=Demo\npath=DirectGame\nxs=1024\nys=768\n");
    fs::create_directories(work.Path() / "data");
    for (const auto& entry : fs::directory_iterator(BRASK_DATA_DIR))
        if (entry.path().filename() != "test.ini")
            fs::create_symlink(entry.path(), work.Path() / "data" / entry.path().filename());
    work.Write("data/test.ini", "[main]\nGame_No_Menu=1\nGame_Test_Level=1\n");
    const pid_t pid = Start("run.err");
    ASSERT_TRUE(WaitCatchesTerm(pid)) << work.Read("run.err");
    const std::string profile = "data-home/DirectGame/profile.ini";
    // The player is stored after the start-up has loaded the data set (slow under the
    // sanitizers on a busy machine).
    EXPECT_TRUE(waitUntil([&] { return work.Read(profile).find("Test_Normal_level=1") !=
                                       std::string::npos; },
                          std::chrono::minutes(3)))
        << work.Read("run.err");
    kill(pid, SIGTERM);
    EXPECT_EQ(WaitExit(pid), 0) << work.Read("run.err");
    ExpectNoSanitizerReport("run.err");
    EXPECT_NE(work.Read(profile).find("Test_Multiclick_level=1"), std::string::npos)
        << work.Read(profile);
}

} // namespace
