/*
 * Wraps a C stdio stream in a handle that the caller opens, uses and finally closes. Sequential
 * reads, writes and seeks share the stream's single position and buffer, while osFileReadAt goes
 * to the descriptor below and leaves that position alone. A null handle gives 0 or false, and
 * osFileClose deletes the handle, so it must not be used afterwards.
 */
#include "platform/os/osFileStream.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

struct osFileStream {
    FILE* stream;
};

osFileStream* osFileOpen(const char* path, int mode)
{
    if (!path || !path[0])
        return nullptr;
    // Write mode empties an existing file or creates one. Any value other than read or write opens
    // an existing file for both, with its contents kept.
    const char* how = mode == kOsFileRead ? "rb" : mode == kOsFileWrite ? "wb" : "r+b";
    FILE* stream = std::fopen(path, how);
    if (!stream)
        return nullptr;
    struct stat info;
    if (fstat(fileno(stream), &info) != 0 || !S_ISREG(info.st_mode)) {   // a folder opens too
        std::fclose(stream);
        return nullptr;
    }
    return new osFileStream{stream};
}

bool osFileClose(osFileStream* file)
{
    if (!file)
        return false;
    // Closing flushes buffered data, so false can mean that the last writes were lost. The handle
    // is gone either way.
    const bool ok = std::fclose(file->stream) == 0;
    delete file;
    return ok;
}

int64_t osFileRead(osFileStream* file, void* buffer, int64_t count)
{
    if (!file || !buffer || count <= 0)
        return 0;
    return static_cast<int64_t>(std::fread(buffer, 1, static_cast<size_t>(count), file->stream));
}

int64_t osFileReadAt(osFileStream* file, int64_t position, void* buffer, int64_t count)
{
    if (!file || !buffer || count <= 0 || position < 0)
        return 0;
    const int fd = fileno(file->stream);
    auto* bytes = static_cast<char*>(buffer);
    int64_t done = 0;
    while (done < count) {
        // pread may return less than asked, so the loop continues at position + done. Data still
        // in the stream's write buffer is not seen.
        const ssize_t got = pread(fd, bytes + done, static_cast<size_t>(count - done),
                                  static_cast<off_t>(position + done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        done += got;
    }
    return done;
}

int64_t osFileWrite(osFileStream* file, const void* buffer, int64_t count)
{
    if (!file || !buffer || count <= 0)
        return 0;
    return static_cast<int64_t>(std::fwrite(buffer, 1, static_cast<size_t>(count), file->stream));
}

bool osFileSeek(osFileStream* file, int64_t position)
{
    if (!file || position < 0)
        return false;
    return fseeko(file->stream, static_cast<off_t>(position), SEEK_SET) == 0;
}

int64_t osFileTell(osFileStream* file)
{
    if (!file)
        return 0;
    const off_t position = ftello(file->stream);
    return position < 0 ? 0 : static_cast<int64_t>(position);
}

int64_t osFileSize(osFileStream* file)
{
    if (!file)
        return 0;
    // Measured by seeking to the end; the old position is put back afterwards.
    const off_t position = ftello(file->stream);
    if (position < 0 || fseeko(file->stream, 0, SEEK_END) != 0)
        return 0;
    const off_t size = ftello(file->stream);
    fseeko(file->stream, position, SEEK_SET);
    return size < 0 ? 0 : static_cast<int64_t>(size);
}

bool osFileIsEof(osFileStream* file)
{
    // Becomes true only after a read has run into the end, not on merely reaching it.
    return file && std::feof(file->stream) != 0;
}

bool osFileFlush(osFileStream* file)
{
    return file && std::fflush(file->stream) == 0;
}

bool osFileSync(osFileStream* file)
{
    if (!file)
        return false;
    // stdio's buffer must reach the kernel before fsync can push it to the device; ferror also
    // catches an earlier failed write.
    const bool flushed = std::fflush(file->stream) == 0 && !std::ferror(file->stream);
    return flushed && fsync(fileno(file->stream)) == 0;
}

const char* osFileErrorText()
{
    // One buffer per thread, so the text lasts until the same thread's next call.
    thread_local char text[128];
    return strerror_r(errno, text, sizeof(text));   // the GNU form: the text, maybe static
}
