// Entry queries over an open unzip archive.
#include "engine/files/zipApi.h"

#include "engine/base/memAlloc.h"

#include <climits>
#include <cstring>

namespace {

// Deflate never expands data by more than this factor, so a larger claimed size is damage.
constexpr uint64_t kMaxInflateRatio = 1032;
// The first piece of the entry's buffer; it doubles as bytes arrive, up to the entry's size.
constexpr uint64_t kFirstPiece = 64 * 1024;

} // namespace

int64_t zipGetCurrentDataPos(unzFile archive)
{
    if (!archive)
        return -100;
    const ZPOS64_T position = unzGetCurrentFileZStreamPos64(archive);
    return position == 0 ? -100 : static_cast<int64_t>(position); // 0: no entry open
}

int zipReadEntry(unzFile archive, const char* name, void** buffer)
{
    if (!archive || !name || !buffer || unzLocateFile(archive, name, 1) != UNZ_OK)
        return -1;
    unz_file_info64 info;
    if (unzGetCurrentFileInfo64(archive, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
        return -1;
    // Only stored and deflated entries decode: minizip hands out any other method raw.
    if (info.compression_method != 0 && info.compression_method != Z_DEFLATED)
        return -1;
    const uint64_t size = info.uncompressed_size;
    const uint64_t stored = info.compressed_size;
    if (size == 0 || size > INT_MAX || (stored < size / kMaxInflateRatio))
        return -1;
    if (unzOpenCurrentFile(archive) != UNZ_OK)
        return -1;
    // The sizes are the archive's claim: the buffer grows only with the bytes that arrive.
    uint64_t capacity = size < kFirstPiece ? size : kFirstPiece;
    char* bytes = static_cast<char*>(memAlloc(capacity));
    uint64_t done = 0;
    while (done < size) {
        if (done == capacity) {
            capacity = capacity < size / 2 ? capacity * 2 : size;
            char* larger = static_cast<char*>(memAlloc(capacity));
            std::memcpy(larger, bytes, done);
            memFree(bytes);
            bytes = larger;
        }
        const int got =
            unzReadCurrentFile(archive, bytes + done, static_cast<unsigned>(capacity - done));
        if (got <= 0)
            break;
        done += static_cast<uint64_t>(got);
    }
    const bool whole = done == size;
    const bool sound = unzCloseCurrentFile(archive) == UNZ_OK; // CRC checked once read to the end
    if (!whole || !sound) {
        memFree(bytes);
        return -1;
    }
    *buffer = bytes;
    return static_cast<int>(size);
}
