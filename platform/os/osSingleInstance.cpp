// Single instance: flock on a lock file, a Unix socket for the raise request.
#include "platform/os/osSingleInstance.h"
#include "platform/os/osSdl.h"
#include "platform/os/osWindow.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Lets one copy of the program per identifier win an flock and turns later copies into senders of
// a raise request. osSingleInstance derives a base path, tries the lock, then either opens the
// server socket through serve or connects to it through askToRaise. The winner keeps its
// descriptors in gLockFd and gServerFd until osSingleInstanceRelease. Requests wait in the
// socket's queue until osSingleInstancePoll runs. If the socket cannot be set up, the lock still
// holds and later copies are still detected.
constexpr size_t kMaxNameChars = 48; // keeps the socket path within sockaddr_un

int gLockFd = -1;
int gServerFd = -1;
std::string gSocketPath;

std::string sanitise(const std::string& identifier)
{
    std::string name;
    for (char c : identifier) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                     c == '.' || c == '-' || c == '_';
        name.push_back(plain ? c : '_');
    }
    if (name.size() > kMaxNameChars) {
        // Keep long identifiers apart: a digest of the whole text (FNV-1a) ends the name.
        uint64_t hash = 1469598103934665603ull;
        for (unsigned char c : identifier)
            hash = (hash ^ c) * 1099511628211ull;
        char digest[17];
        std::snprintf(digest, sizeof digest, "%016llx", static_cast<unsigned long long>(hash));
        // 31 characters, a dash and 16 hex digits make exactly 48.
        name = name.substr(0, kMaxNameChars - 17) + "-" + digest;
    }
    return name;
}

std::string basePath(const std::string& identifier)
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::string name = sanitise(identifier);
    struct stat st {};
    if (runtime && runtime[0] == '/' && stat(runtime, &st) == 0 && S_ISDIR(st.st_mode))
        return std::string(runtime) + "/brask-" + name;
    return "/tmp/brask-" + std::to_string(getuid()) + "-" + name;
}

// Refuses a path that does not fit together with its terminating zero, since a shortened one would
// name a different socket.
bool socketAddress(const std::string& path, sockaddr_un& addr)
{
    addr = {};
    addr.sun_family = AF_UNIX;
    if (path.size() >= sizeof addr.sun_path)
        return false;
    std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    return true;
}

// Call only while holding the lock: the unlink below would otherwise take the socket away from a
// running copy.
void serve(const std::string& path)
{
    sockaddr_un addr;
    if (!socketAddress(path, addr))
        return;
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return;
    unlink(path.c_str()); // a socket left by a copy that died; the lock says it is ours now
    if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(fd, 4) != 0) {
        close(fd);
        return;
    }
    gServerFd = fd;
    gSocketPath = path;
}

void askToRaise(const std::string& path)
{
    sockaddr_un addr;
    if (!socketAddress(path, addr))
        return;
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return;
    if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) {
        static const char kRequest[] = "raise\n";
        // The other copy may close the connection before this arrives; MSG_NOSIGNAL turns the
        // resulting SIGPIPE into an ignored error.
        ssize_t ignored = send(fd, kRequest, sizeof kRequest - 1, MSG_NOSIGNAL);
        (void)ignored;
    }
    close(fd);
}

} // namespace

std::string osSingleInstanceLockPath(const std::string& identifier)
{
    return basePath(identifier) + ".lock";
}

bool osSingleInstance(const std::string& identifier)
{
    if (identifier.empty() || gLockFd >= 0)
        return false;
    std::string base = basePath(identifier);
    int fd = open((base + ".lock").c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Read errno before close, which may overwrite it. Only EWOULDBLOCK means that another
        // copy has the lock; other failures let the program run unguarded.
        bool held = errno == EWOULDBLOCK;
        close(fd);
        if (held)
            askToRaise(base + ".sock");
        return held;
    }
    gLockFd = fd;
    serve(base + ".sock");
    return false;
}

// The socket goes before the lock. In the other order a new copy could take the lock and bind its
// own socket, which the unlink here would then remove.
void osSingleInstanceRelease()
{
    if (gServerFd >= 0) {
        close(gServerFd);
        unlink(gSocketPath.c_str());
        gServerFd = -1;
        gSocketPath.clear();
    }
    if (gLockFd >= 0) {
        close(gLockFd);
        gLockFd = -1;
    }
}

void osSingleInstancePoll()
{
    if (gServerFd < 0)
        return;
    bool asked = false;
    for (;;) {
        // The listening socket is non-blocking, so an empty queue makes this fail and ends the
        // loop instead of stalling the message pump.
        int client = accept4(gServerFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0)
            break;
        asked = true; // a connection is the request; its text is not needed
        close(client);
    }
    if (asked)
        osWindowRaise();
}
