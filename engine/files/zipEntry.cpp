// Entry queries over an open unzip archive.
#include "engine/files/zipApi.h"

#include "engine/base/memAlloc.h"

#include <climits>

namespace {

// Deflate never expands data by more than this factor, so a larger claimed size is damage.
constexpr uint64_t kMaxInflateRatio = 1032;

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
    const uint64_t size = info.uncompressed_size;
    const uint64_t stored = info.compressed_size;
    if (size == 0 || size > INT_MAX || (stored < size / kMaxInflateRatio))
        return -1;
    if (unzOpenCurrentFile(archive) != UNZ_OK)
        return -1;
    char* bytes = static_cast<char*>(memAlloc(size));
    uint64_t done = 0;
    while (done < size) {
        const int got =
            unzReadCurrentFile(archive, bytes + done, static_cast<unsigned>(size - done));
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
