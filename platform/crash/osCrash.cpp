// Crash handler: signal handler on an alternate stack writing a text dump.
#include "platform/crash/osCrash.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <execinfo.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Install and uninstall both walk this list, so a signal added here is hooked and restored alike;
// signalName needs a matching case.
constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr size_t kMaxPaths = 16;
// Includes the terminating zero, so the longest path kept has 1023 characters.
constexpr size_t kMaxPathBytes = 1024;
// Has to hold the whole handler, including the frame array in writeDump and the 4096-byte buffer
// in copyFile.
constexpr size_t kAltStackBytes = 256 * 1024;
constexpr int kMaxFrames = 128;

// Everything the handler reads is prepared here before a crash: no allocation later.
char gPaths[kMaxPaths][kMaxPathBytes];
size_t gPathCount = 0;
alignas(16) char gAltStack[kAltStackBytes];
// Set by the first crash. A different signal raised while the dump is being written enters onCrash
// again, finds this true and skips straight to the default action.
std::atomic<bool> gInHandler{false};
bool gInstalled = false;

const char* signalName(int sig)
{
    switch (sig) {
    case SIGSEGV:
        return "SIGSEGV";
    case SIGBUS:
        return "SIGBUS";
    case SIGFPE:
        return "SIGFPE";
    case SIGILL:
        return "SIGILL";
    case SIGABRT:
        return "SIGABRT";
    default:
        return "signal";
    }
}

// A single write may take only part of the data, so the loop goes on from where it stopped. An
// interrupted write is repeated; other errors end the output silently, as a crash handler has
// nobody to report to.
void writeAll(int fd, const char* data, size_t size)
{
    while (size > 0) {
        ssize_t n = write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        data += n;
        size -= size_t(n);
    }
}

void writeText(int fd, const char* text)
{
    writeAll(fd, text, strlen(text));
}

// Unsigned number in base 10 or 16, without the C library's formatting.
void writeNumber(int fd, unsigned long long value, unsigned base)
{
    char digits[32];
    int n = 0;
    // Digits come out lowest first and are reversed below: 26 in base 16 gives 'a', then '1', and
    // is written as 0x1a. Testing at the end lets 0 still produce one digit.
    do {
        digits[n++] = "0123456789abcdef"[value % base];
        value /= base;
    } while (value > 0);
    char out[34];
    int k = 0;
    if (base == 16) {
        out[k++] = '0';
        out[k++] = 'x';
    }
    while (n > 0)
        out[k++] = digits[--n];
    writeAll(fd, out, size_t(k));
}

// O_EXCL makes open fail on an existing file, so the loop moves on to the next path and an earlier
// dump survives. Returns -1 when no path could be created.
int createDump()
{
    for (size_t i = 0; i < gPathCount; ++i) {
        int fd = open(gPaths[i], O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0)
            return fd;
    }
    return -1;
}

void copyFile(int fd, const char* path)
{
    int in = open(path, O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return;
    char buffer[4096];
    for (;;) {
        // Reads until the end in fixed chunks on the stack, which needs neither the file's size
        // nor the heap.
        ssize_t n = read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        writeAll(fd, buffer, size_t(n));
    }
    close(in);
}

void writeDump(int fd, int sig, const siginfo_t* info)
{
    writeText(fd, "Crash dump\nsignal: ");
    writeText(fd, signalName(sig));
    writeText(fd, " (");
    writeNumber(fd, unsigned(sig), 10);
    writeText(fd, ")\ncode: ");
    writeNumber(fd, info ? unsigned(info->si_code) : 0u, 10);
    writeText(fd, "\naddress: ");
    writeNumber(fd, info ? reinterpret_cast<unsigned long long>(info->si_addr) : 0ull, 16);
    writeText(fd, "\nprocess: ");
    writeNumber(fd, unsigned(getpid()), 10);
    writeText(fd, "\n\nbacktrace:\n");
    void* frames[kMaxFrames];
    // The symbols go directly to the descriptor; backtrace_symbols would allocate its result with
    // malloc, which may be unusable after a crash.
    int count = backtrace(frames, kMaxFrames);
    backtrace_symbols_fd(frames, count, fd);
    writeText(fd, "\nmodules:\n");
    copyFile(fd, "/proc/self/maps");
}

void onCrash(int sig, siginfo_t* info, void*)
{
    int savedErrno = errno;
    if (!gInHandler.exchange(true)) {
        int fd = createDump();
        if (fd >= 0) {
            writeDump(fd, sig, info);
            close(fd);
        }
    }
    // The handler was installed for one shot (SA_RESETHAND): the default action now runs,
    // for a fault when the instruction repeats, for a raised signal when it is raised again.
    signal(sig, SIG_DFL);
    // The signal is blocked while its own handler runs, so this one stays pending and takes effect
    // once onCrash returns.
    raise(sig);
    errno = savedErrno;
}

} // namespace

bool osCrashInstall(const std::vector<std::string>& dumpPaths)
{
    if (dumpPaths.empty())
        return false;
    gPathCount = 0;
    for (const std::string& path : dumpPaths) {
        if (gPathCount == kMaxPaths)
            break;
        // Unusable paths are skipped without an error; installing fails only if none remains.
        if (path.empty() || path.size() >= kMaxPathBytes)
            continue;
        std::memcpy(gPaths[gPathCount], path.c_str(), path.size() + 1);
        ++gPathCount;
    }
    if (gPathCount == 0)
        return false;

    // backtrace() loads its unwinder on first use; do that now, not inside the handler.
    void* warmUp[2];
    backtrace(warmUp, 2);

    // An overflowed stack has no room left for a handler's frame, so SA_ONSTACK below moves the
    // handler to this memory. The setting belongs to the calling thread alone.
    stack_t stack{};
    stack.ss_sp = gAltStack;
    stack.ss_size = sizeof gAltStack;
    if (sigaltstack(&stack, nullptr) != 0)
        return false;

    struct sigaction action {};
    action.sa_sigaction = onCrash;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (int sig : kSignals)
        if (sigaction(sig, &action, nullptr) != 0)
            return false;
    // Arms the dump again, so a repeated install works even after the flag was set.
    gInHandler = false;
    gInstalled = true;
    return true;
}

void osCrashUninstall()
{
    if (!gInstalled)
        return;
    for (int sig : kSignals)
        signal(sig, SIG_DFL);
    gInstalled = false;
}
