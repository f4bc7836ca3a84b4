// minizip I/O callbacks over a window of the pack file.
#include "engine/files/cZipReader.h"

#include "engine/files/zipApi.h"
#include "platform/os/osFileStream.h"
#include "platform/os/osFolders.h"

namespace {

sZipWindow* windowOf(voidpf opaque)
{
    return static_cast<sZipWindow*>(opaque);
}

// Takes an engine path and opens it for reading whatever mode minizip asks for. The stream
// returned is what the other callbacks receive as their stream argument.
voidpf ZCALLBACK windowOpen(voidpf opaque, const void* name, int /*mode*/)
{
    sZipWindow* window = windowOf(opaque);
    if (!name)
        return nullptr;
    const std::string path = osPathFromEngine(static_cast<const char*>(name));
    osFileStream* stream = osFileOpen(path.c_str(), kOsFileRead);
    if (!stream)
        return nullptr;
    // The computed size is written back to the window, since reads and seeks are bounded by it. A
    // file of 1000 bytes with offset 200 gives 800.
    if (window->size == 0) {
        const int64_t length = osFileSize(stream);
        window->size = length > window->offset ? length - window->offset : 0;
    }
    // Position 0 in the window is byte offset in the file; the two must move together.
    window->position = 0;
    osFileSeek(stream, window->offset);
    return stream;
}

// Cuts a read at the window's end so that bytes of the enclosing file are not taken for archive
// data. With size 800 and position 790, a request for 22 bytes becomes 10.
uLong ZCALLBACK windowRead(voidpf opaque, voidpf stream, void* buffer, uLong count)
{
    sZipWindow* window = windowOf(opaque);
    const int64_t left = window->size - window->position;
    if (left <= 0)
        return 0;
    const int64_t n = static_cast<int64_t>(count) < left ? static_cast<int64_t>(count) : left;
    const int64_t got = osFileRead(static_cast<osFileStream*>(stream), buffer, n);
    window->position += got;
    return static_cast<uLong>(got);
}

// Reports zero bytes written, which makes the window read-only.
uLong ZCALLBACK windowWrite(voidpf, voidpf, const void*, uLong)
{
    return 0;
}

// Takes the position from the stream itself: file position 1000 with offset 200 is window position
// 800.
ZPOS64_T ZCALLBACK windowTell(voidpf opaque, voidpf stream)
{
    sZipWindow* window = windowOf(opaque);
    window->position = osFileTell(static_cast<osFileStream*>(stream)) - window->offset;
    return static_cast<ZPOS64_T>(window->position);
}

// A target beyond the window is clamped to its end instead of failing. The offset is unsigned, so
// a seek from the current position goes forward only.
long ZCALLBACK windowSeek(voidpf opaque, voidpf stream, ZPOS64_T offset, int origin)
{
    sZipWindow* window = windowOf(opaque);
    const uint64_t room = static_cast<uint64_t>(window->size);
    switch (origin) {
    case ZLIB_FILEFUNC_SEEK_SET:
        window->position = static_cast<int64_t>(offset < room ? offset : room);
        break;
    case ZLIB_FILEFUNC_SEEK_CUR: {
        const uint64_t at = static_cast<uint64_t>(window->position);
        // The comparison keeps the unsigned subtraction from wrapping.
        const uint64_t left = room > at ? room - at : 0;
        window->position += static_cast<int64_t>(offset < left ? offset : left);
        break;
    }
    case ZLIB_FILEFUNC_SEEK_END: // minizip seeks from the end only with offset 0
        window->position = window->size;
        break;
    default:
        return 0;
    }
    return osFileSeek(static_cast<osFileStream*>(stream), window->offset + window->position) ? 0
                                                                                             : -1;
}

// Closes the stream alone; the window stays with whoever supplied it.
int ZCALLBACK windowClose(voidpf /*opaque*/, voidpf stream)
{
    osFileClose(static_cast<osFileStream*>(stream));
    return 0;
}

int ZCALLBACK windowError(voidpf, voidpf)
{
    return 0;
}

} // namespace

// The window must outlive every use of these functions. It holds a single position, so it can
// serve one open stream at a time.
void zipFillWindowFunctions(zlib_filefunc64_def_s* functions, sZipWindow* window)
{
    functions->zopen64_file = windowOpen;
    functions->zread_file = windowRead;
    functions->zwrite_file = windowWrite;
    functions->ztell64_file = windowTell;
    functions->zseek64_file = windowSeek;
    functions->zclose_file = windowClose;
    functions->zerror_file = windowError;
    functions->opaque = window;
}
