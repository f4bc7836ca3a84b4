// The game log: a text file of one line per event (random draws, animation loading, heap
// reports), kept in a 10000-byte buffer and written in chunks. Separate from the engine's
// error log. Lines are kept only while the log is enabled. Game-loop thread only.
#pragma once

constexpr int kDbgLogBufferSize = 10000;
constexpr int kDbgLogLineSize = 255; // a line with its line feed and terminator
constexpr int kDbgLogLineText = 253; // longer texts are cut here

// Opens path for writing (replacing it) and empties the buffer; a file already open is
// flushed and closed first. A file that cannot be opened leaves lines kept but unwritten.
void dbgLogOpen(const char* path);
void dbgLogEnable(); // lines are kept from now on
// While enabled: formats one line (cut at kDbgLogLineText characters) and adds a line feed;
// when it does not fit beside the held bytes the buffer is written first. level is unused.
void dbgLogPrintf(int level, const char* format, ...) __attribute__((format(printf, 2, 3)));
void dbgLogFlush(); // writes the held bytes and empties the buffer
void dbgLogClose(); // flushes, closes the file and turns keeping lines off
bool dbgLogIsEnabled();
int dbgLogHeldBytes(); // bytes waiting in the buffer
