// Faults the user must hear of: the error log and standard error.
#include "engine/base/logError.h"

#include "engine/base/logMessage.h"

#include <cstdarg>
#include <cstdio>

void logError(const char* format, ...)
{
    char line[1000];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof(line), format, args);
    va_end(args);
    logPrint("%s", line);
    std::fprintf(stderr, "%s\n", line);
}
