// Memory I/O callbacks for minizip and archives opened from memory.
#include "engine/files/zipApi.h"

#include <cstring>

namespace {

// Lets minizip read, write and seek in a caller's buffer as if it were a file.
// zipFillMemoryFunctions allocates one state that travels as the opaque pointer; memoryOpen resets
// it and returns the same pointer as the stream, so the other callbacks find it there and
// memoryClose frees it. One filled table therefore serves one open and one close. Position never
// passes size: reads stop at limit, writes at size, and limit grows with what is written.
struct sZipMemory {
    unsigned char* start;
    uint64_t size;
    uint64_t limit; // end of the valid data
    uint64_t position;
};

voidpf ZCALLBACK memoryOpen(voidpf opaque, const void* /*name*/, int mode)
{
    auto* memory = static_cast<sZipMemory*>(opaque);
    if (!memory || !memory->start)
        return nullptr;
    // A created archive starts empty whatever the buffer holds; in the other modes the whole
    // buffer counts as data.
    memory->limit = (mode & ZLIB_FILEFUNC_MODE_CREATE) ? 0 : memory->size;
    memory->position = 0;
    return memory;
}

uLong ZCALLBACK memoryRead(voidpf /*opaque*/, voidpf stream, void* buffer, uLong count)
{
    auto* memory = static_cast<sZipMemory*>(stream);
    // A seek may leave position past limit, where the plain difference would wrap to a huge
    // unsigned number.
    const uint64_t left = memory->limit > memory->position ? memory->limit - memory->position : 0;
    const uint64_t n = count < left ? count : left;
    std::memcpy(buffer, memory->start + memory->position, n);
    memory->position += n;
    return static_cast<uLong>(n);
}

uLong ZCALLBACK memoryWrite(voidpf /*opaque*/, voidpf stream, const void* buffer, uLong count)
{
    auto* memory = static_cast<sZipMemory*>(stream);
    const uint64_t left = memory->size - memory->position;
    const uint64_t n = count < left ? count : left;
    std::memcpy(memory->start + memory->position, buffer, n);
    memory->position += n;
    if (memory->position > memory->limit)
        memory->limit = memory->position;
    return static_cast<uLong>(n);
}

ZPOS64_T ZCALLBACK memoryTell(voidpf /*opaque*/, voidpf stream)
{
    return static_cast<sZipMemory*>(stream)->position;
}

long ZCALLBACK memorySeek(voidpf /*opaque*/, voidpf stream, ZPOS64_T offset, int origin)
{
    auto* memory = static_cast<sZipMemory*>(stream);
    uint64_t base = 0;
    switch (origin) {
    case ZLIB_FILEFUNC_SEEK_SET:
        base = 0;
        break;
    case ZLIB_FILEFUNC_SEEK_CUR:
        base = memory->position;
        break;
    case ZLIB_FILEFUNC_SEEK_END:
        base = memory->limit;
        break;
    default:
        return -1;
    }
    // With size 100 and base 60, offset 40 passes and 41 is refused.
    if (offset > memory->size - base) // beyond the buffer (and no wrap-around)
        return 1;
    const uint64_t target = base + offset;
    // The skipped gap is zeroed so that old buffer bytes don't show up in the archive; limit
    // itself moves only when memoryWrite passes it.
    if (target > memory->limit)
        std::memset(memory->start + memory->limit, 0, target - memory->limit);
    memory->position = target;
    return 0;
}

int ZCALLBACK memoryClose(voidpf /*opaque*/, voidpf stream)
{
    delete static_cast<sZipMemory*>(stream);
    return 0;
}

int ZCALLBACK memoryError(voidpf /*opaque*/, voidpf /*stream*/)
{
    return 0;
}

} // namespace

void zipFillMemoryFunctions(zlib_filefunc64_def* functions, void* buffer, size_t size)
{
    functions->zopen64_file = memoryOpen;
    functions->zread_file = memoryRead;
    functions->zwrite_file = memoryWrite;
    functions->ztell64_file = memoryTell;
    functions->zseek64_file = memorySeek;
    functions->zclose_file = memoryClose;
    functions->zerror_file = memoryError;
    // The buffer stays the caller's: memoryClose deletes only this state.
    functions->opaque = new sZipMemory{static_cast<unsigned char*>(buffer), size, 0, 0};
}

unzFile zipOpenMemory(void* buffer, size_t size)
{
    if (!buffer)
        return nullptr;
    zlib_filefunc64_def functions;
    zipFillMemoryFunctions(&functions, buffer, size);
    // The open callback cannot fail here, so the close callback always frees the state.
    return unzOpen2_64("memory", &functions);
}
