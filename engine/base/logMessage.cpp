/*
 * Sends diagnostic text to three outputs, each with its own switch: standard output by level, a
 * log file by flag and path, and the debugger trace by an atomic flag. The log file opens lazily:
 * logPrint goes through logOpen for each message it writes, and g_errorLog then stays set until a
 * path change closes it. Console and file text is flushed after every message, so none waits in a
 * buffer if the program stops abruptly.
 */
#include "engine/base/logMessage.h"

#include "engine/base/gString.h"
#include "platform/os/osDebug.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace {

int g_level = kLogLevelUnread;
bool g_printing = false;
std::atomic<bool> g_debugOutput{false}; // read by the streaming thread too

bool g_errorLogEnabled = false;
gString g_errorLogPath;
FILE* g_errorLog = nullptr;

// "Mmm dd yyyy" and "hh:mm:ss" of the build, as the compiler gives them.
constexpr const char* kBuildDate = __DATE__;
constexpr const char* kBuildTime = __TIME__;

} // namespace

int logMessage(int level, const char* format, ...)
{
    // A level equal to g_level still prints: with g_level 2, level 2 passes and level 3 is
    // dropped.
    if (g_printing || level > g_level)
        return 0;
    g_printing = true;
    va_list args;
    va_start(args, format);
    const int n = std::vprintf(format, args);
    va_end(args);
    std::fflush(stdout);
    g_printing = false;
    return n > 0 ? n : 0;
}

int logGetLevel()
{
    return g_level;
}

void logSetLevel(int level)
{
    g_level = level;
}

void logSetErrorLog(bool enabled, const char* path)
{
    // Clearing the flag does not close the file: enabling it again with the same path carries on
    // after the earlier lines.
    g_errorLogEnabled = enabled;
    if (g_errorLog && std::strcmp(g_errorLogPath.c_str(), path ? path : "") != 0) {
        // A new path: the next message opens it instead of writing on into the old file.
        std::fclose(g_errorLog);
        g_errorLog = nullptr;
    }
    // Stored last, because the comparison above needs the path the open file was opened with.
    g_errorLogPath = path;
}

bool logOpen()
{
    if (g_errorLog)
        return true;
    if (g_errorLogPath.IsEmpty())
        return false;
    // Mode "wb" empties an existing file, and binary mode writes the explicit CR LF pairs
    // unchanged.
    g_errorLog = std::fopen(g_errorLogPath.c_str(), "wb");
    if (!g_errorLog)
        return false;
    std::fprintf(g_errorLog, "------------------- Session started -------------------\r\n\r\n");
    std::fprintf(g_errorLog, "------------------- Compilation date: %s time: %s -------------------\r\n\r\n",
                 kBuildDate, kBuildTime);
    std::fflush(g_errorLog);
    return true;
}

void logPrint(const char* format, ...)
{
    if (!g_errorLogEnabled || !logOpen())
        return;
    char stamp[32];
    logFormatTime(stamp, sizeof(stamp));
    std::fprintf(g_errorLog, "%s -> ", stamp);
    va_list args;
    va_start(args, format);
    std::vfprintf(g_errorLog, format, args);
    va_end(args);
    std::fputs("\r\n", g_errorLog);
    std::fflush(g_errorLog);
}

void logFormatTime(char* buffer, int size)
{
    if (!buffer || size < 1)
        return;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::snprintf(buffer, static_cast<size_t>(size), "%02d-%02d-%04d %02d:%02d:%02d",
                  local.tm_mday, local.tm_mon + 1, local.tm_year + 1900,
                  local.tm_hour, local.tm_min, local.tm_sec);
}

void dbgSetOutput(bool enabled)
{
    g_debugOutput.store(enabled, std::memory_order_relaxed);
}

bool dbgGetOutput()
{
    return g_debugOutput.load(std::memory_order_relaxed);
}

void dbgPrintf(const char* format, ...)
{
    if (!g_debugOutput.load(std::memory_order_relaxed))
        return;
    char text[1000];
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(text, 998, format, args);
    va_end(args);
    if (n < 0)
        n = 0;
    // vsnprintf returns the length the uncut text would have had, 2000 for a 2000-character text.
    // Held to 997, the CR, LF and terminator land at 997, 998 and 999, the last elements of text.
    if (n > 997)
        n = 997;
    text[n] = '\r';
    text[n + 1] = '\n';
    text[n + 2] = 0;
    osDebugOutput(text);
}
