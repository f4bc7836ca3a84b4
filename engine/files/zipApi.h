// Zip archives through minizip's unzip interface: archives held in memory, the data
// position of an opened entry, and whole entries read into memory.
#pragma once

#include <minizip/unzip.h>

#include <cstddef>
#include <cstdint>

// Memory I/O callbacks over buffer (size bytes). The state behind them (start, size, limit
// of valid data, position) is handed over through the callbacks' opaque pointer and freed
// by their close callback, so the functions serve one open and one close. Opening for a
// new file sets the limit to 0; reads stop at the limit; writes stay inside the buffer; a
// seek beyond the buffer fails (1) and one beyond the limit fills the gap with zero bytes.
void zipFillMemoryFunctions(zlib_filefunc64_def* functions, void* buffer, size_t size);

// Opens the zip archive held in buffer; null when it is not one (or buffer is null). The
// buffer must outlive the archive and is never freed by it; close with unzClose.
unzFile zipOpenMemory(void* buffer, size_t size);

// Where the stored bytes of the archive's opened entry begin, counted from the start of the
// archive; -100 when no entry is open.
int64_t zipGetCurrentDataPos(unzFile archive);

// Locates the entry name (exact bytes) and inflates it into a new memAlloc buffer of its
// uncompressed size (free with memFree). Returns that size, or -1 (buffer untouched) when
// the entry is missing, empty, neither stored nor deflated, claims more bytes than its data
// can hold, or fails to inflate or to match its CRC. The buffer grows with the bytes inflated, so sizes that a
// damaged archive claims never allocate more than twice its real data.
int zipReadEntry(unzFile archive, const char* name, void** buffer);
