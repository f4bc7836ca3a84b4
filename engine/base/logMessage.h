// The engine's three diagnostic outputs: the console log (levels), the error log
// "gerr.log" and the debugger trace. The application frame sets the console level
// (logInitLevel reads it from "BraskEngine.ini"), the debugger trace's switch and the error
// log's path and flag.
#pragma once

constexpr int kLogLevelUnread = -12345;   // no level read yet: nothing is printed

// Printf-style text on standard output when the console level is not below level;
// a message issued while another is being printed is dropped. Returns the characters
// printed, or 0.
int logMessage(int level, const char* format, ...) __attribute__((format(printf, 2, 3)));

int  logGetLevel();
void logSetLevel(int level);

// Error log: one time-stamped line per message while enabled; the file is opened (and
// emptied, with its two-line header) on the first message, and retried on failure; a new path
// closes the open file, so the next message goes to the new one.
void logSetErrorLog(bool enabled, const char* path);
void logPrint(const char* format, ...) __attribute__((format(printf, 1, 2)));
bool logOpen();

// "dd-mm-yyyy hh:mm:ss" of the current local time.
void logFormatTime(char* buffer, int size);

// Formats the text (cut to 997 characters), appends CR LF and sends it to the debugger
// output of the platform, which is the console here: so only while the debug output is on.
void dbgPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Switches the debugger output on or off (off until switched on).
void dbgSetOutput(bool enabled);
bool dbgGetOutput();
