// Faults in the data the game reads.
#include "core/util/gameProblem.h"

#include "core/util/dbgLog.h"
#include "engine/base/logMessage.h"

#include <cstdarg>
#include <cstdio>

// Formats the message once, then hands it to each output as an argument of "%s", so a percent sign
// in the finished text is not taken as a format again.
void gameReportProblem(const char* format, ...)
{
    char line[251];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    dbgLogPrintf(0, "%s", line);
    logPrint("%s", line);
    std::fprintf(stderr, "%s\n", line);
}
