// Zip archives held in memory: opening, entry reads, damaged archives, the I/O callbacks.
#include "engine/base/memAlloc.h"
#include "engine/files/zipApi.h"
#include "support/zipWriter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

namespace {

const char kContent[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><office:document-content/>";

std::string odsBytes()
{
    return makeZip({{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
                    {"META-INF/manifest.xml", "<manifest/>", true},
                    {"content.xml", std::string(kContent) + std::string(4000, ' '), true}});
}

// The entry's bytes, or "<fail>".
std::string readEntry(std::string& archiveBytes, const char* name)
{
    unzFile zip = zipOpenMemory(archiveBytes.data(), archiveBytes.size());
    if (!zip)
        return "<no archive>";
    void* buffer = nullptr;
    const int size = zipReadEntry(zip, name, &buffer);
    unzClose(zip);
    if (size < 0)
        return "<fail>";
    std::string bytes(static_cast<const char*>(buffer), static_cast<size_t>(size));
    memFree(buffer);
    return bytes;
}

// Offset of the first central-directory record ("PK\1\2") in a one-entry archive.
size_t centralRecord(const std::string& zip)
{
    return zip.find(std::string("PK\x01\x02", 4));
}

TEST(ZipMemory, OpenDocumentFromAHeapBuffer)
{
    const std::string bytes = odsBytes();
    // A heap buffer: on 64-bit systems its address does not fit in 32 bits.
    char* buffer = static_cast<char*>(memAlloc(bytes.size()));
    std::memcpy(buffer, bytes.data(), bytes.size());
    unzFile zip = zipOpenMemory(buffer, bytes.size());
    ASSERT_NE(zip, nullptr);
    void* xml = nullptr;
    const int size = zipReadEntry(zip, "content.xml", &xml);
    ASSERT_EQ(size, static_cast<int>(sizeof(kContent) - 1 + 4000));
    EXPECT_EQ(std::string(static_cast<const char*>(xml), sizeof(kContent) - 1), kContent);
    memFree(xml);
    EXPECT_EQ(zipReadEntry(zip, "Content.xml", &xml), -1); // names match exactly
    EXPECT_EQ(zipReadEntry(zip, "styles.xml", &xml), -1);
    unzClose(zip);
    memFree(buffer);
}

TEST(ZipMemory, LargeEntriesReadWhole)
{
    for (const bool deflated : {false, true}) {
        const std::string data = patternBytes(300001);
        std::string bytes = makeZip({{"big.bin", data, deflated}});
        EXPECT_EQ(readEntry(bytes, "big.bin"), data) << deflated;
    }
}

TEST(ZipMemory, DataPositionOfTheOpenedEntry)
{
    std::string bytes = makeZip({{"first.txt", "0123"}, {"second.txt", "stored bytes"}});
    unzFile zip = zipOpenMemory(bytes.data(), bytes.size());
    ASSERT_NE(zip, nullptr);
    EXPECT_EQ(zipGetCurrentDataPos(zip), -100);
    ASSERT_EQ(unzLocateFile(zip, "second.txt", 1), UNZ_OK);
    EXPECT_EQ(zipGetCurrentDataPos(zip), -100); // located, not opened
    ASSERT_EQ(unzOpenCurrentFile(zip), UNZ_OK);
    const int64_t position = zipGetCurrentDataPos(zip);
    ASSERT_GT(position, 0);
    EXPECT_EQ(bytes.substr(static_cast<size_t>(position), 12), "stored bytes");
    unzCloseCurrentFile(zip);
    EXPECT_EQ(zipGetCurrentDataPos(zip), -100);
    unzClose(zip);
    EXPECT_EQ(zipGetCurrentDataPos(nullptr), -100);
}

TEST(ZipMemory, DamagedArchivesFailWithoutReading)
{
    std::string good = makeZip({{"a.txt", "hello, stored"}});
    ASSERT_EQ(readEntry(good, "a.txt"), "hello, stored");

    std::string cutOff = good.substr(0, good.size() / 2);
    EXPECT_EQ(readEntry(cutOff, "a.txt"), "<no archive>");
    std::string noise = patternBytes(300);
    EXPECT_EQ(readEntry(noise, "a.txt"), "<no archive>");
    std::string empty;
    EXPECT_EQ(zipOpenMemory(empty.data(), 0), nullptr);
    EXPECT_EQ(zipOpenMemory(nullptr, 100), nullptr);

    // A flipped data byte fails the CRC check.
    std::string flipped = good;
    flipped[flipped.find("hello")] = 'j';
    EXPECT_EQ(readEntry(flipped, "a.txt"), "<fail>");

    // A central record claiming 2 GB of data (more than the stored bytes can hold) is not read.
    std::string huge = good;
    const size_t record = centralRecord(huge);
    ASSERT_NE(record, std::string::npos);
    const char claim[4] = {'\xF0', '\xFF', '\xFF', '\x7F'};
    std::memcpy(&huge[record + 24], claim, 4); // uncompressed size
    EXPECT_EQ(readEntry(huge, "a.txt"), "<fail>");

    // Both sizes, in the local header and the central record, claim 1.8 GB of stored data:
    // the read ends with the real bytes, allocating no more than they need.
    std::string bothHuge = good;
    const char claimBoth[8] = {0, 0, 0, '\x70', 0, 0, 0, '\x70'};
    std::memcpy(&bothHuge[18], claimBoth, 8);                           // local header
    std::memcpy(&bothHuge[centralRecord(bothHuge) + 20], claimBoth, 8); // central record
    EXPECT_EQ(readEntry(bothHuge, "a.txt"), "<fail>");

    // A deflated entry whose stream ends before its claimed size.
    std::string deflated = makeZip({{"d.txt", std::string(1000, 'd'), true}});
    const size_t at = centralRecord(deflated);
    const char more[4] = {'\xD0', '\x07', 0, 0}; // 2000
    std::memcpy(&deflated[at + 24], more, 4);
    EXPECT_EQ(readEntry(deflated, "d.txt"), "<fail>");
}

// Methods other than stored (0) and deflate (8), e.g. bzip2 (12) or LZMA (14), are refused:
// their bytes would come back undecoded.
TEST(ZipMemory, OnlyStoredAndDeflatedEntriesAreRead)
{
    std::string stored = makeZip({{"a.txt", "plain stored bytes"}});
    ASSERT_EQ(readEntry(stored, "a.txt"), "plain stored bytes");
    for (const uint16_t method : {1, 6, 9, 12, 14, 19, 93, 95, 98, 99}) {
        std::string other = stored;
        const char bytes[2] = {static_cast<char>(method & 0xFF), static_cast<char>(method >> 8)};
        std::memcpy(&other[8], bytes, 2);                        // local header
        std::memcpy(&other[centralRecord(other) + 10], bytes, 2); // central record
        EXPECT_EQ(readEntry(other, "a.txt"), "<fail>") << method;
    }
}

// The callbacks alone: a new archive written into a buffer, seeks, the valid-data limit.
TEST(ZipMemory, CallbacksKeepInsideTheBuffer)
{
    char buffer[16];
    std::memset(buffer, 'x', sizeof(buffer));
    zlib_filefunc64_def io;
    zipFillMemoryFunctions(&io, buffer, sizeof(buffer));
    void* stream =
        io.zopen64_file(io.opaque, "new", ZLIB_FILEFUNC_MODE_CREATE | ZLIB_FILEFUNC_MODE_WRITE);
    ASSERT_NE(stream, nullptr);
    char out[16];
    EXPECT_EQ(io.zread_file(io.opaque, stream, out, 4), 0u); // nothing valid yet
    EXPECT_EQ(io.zwrite_file(io.opaque, stream, "abc", 3), 3u);
    EXPECT_EQ(io.zseek64_file(io.opaque, stream, 6, ZLIB_FILEFUNC_SEEK_SET), 0);
    EXPECT_EQ(std::string(buffer, 8), std::string("abc\0\0\0xx", 8));          // the gap is zeroed
    EXPECT_EQ(io.zwrite_file(io.opaque, stream, "0123456789ABCDEF", 16), 10u); // cut at the end
    EXPECT_EQ(io.ztell64_file(io.opaque, stream), 16u);
    EXPECT_EQ(io.zseek64_file(io.opaque, stream, 1, ZLIB_FILEFUNC_SEEK_CUR), 1); // beyond
    EXPECT_EQ(io.ztell64_file(io.opaque, stream), 16u);
    EXPECT_EQ(io.zseek64_file(io.opaque, stream, UINT64_MAX, ZLIB_FILEFUNC_SEEK_SET), 1);
    EXPECT_EQ(io.zseek64_file(io.opaque, stream, 0, 7), -1);
    EXPECT_EQ(io.zseek64_file(io.opaque, stream, 0, ZLIB_FILEFUNC_SEEK_END), 0);
    EXPECT_EQ(io.ztell64_file(io.opaque, stream), 16u);
    EXPECT_EQ(io.zseek64_file(io.opaque, stream, 3, ZLIB_FILEFUNC_SEEK_SET), 0);
    EXPECT_EQ(io.zread_file(io.opaque, stream, out, 16), 13u);
    EXPECT_EQ(std::string(out, 5), std::string("\0\0\0"
                                               "01",
                                               5));
    EXPECT_EQ(io.zerror_file(io.opaque, stream), 0);
    EXPECT_EQ(io.zclose_file(io.opaque, stream), 0); // frees the state
}

} // namespace
