// The central directory of a zip archive that lies in a window of a file, read record by
// record without touching the entries' local headers (the pack's index is built from it).
// Positions are within the window; bytes standing before the archive inside the window
// (an archive appended to another file) shift them as the end record tells.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

struct osFileStream;

struct sZipRecord {
    std::string_view name;    // as stored; valid until the next call of Next
    int method = 0;           // 0 stored, 8 deflated, ...
    uint64_t size = 0;        // uncompressed
    uint64_t localHeader = 0; // where the entry's local header starts
};

class cZipDirectory {
public:
    // Finds the end record (zip64 too) in the window's last 64 KiB; false when the window
    // holds no archive whose directory fits before that record.
    bool Open(osFileStream* file, int64_t windowOffset, int64_t windowSize);
    // The next record in the archive's order; false after the last one or at a damaged one.
    bool Next(sZipRecord& record);

private:
    bool Fill(size_t count); // count bytes from m_cursor in m_buffer, reading on as needed

    osFileStream* m_file = nullptr;
    int64_t m_windowOffset = 0;
    uint64_t m_shift = 0;       // bytes before the archive
    uint64_t m_left = 0;        // records not read yet
    uint64_t m_readAt = 0;      // the window position of m_buffer's end
    uint64_t m_end = 0;         // the window position where the directory ends
    std::vector<char> m_buffer; // directory bytes from m_cursor on
    size_t m_cursor = 0;
    size_t m_filled = 0;
};

// Where the data of a stored entry begins, read from its local header at localHeader:
// after the header's 30 bytes, the name and the extra field. -1 when no local header of a
// stored entry with a name of nameLength bytes lies there inside the window.
int64_t zipStoredDataPosition(osFileStream* file, int64_t windowOffset, int64_t windowSize,
                              uint64_t localHeader, size_t nameLength);
