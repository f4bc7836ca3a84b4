/*
 * Wraps one OS file stream as an engine file. Open creates the object only when the stream opened,
 * and the object then owns that stream until Close, which the destructor also calls.
 */
#include "engine/files/cFileUsual.h"

#include "platform/os/osFileStream.h"
#include "platform/os/osFolders.h"

#include <climits>

cFileUsual* cFileUsual::Open(const char* path, int mode)
{
    if (!path || !path[0])
        return nullptr;
    osFileStream* stream = osFileOpen(osPathFromEngine(path).c_str(), mode);
    return stream ? new cFileUsual(stream) : nullptr;
}

cFileUsual::~cFileUsual()
{
    Close();
}

bool cFileUsual::Close()
{
    if (!m_stream)
        return false;
    osFileClose(m_stream);
    // Cleared so that a second Close, from Release or the destructor, does not close the stream
    // twice.
    m_stream = nullptr;
    return true;
}

int cFileUsual::Read(void* buffer, int count)
{
    return static_cast<int>(osFileRead(m_stream, buffer, count));
}

int cFileUsual::Write(const void* buffer, int count)
{
    const int written = static_cast<int>(osFileWrite(m_stream, buffer, count));
    // Each write is flushed at once. The returned count does not reflect a failed flush; Sync
    // reports that.
    osFileFlush(m_stream);
    return written;
}

int cFileUsual::GetSize()
{
    const int64_t size = osFileSize(m_stream);
    // Clamped to fit the int interface: a 3 GB file reports 2147483647.
    return size > INT_MAX ? INT_MAX : static_cast<int>(size);
}

bool cFileUsual::Seek(int position)
{
    return osFileSeek(m_stream, position);
}

int cFileUsual::Tell()
{
    const int64_t position = osFileTell(m_stream);
    return position > INT_MAX ? INT_MAX : static_cast<int>(position);
}

bool cFileUsual::IsEof()
{
    return osFileIsEof(m_stream);
}

void cFileUsual::Flush()
{
    osFileFlush(m_stream);
}

bool cFileUsual::Sync()
{
    return osFileSync(m_stream);
}
