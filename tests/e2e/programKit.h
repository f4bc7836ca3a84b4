// The program as a person starts it, for the e2e tests: its own working folder with game.ini,
// data folders of its own, the offscreen video driver unless a test names another.
#pragma once

#include "support/tempWorkFolder.h"
#include "support/waitUntil.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

class ProgramTest : public ::testing::Test {
protected:
    // Starts the program in the work folder; its stderr goes to the file named err.
    // With an audio file, sound goes through SDL's disk driver into it. The variables of env
    // are set last (the video driver is "offscreen" unless env names another).
    pid_t Start(const std::string& err, const std::string& audioFile = "",
                const std::vector<std::pair<std::string, std::string>>& env = {})
    {
        const std::string root = work.Path().string();
        const pid_t pid = fork();
        if (pid == 0) {
            setenv("XDG_DATA_HOME", (root + "/data-home").c_str(), 1);
            setenv("XDG_CACHE_HOME", (root + "/cache-home").c_str(), 1);
            setenv("XDG_RUNTIME_DIR", (root + "/run").c_str(), 1);
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
            setenv("SDL_AUDIODRIVER", audioFile.empty() ? "dummy" : "disk", 1);
            if (!audioFile.empty())
                setenv("SDL_DISKAUDIOFILE", (root + "/" + audioFile).c_str(), 1);
            for (const auto& [name, value] : env)
                setenv(name.c_str(), value.c_str(), 1);
            const int fd = open((root + "/" + err).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (fd < 0 || chdir(root.c_str()) != 0)
                _exit(120);
            dup2(fd, 2);
            dup2(fd, 1);
            execl(BRASK_PROGRAM, BRASK_PROGRAM, static_cast<char*>(nullptr));
            _exit(121);
        }
        return pid;
    }

    // The exit code, or -1 when it did not end within the limit (it is then killed).
    static int WaitExit(pid_t pid, std::chrono::milliseconds limit = kTestWaitLimit)
    {
        int status = 0;
        if (waitUntil([&] { return waitpid(pid, &status, WNOHANG) == pid; }, limit))
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        return -1;
    }

    // True once the process catches SIGTERM (its window system is up: a close request).
    static bool WaitCatchesTerm(pid_t pid)
    {
        return waitUntil([pid] {
            std::ifstream status("/proc/" + std::to_string(pid) + "/status");
            std::string line;
            while (std::getline(status, line))
                if (line.rfind("SigCgt:", 0) == 0)
                    return ((std::stoull(line.substr(7), nullptr, 16) >> (SIGTERM - 1)) & 1) != 0;
            return false;
        });
    }

    void ExpectNoSanitizerReport(const std::string& err) const
    {
        const std::string text = work.Read(err);
        EXPECT_EQ(text.find("Sanitizer"), std::string::npos) << text;
        EXPECT_EQ(text.find("runtime error"), std::string::npos) << text;
    }

    TempWorkFolder work;
    bool made = std::filesystem::create_directories(work.Path() / "run");
};
