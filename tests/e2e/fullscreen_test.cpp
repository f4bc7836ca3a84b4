// Full screen as a new user meets it on an X server without a window manager (Xvfb): nothing
// makes the window cover the desktop, so the frame must follow the size the window really has.
#include "programKit.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <poll.h>
#include <sstream>

namespace {

using namespace std::chrono_literals;

// An X server of the test's own on a free display, without a window manager.
class cTestXServer {
public:
    cTestXServer(int width, int height)
    {
        int fds[2];
        if (pipe(fds) != 0)
            return;
        m_pid = fork();
        if (m_pid == 0) {
            close(fds[0]);
            const int quiet = open("/dev/null", O_WRONLY);
            dup2(quiet, 1);
            dup2(quiet, 2);
            const std::string fd = std::to_string(fds[1]);
            const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(),
                   "-nolisten", "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        // The server writes its display number once it accepts clients.
        std::string number;
        pollfd ready{fds[0], POLLIN, 0};
        while (m_pid > 0 && poll(&ready, 1, static_cast<int>(kTestWaitLimit.count())) == 1) {
            char c = 0;
            if (read(fds[0], &c, 1) != 1 || c == '\n')
                break;
            number += c;
        }
        close(fds[0]);
        if (!number.empty())
            m_display = ":" + number;
    }
    ~cTestXServer()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
    }
    cTestXServer(const cTestXServer&) = delete;
    cTestXServer& operator=(const cTestXServer&) = delete;

    const std::string& Display() const { return m_display; } // empty when it did not start

private:
    pid_t m_pid = -1;
    std::string m_display;
};

// The program's window on the screen: its place and the RGB bytes inside it.
struct sWindowShot {
    int x = 0, y = 0, w = 0, h = 0;
    std::string rgb;

    const unsigned char* At(int px, int py) const
    {
        return reinterpret_cast<const unsigned char*>(rgb.data()) + (size_t(py) * w + px) * 3;
    }
    // A frame shows: a tenth of the window is not black.
    bool Drawn() const
    {
        if (rgb.size() != size_t(w) * h * 3 || w < 1 || h < 1)
            return false;
        size_t lit = 0;
        for (size_t i = 0; i < rgb.size(); i += 3)
            lit += (rgb[i] | rgb[i + 1] | rgb[i + 2]) != 0;
        return lit * 10 >= size_t(w) * h;
    }
};

// Share of the pixels of two windows of one size that differ clearly (animations aside, the same
// frame gives few).
double DifferingShare(const sWindowShot& a, const sWindowShot& b)
{
    size_t differing = 0;
    for (int y = 0; y < a.h; ++y)
        for (int x = 0; x < a.w; ++x) {
            const unsigned char *p = a.At(x, y), *q = b.At(x, y);
            for (int c = 0; c < 3; ++c)
                if (std::abs(p[c] - q[c]) > 48) {
                    ++differing;
                    break;
                }
        }
    return double(differing) / (double(a.w) * a.h);
}

class FullScreenWithoutWindowManager : public ProgramTest {
protected:
    // The output of a shell command run on the test's display.
    std::string Run(const std::string& command) const
    {
        std::string out;
        FILE* pipe = popen(("DISPLAY=" + x.Display() + " " + command).c_str(), "r");
        if (!pipe)
            return out;
        char buffer[256];
        while (fgets(buffer, sizeof buffer, pipe))
            out += buffer;
        pclose(pipe);
        return out;
    }

    // The window named Demo as it is on the screen now (no size when there is none).
    sWindowShot Shot() const
    {
        sWindowShot shot;
        std::istringstream geometry(
            Run("xdotool search --name '^Demo$' getwindowgeometry --shell 2>/dev/null"));
        std::string line;
        while (std::getline(geometry, line)) {
            for (const auto& [key, value] :
                 {std::pair{"X=%d", &shot.x}, std::pair{"Y=%d", &shot.y},
                  std::pair{"WIDTH=%d", &shot.w}, std::pair{"HEIGHT=%d", &shot.h}})
                std::sscanf(line.c_str(), key, value);
        }
        const std::string file = (work.Path() / "screen.rgb").string();
        Run("import -window root -depth 8 rgb:'" + file + "' 2>/dev/null");
        const std::string screen = work.Read("screen.rgb");
        if (shot.w < 1 || shot.h < 1 || shot.x < 0 || shot.y < 0 || shot.x + shot.w > kScreenW ||
            shot.y + shot.h > kScreenH || screen.size() != size_t(kScreenW) * kScreenH * 3)
            return sWindowShot{};
        for (int row = 0; row < shot.h; ++row)
            shot.rgb.append(screen, (size_t(shot.y + row) * kScreenW + shot.x) * 3,
                            size_t(shot.w) * 3);
        return shot;
    }

    static constexpr int kScreenW = 1280, kScreenH = 1024;
    cTestXServer x{kScreenW, kScreenH};
};

TEST_F(FullScreenWithoutWindowManager, TheFrameFollowsTheWindowItReallyHas)
{
    if (x.Display().empty() ||
        Run("command -v import >/dev/null && command -v xdotool >/dev/null && echo yes") != "yes\n")
        GTEST_SKIP() << "needs Xvfb, xdotool and ImageMagick's import";
    work.Write("game.ini", "[main]\nname=Demo\npath=DemoGame\nxs=1024\nys=768\nAlwaysActive=1\n");
    work.Write("data-home/DemoGame/profgame.ini", "[main]\r\nFullScreen=1\r\n");
    std::filesystem::create_directory_symlink(BRASK_DATA_DIR, work.Path() / "data");
    // The session bus library keeps a buffer to the end of an X11 program's life.
    work.Write("lsan.supp", "leak:libdbus-1.so\n");
    Run("xdotool mousemove " + std::to_string(kScreenW - 1) + " " + std::to_string(kScreenH - 1));
    const pid_t pid =
        Start("run.err", "",
              {{"SDL_VIDEODRIVER", "x11"},
               {"DISPLAY", x.Display()},
               {"LSAN_OPTIONS", "suppressions=" + (work.Path() / "lsan.supp").string()}});

    // Full screen from the start: the request changes nothing on such a display.
    sWindowShot full;
    ASSERT_TRUE(waitUntil([&] { return (full = Shot()).Drawn(); }, 120s, 250ms))
        << work.Read("run.err");
    EXPECT_EQ(full.w, 1024);
    EXPECT_EQ(full.h, 768);

    // Alt+Enter: windowed, the window centred on the desktop.
    Run("xdotool search --name '^Demo$' windowfocus --sync key alt+Return");
    sWindowShot windowed;
    EXPECT_TRUE(waitUntil(
        [&] {
            windowed = Shot();
            return windowed.x == (kScreenW - 1024) / 2 && windowed.Drawn();
        },
        60s, 250ms));
    ASSERT_EQ(windowed.w, full.w);
    ASSERT_EQ(windowed.h, full.h);
    // The same game screen fills the window in both: not cut, not moved.
    const double differing = DifferingShare(full, windowed);
    EXPECT_LT(differing, 0.05);
    std::printf("differing share %.4f\n", differing);

    kill(pid, SIGTERM);
    EXPECT_EQ(WaitExit(pid), 0) << work.Read("run.err");
    ExpectNoSanitizerReport("run.err");
    EXPECT_NE(work.Read("data-home/DemoGame/profgame.ini").find("FullScreen=0"), std::string::npos);
}

} // namespace
