// Zip central directory and local headers, read in place (little-endian records).
#include "engine/files/zipDirectory.h"

#include "platform/os/osFileStream.h"

#include <algorithm>

namespace {

constexpr uint32_t kEndSignature = 0x06054b50;     // end of central directory, 22 bytes
constexpr uint32_t kLocatorSignature = 0x07064b50; // zip64 end locator, 20 bytes
constexpr uint32_t kEnd64Signature = 0x06064b50;   // zip64 end of central directory, 56 bytes
constexpr uint32_t kRecordSignature = 0x02014b50;  // central directory record, 46 bytes
constexpr uint32_t kLocalSignature = 0x04034b50;   // local header, 30 bytes
constexpr size_t kEndSize = 22;
constexpr size_t kLocatorSize = 20;
constexpr size_t kEnd64Size = 56;
constexpr size_t kRecordSize = 46;
constexpr size_t kLocalSize = 30;
// The comment length is a 16-bit field, which bounds how far the end record can stand from the end
// of the archive.
constexpr int64_t kLongestComment = 0xFFFF;
constexpr size_t kDirectoryPiece = 1 << 20; // directory bytes read at once

// Goes through unsigned char so that bytes from 0x80 up are not sign-extended. The bytes 0x50 0x4b
// give 0x4b50, whatever the machine's byte order or the pointer's alignment.
uint16_t dirU16(const char* p)
{
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return static_cast<uint16_t>(u[0] | (u[1] << 8));
}

uint32_t dirU32(const char* p)
{
    return dirU16(p) | (static_cast<uint32_t>(dirU16(p + 2)) << 16);
}

uint64_t dirU64(const char* p)
{
    return dirU32(p) | (static_cast<uint64_t>(dirU32(p + 4)) << 32);
}

// Reads count bytes at a window position; false unless all of them are inside and read.
bool dirReadAt(osFileStream* file, int64_t windowOffset, int64_t windowSize, uint64_t at,
               char* buffer, size_t count)
{
    // Written as a subtraction because at + count could wrap. In a window of 1000, 22 bytes at 990
    // exceed the 10 left and are refused.
    const uint64_t room = static_cast<uint64_t>(windowSize);
    if (at > room || count > room - at)
        return false;
    return osFileReadAt(file, windowOffset + static_cast<int64_t>(at), buffer,
                        static_cast<int64_t>(count)) == static_cast<int64_t>(count);
}

// The zip64 values of a record (each present only when its 32-bit field is all ones), in
// the extra field's block 0x0001. False when a value that must be there is missing.
bool dirApplyZip64(const char* extra, size_t length, uint64_t& size, uint64_t& compressed,
                   uint64_t& localHeader)
{
    constexpr uint64_t kMarker = 0xFFFFFFFF;
    if (size != kMarker && compressed != kMarker && localHeader != kMarker)
        return true;
    for (size_t at = 0; at + 4 <= length;) {
        const uint16_t id = dirU16(extra + at);
        const size_t blockSize = dirU16(extra + at + 2);
        const char* block = extra + at + 4;
        if (at + 4 + blockSize > length)
            break;
        if (id == 0x0001) {
            size_t used = 0;
            // The block stores its values in this fixed order and leaves out those whose 32-bit
            // field was sufficient, so a value's place depends on the ones before it. If only
            // localHeader is marked, it stands at byte 0 of the block.
            for (uint64_t* value : {&size, &compressed, &localHeader}) {
                if (*value != kMarker)
                    continue;
                if (used + 8 > blockSize)
                    return false;
                *value = dirU64(block + used);
                used += 8;
            }
            return true;
        }
        at += 4 + blockSize;
    }
    return false;
}

} // namespace

bool cZipDirectory::Open(osFileStream* file, int64_t windowOffset, int64_t windowSize)
{
    m_file = file;
    m_windowOffset = windowOffset;
    // With no records left, Next returns false after any failed Open.
    m_left = 0;
    m_buffer.clear();
    m_cursor = m_filled = 0;
    if (!file || windowOffset < 0 || windowSize < static_cast<int64_t>(kEndSize))
        return false;

    // The end record is the last signature that leaves room for its 22 bytes.
    const int64_t tailSize =
        std::min<int64_t>(windowSize, kLongestComment + kEndSize + kLocatorSize);
    // The tail covers the longest comment, the end record and the locator before it: 65535 + 22 +
    // 20 = 65577 bytes, or the whole window when that is smaller.
    const uint64_t tailStart = static_cast<uint64_t>(windowSize - tailSize);
    std::vector<char> tail(static_cast<size_t>(tailSize));
    if (!dirReadAt(file, windowOffset, windowSize, tailStart, tail.data(), tail.size()))
        return false;
    int64_t found = -1;
    // Searches backwards, so a signature among earlier bytes does not hide the one nearest the
    // end.
    for (int64_t i = tailSize - static_cast<int64_t>(kEndSize); i >= 0; --i) {
        if (dirU32(&tail[static_cast<size_t>(i)]) == kEndSignature) {
            found = i;
            break;
        }
    }
    if (found < 0)
        return false;
    const char* end = &tail[static_cast<size_t>(found)];
    if (dirU16(end + 4) != 0 || dirU16(end + 6) != 0 || dirU16(end + 8) != dirU16(end + 10))
        return false; // archives on several disks are not read
    uint64_t endPosition = tailStart + static_cast<uint64_t>(found);
    uint64_t count = dirU16(end + 10);
    uint64_t directorySize = dirU32(end + 12);
    uint64_t directoryOffset = dirU32(end + 16);

    // zip64: a locator right before the end record names the zip64 end record, which
    // normally stands right before the locator.
    if (found >= static_cast<int64_t>(kLocatorSize) &&
        dirU32(end - kLocatorSize) == kLocatorSignature) {
        const uint64_t locator = endPosition - kLocatorSize;
        char record[kEnd64Size];
        bool have = false;
        // The highest position at which the 56-byte record still ends before the locator: 944 for
        // a locator at 1000.
        const uint64_t last = locator >= kEnd64Size ? locator - kEnd64Size : 0;
        // The position named in the locator is tried first. It is off when bytes were put in front
        // of the archive, and then the place right before the locator is tried.
        for (const uint64_t at : {dirU64(end - kLocatorSize + 8), last}) {
            if (locator >= kEnd64Size && at <= last &&
                dirReadAt(file, windowOffset, windowSize, at, record, kEnd64Size) &&
                dirU32(record) == kEnd64Signature) {
                // The directory ends before this record, not before the older end record, and the
                // shift below is measured from here.
                endPosition = at;
                have = true;
                break;
            }
        }
        if (have) {
            if (dirU32(record + 16) != 0 || dirU32(record + 20) != 0 ||
                dirU64(record + 24) != dirU64(record + 32))
                return false;
            count = dirU64(record + 32);
            directorySize = dirU64(record + 40);
            directoryOffset = dirU64(record + 48);
        }
    }
    // Once this holds, the sum below can neither wrap nor exceed endPosition.
    if (directoryOffset > endPosition || directorySize > endPosition - directoryOffset)
        return false;
    // Bytes in front of the archive move everything by the same amount. With the end record at
    // 5000, a stated offset of 3800 and a size of 1000, the shift is 200 and reading starts at
    // 4000.
    m_shift = endPosition - (directoryOffset + directorySize);
    m_readAt = directoryOffset + m_shift;
    m_end = endPosition;
    m_left = count;
    return true;
}

// Makes count bytes available in one piece from m_cursor, reading more of the directory if needed.
// It can move or reallocate the buffer, so pointers and views into it must be taken again
// afterwards.
bool cZipDirectory::Fill(size_t count)
{
    if (m_filled - m_cursor >= count)
        return true;
    const size_t kept = m_filled - m_cursor;
    const uint64_t rest = m_end - m_readAt;
    if (count - kept > rest)
        return false;
    // Reads at least what is missing and normally a full piece, but not past the directory's end.
    // With 3000000 bytes left and 46 wanted, it reads 1048576.
    const size_t more = static_cast<size_t>(
        std::min<uint64_t>(rest, std::max<uint64_t>(count - kept, kDirectoryPiece)));
    // Moves the unread bytes to the front; the ranges may overlap, which std::copy permits when
    // copying towards the start.
    if (m_cursor > 0) {
        std::copy(m_buffer.begin() + static_cast<std::ptrdiff_t>(m_cursor),
                  m_buffer.begin() + static_cast<std::ptrdiff_t>(m_filled), m_buffer.begin());
        m_cursor = 0;
        m_filled = kept;
    }
    if (m_buffer.size() < kept + more)
        m_buffer.resize(kept + more);
    const int64_t got = osFileReadAt(m_file, m_windowOffset + static_cast<int64_t>(m_readAt),
                                     m_buffer.data() + kept, static_cast<int64_t>(more));
    if (got != static_cast<int64_t>(more))
        return false;
    m_readAt += more;
    m_filled = kept + more;
    return true;
}

// Delivers the next record and steps past it. record.name is a view into m_buffer, so it must be
// used or copied before the next call.
bool cZipDirectory::Next(sZipRecord& record)
{
    // The fixed 46 bytes come first because they hold the lengths needed to ask for the rest.
    if (m_left == 0 || !Fill(kRecordSize))
        return false;
    const char* r = m_buffer.data() + m_cursor;
    if (dirU32(r) != kRecordSignature)
        return false;
    const size_t nameLength = dirU16(r + 28);
    const size_t extraLength = dirU16(r + 30);
    // The comment is counted too, since the next record starts after it: a 12-byte name with no
    // extra field or comment gives 58.
    const size_t total = kRecordSize + nameLength + extraLength + dirU16(r + 32);
    if (!Fill(total))
        return false;
    r = m_buffer.data() + m_cursor; // Fill may have moved the bytes
    uint64_t size = dirU32(r + 24);
    uint64_t compressed = dirU32(r + 20);
    uint64_t localHeader = dirU32(r + 42);
    if (!dirApplyZip64(r + kRecordSize + nameLength, extraLength, size, compressed, localHeader))
        return false;
    record.name = std::string_view(r + kRecordSize, nameLength);
    record.method = dirU16(r + 10);
    record.size = size;
    // The stored position ignores bytes in front of the archive; the shift makes it a position in
    // the window.
    record.localHeader = localHeader + m_shift;
    m_cursor += total;
    --m_left;
    return true;
}

// Checks that a stored entry's local header stands at the given place and returns where its data
// begins, counted from the window's start. The name is compared by length alone.
int64_t zipStoredDataPosition(osFileStream* file, int64_t windowOffset, int64_t windowSize,
                              uint64_t localHeader, size_t nameLength)
{
    char header[kLocalSize];
    if (!dirReadAt(file, windowOffset, windowSize, localHeader, header, kLocalSize))
        return -1;
    if (dirU32(header) != kLocalSignature || dirU16(header + 8) != 0 ||
        dirU16(header + 26) != nameLength)
        return -1;
    // The local extra field can differ in length from the one in the directory, so it is read
    // here. A header at 100 with a 12-byte name and 4 extra bytes puts the data at 146.
    const uint64_t data = localHeader + kLocalSize + nameLength + dirU16(header + 28);
    // Data starting exactly at the window's end passes; whether the entry's bytes fit is left to
    // the caller, which knows the size.
    return data <= static_cast<uint64_t>(windowSize) ? static_cast<int64_t>(data) : -1;
}
