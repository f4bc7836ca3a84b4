// Disk files as byte streams over the C runtime. Paths are UTF-8 POSIX paths (engine
// paths go through osPathFromEngine, osFolders.h). Every failure is a return value.
#pragma once

#include <cstdint>

struct osFileStream;   // one open stream with its own position

constexpr int kOsFileRead = 1;        // "rb": an existing file, read only
constexpr int kOsFileWrite = 2;       // "wb": created or emptied, write only
constexpr int kOsFileReadWrite = 3;   // "r+b": an existing file, read and write

// Opens path with a mode above (any other value counts as read and write); null when
// the stream does not open, path is null or empty, or names something other than a file.
osFileStream* osFileOpen(const char* path, int mode);

bool    osFileClose(osFileStream* file);                      // closes and frees; false for null
int64_t osFileRead(osFileStream* file, void* buffer, int64_t count);        // bytes read
// Reads count bytes at position without using or moving the stream's position, so several
// threads may read one stream at once. Bytes read (fewer at the end of the file).
int64_t osFileReadAt(osFileStream* file, int64_t position, void* buffer, int64_t count);
int64_t osFileWrite(osFileStream* file, const void* buffer, int64_t count); // bytes written
bool    osFileSeek(osFileStream* file, int64_t position);     // absolute position; true on success
int64_t osFileTell(osFileStream* file);                       // position; 0 for null
int64_t osFileSize(osFileStream* file);                       // size; keeps the position; 0 for null
bool    osFileIsEof(osFileStream* file);                      // end-of-file state of the last read
bool    osFileFlush(osFileStream* file);                      // writes buffered bytes out
// Writes buffered bytes out and waits until the system has them on the disk (fsync); false
// when this or any earlier write or flush of the stream failed (a full disk, a size limit).
bool    osFileSync(osFileStream* file);
// The system's words for the reason the last failed file call of this thread gave ("No space
// left on device"); read at once, before another call can change it.
const char* osFileErrorText();
