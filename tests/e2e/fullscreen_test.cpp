// Full screen as a new user meets it on an X server without a window manager (Xvfb): nothing
// makes the window cover the desktop, so the frame must follow the size the window really has
// and letterbox the game screen inside it.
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

// The frame letterboxed at the window's sides: the columns [0, bar) show the border image, lit,
// and the columns [w - bar, w) show it mirrored (the same sprite drawn with a negative width).
bool ShowsMirroredBars(const sWindowShot& shot, int bar)
{
    if (shot.rgb.size() != size_t(shot.w) * shot.h * 3 || bar < 1 || 2 * bar > shot.w)
        return false;
    size_t pixels = 0, lit = 0, mirrored = 0;
    for (int y = 0; y < shot.h; y += 2)
        for (int x = 0; x < bar; ++x) {
            const unsigned char *left = shot.At(x, y), *right = shot.At(shot.w - 1 - x, y);
            ++pixels;
            lit += left[0] + left[1] + left[2] > 60;
            bool alike = true;
            for (int c = 0; c < 3; ++c)
                alike = alike && std::abs(left[c] - right[c]) <= 24;
            mirrored += alike;
        }
    return lit * 10 >= pixels * 9 && mirrored * 100 >= pixels * 95;
}

class FullScreenWithoutWindowManager : public ProgramTest {
protected:
    // The output of a shell command run on the test's display; status gets its exit status.
    std::string Run(const std::string& command, int* status = nullptr) const
    {
        std::string out;
        FILE* pipe = popen(("DISPLAY=" + x.Display() + " " + command).c_str(), "r");
        if (!pipe)
            return out;
        char buffer[256];
        while (fgets(buffer, sizeof buffer, pipe))
            out += buffer;
        const int ended = pclose(pipe);
        if (status)
            *status = ended;
        return out;
    }

    // Alt+Enter to the window. A switch unmaps the window for a moment (nothing can be focused
    // then, and xdotool stops before the key): tries again until the key is sent.
    bool ToggleFullScreen() const
    {
        return waitUntil(
            [&] {
                int status = -1;
                Run("xdotool search --onlyvisible --name '^Demo$' windowfocus --sync "
                    "key alt+Return 2>/dev/null",
                    &status);
                return status == 0;
            },
            kTestWaitLimit, std::chrono::milliseconds(250));
    }

    // The window named Demo as it is on the screen now (no size when there is none or it is not
    // mapped).
    sWindowShot Shot() const
    {
        sWindowShot shot;
        std::istringstream geometry(
            Run("xdotool search --onlyvisible --name '^Demo$' getwindowgeometry --shell "
                "2>/dev/null"));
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

// The window is 1280 x 720 on a 1280 x 1024 desktop: the 1024 x 768 game screen is scaled by
// 720 / 768 into the middle 960 columns, between bars of 160 columns that show the border image.
TEST_F(FullScreenWithoutWindowManager, TheFrameFollowsTheWindowItReallyHas)
{
    if (x.Display().empty() ||
        Run("command -v import >/dev/null && command -v xdotool >/dev/null && echo yes") != "yes\n")
        GTEST_SKIP() << "needs Xvfb, xdotool and ImageMagick's import";
    work.Write("game.ini", "[main]\nname=Demo\npath=DemoGame\nxs=1024\nys=768\nAlwaysActive=1\n");
    work.Write("data-home/DemoGame/profgame.ini",
               "[main]\r\nFullScreen=1\r\nx=0\r\ny=0\r\nxs=1280\r\nys=720\r\n");
    std::filesystem::create_directory_symlink(BRASK_DATA_DIR, work.Path() / "data");
    // The session bus library keeps a buffer to the end of an X11 program's life.
    work.Write("lsan.supp", "leak:libdbus-1.so\n");
    Run("xdotool mousemove " + std::to_string(kScreenW - 1) + " " + std::to_string(kScreenH - 1));
    const pid_t pid =
        Start("run.err", "",
              {{"SDL_VIDEODRIVER", "x11"},
               {"DISPLAY", x.Display()},
               {"LSAN_OPTIONS", "suppressions=" + (work.Path() / "lsan.supp").string()}});
    constexpr int kBar = 160;
    sWindowShot shot;

    // A start in full screen: the request changes nothing on such a display, and the frame is
    // drawn for the window as it is.
    EXPECT_TRUE(waitUntil([&] { return ShowsMirroredBars(shot = Shot(), kBar); }, 100s, 250ms))
        << work.Read("run.err") << "window " << shot.w << "x" << shot.h;
    EXPECT_EQ(shot.w, 1280);
    EXPECT_EQ(shot.h, 720);

    // Alt+Enter: windowed, the game screen's size, centred on the desktop.
    EXPECT_TRUE(ToggleFullScreen());
    EXPECT_TRUE(waitUntil(
        [&] {
            shot = Shot();
            return shot.x == (kScreenW - 1024) / 2 && shot.w == 1024 && shot.h == 768;
        },
        60s, 250ms))
        << "window " << shot.w << "x" << shot.h << "+" << shot.x << "+" << shot.y;

    // Alt+Enter: full screen again, where the window stays as it is; made 1280 x 720 from
    // outside, the frame follows it.
    EXPECT_TRUE(ToggleFullScreen());
    Run("xdotool search --name '^Demo$' windowsize 1280 720 windowmove 0 0");
    EXPECT_TRUE(waitUntil([&] { return ShowsMirroredBars(shot = Shot(), kBar); }, 60s, 250ms))
        << "window " << shot.w << "x" << shot.h;

    kill(pid, SIGTERM);
    EXPECT_EQ(WaitExit(pid), 0) << work.Read("run.err");
    ExpectNoSanitizerReport("run.err");
    const std::string settings = work.Read("data-home/DemoGame/profgame.ini");
    EXPECT_NE(settings.find("FullScreen=1"), std::string::npos) << "switched twice" << settings;
}

} // namespace
