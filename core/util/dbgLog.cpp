// The game log.
#include "core/util/dbgLog.h"

#include "engine/files/fileApi.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

// Formats each line into a scratch array, then appends it to a byte buffer that goes to the file
// in chunks. Opening and enabling are separate steps on one static record: lines are dropped until
// dbgLogEnable runs. Closing clears both the file and the switch, so logging again needs both
// calls.
struct sGameLog {
    cFileBase* file = nullptr;
    int on = 0;
    int length = 0;
    char buffer[kDbgLogBufferSize];
    char line[kDbgLogLineSize];
};
sGameLog g_gameLog;

void WriteHeldLogBytes()
{
    if (g_gameLog.length > 0)
        fileWrite(g_gameLog.file, g_gameLog.buffer, g_gameLog.length);
    g_gameLog.length = 0;
}

} // namespace

void dbgLogOpen(const char* path)
{
    if (g_gameLog.file) {
        WriteHeldLogBytes();
        fileClose(g_gameLog.file);
    }
    g_gameLog.file = path ? fileOpen(path, 2) : nullptr;
    g_gameLog.length = 0;
}

void dbgLogEnable()
{
    g_gameLog.on = 1;
}

void dbgLogPrintf(int /*level*/, const char* format, ...)
{
    if (!g_gameLog.on || !format)
        return;
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(g_gameLog.line, kDbgLogLineText + 1, format, args);
    va_end(args);
    if (n < 0)
        n = 0;
    // vsnprintf returns the length of the uncut text, so 300 characters give n = 300, held to 253
    // here; the line feed then lands at 253 and the terminator at 254, the last byte of line.
    if (n > kDbgLogLineText)
        n = kDbgLogLineText;
    g_gameLog.line[n++] = '\n';
    g_gameLog.line[n] = 0;
    // With 9990 bytes held, a line of 10 already causes a write, so the length stays below 10000.
    if (g_gameLog.length + n >= kDbgLogBufferSize)
        WriteHeldLogBytes();
    std::memcpy(g_gameLog.buffer + g_gameLog.length, g_gameLog.line, static_cast<size_t>(n));
    g_gameLog.length += n;
}

void dbgLogFlush()
{
    WriteHeldLogBytes();
}

void dbgLogClose()
{
    WriteHeldLogBytes();
    if (g_gameLog.file)
        fileClose(g_gameLog.file);
    g_gameLog.file = nullptr;
    g_gameLog.on = 0;
}

bool dbgLogIsEnabled()
{
    return g_gameLog.on != 0;
}

int dbgLogHeldBytes()
{
    return g_gameLog.length;
}
