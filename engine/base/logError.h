// Faults the user must hear of (a save that failed, a damaged file kept aside), whatever the
// console level: the error log of logMessage.h and standard error.
#pragma once

// Formats one line (cut at 999 characters) to the error log, while it is enabled, and to
// standard error.
void logError(const char* format, ...) __attribute__((format(printf, 1, 2)));
