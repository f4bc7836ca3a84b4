// Links through xdg-open, started with posix_spawnp and an argument list.
#include "platform/os/osUrl.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

extern char** environ;

namespace {

bool startsWithNoCase(const std::string& text, const char* prefix)
{
    size_t i = 0;
    for (; prefix[i]; ++i) {
        if (i >= text.size())
            return false;
        char c = text[i];
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
        if (c != prefix[i])
            return false;
    }
    return true;
}

bool acceptable(const std::string& url)
{
    size_t schemeLength = startsWithNoCase(url, "https://")  ? 8
                          : startsWithNoCase(url, "http://") ? 7
                                                             : 0;
    if (schemeLength == 0 || url.size() == schemeLength)
        return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7F)
            return false;
    return true;
}

} // namespace

bool osOpenUrl(const std::string& url)
{
    if (!acceptable(url))
        return false;
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0)
        return false;
    // Reap the opener when it ends, without holding up the caller.
    try {
        std::thread([pid] {
            int status = 0;
            waitpid(pid, &status, 0);
        }).detach();
    } catch (...) {
        // No thread for the reaping: the opener still runs; its exit status stays unread.
    }
    return true;
}
