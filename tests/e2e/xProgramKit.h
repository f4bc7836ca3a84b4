// The program on an X server of the test's own (Xvfb, without a window manager), as a person
// meets it: xdotool moves the mouse and presses keys, ImageMagick's import looks at the screen.
#pragma once

#include "programKit.h"

#include <cstdio>
#include <poll.h>
#include <sstream>

// An X server of the test's own on a free display, without a window manager. Keys do not
// repeat: on a loaded machine a test's key may stay down long enough to repeat (a repeated
// Alt+Enter is one more full-screen switch).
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
                   "-nolisten", "tcp", "-r", static_cast<char*>(nullptr));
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
    bool Has(int px, int py) const
    {
        return rgb.size() == size_t(w) * h * 3 && px >= 0 && py >= 0 && px < w && py < h;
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

class XProgramTest : public ProgramTest {
protected:
    XProgramTest(int screenW, int screenH)
        : x(screenW, screenH), m_screenW(screenW), m_screenH(screenH)
    {
    }

    // Xvfb runs, and xdotool and import are there.
    bool HasTools() const
    {
        return !x.Display().empty() &&
               Run("command -v import >/dev/null && command -v xdotool >/dev/null && echo yes") ==
                   "yes\n";
    }

    // Starts the program on the test's display (err: its stderr file).
    pid_t StartOnX(const std::string& err)
    {
        // The session bus library keeps a buffer to the end of an X11 program's life.
        work.Write("lsan.supp", "leak:libdbus-1.so\n");
        return Start(err, "",
                     {{"SDL_VIDEODRIVER", "x11"},
                      {"DISPLAY", x.Display()},
                      {"LSAN_OPTIONS", "suppressions=" + (work.Path() / "lsan.supp").string()}});
    }

    // The output of a shell command run on the test's display; status gets its exit status.
    std::string Run(const std::string& command, int* status = nullptr) const
    {
        std::string out;
        FILE* pipe = popen(("export DISPLAY=" + x.Display() + "; " + command).c_str(), "r");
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
        if (shot.w < 1 || shot.h < 1 || shot.x < 0 || shot.y < 0 || shot.x + shot.w > m_screenW ||
            shot.y + shot.h > m_screenH || screen.size() != size_t(m_screenW) * m_screenH * 3)
            return sWindowShot{};
        for (int row = 0; row < shot.h; ++row)
            shot.rgb.append(screen, (size_t(shot.y + row) * m_screenW + shot.x) * 3,
                            size_t(shot.w) * 3);
        return shot;
    }

    cTestXServer x;

private:
    int m_screenW, m_screenH;
};
