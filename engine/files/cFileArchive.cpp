#include "engine/files/cFileArchive.h"

#include "platform/os/osFileStream.h"

cFileArchive::cFileArchive(osFileStream* stream, int64_t dataOffset, int size)
    : m_stream(stream), m_dataOffset(dataOffset), m_size(size)
{
}

cFileArchive::~cFileArchive()
{
    Close();
}

bool cFileArchive::Close()
{
    if (m_stream)
        osFileClose(m_stream);
    m_stream = nullptr;
    return true;
}

int cFileArchive::Read(void* buffer, int count)
{
    const int left = m_size - m_position;
    if (!m_stream || !buffer || count <= 0 || left <= 0)
        return 0;
    const int n = count < left ? count : left;
    if (!osFileSeek(m_stream, m_dataOffset + m_position))
        return 0;
    const int got = static_cast<int>(osFileRead(m_stream, buffer, n));
    m_position += got;
    return got;
}

bool cFileArchive::Seek(int position)
{
    if (!m_stream || position < 0)
        return false;
    m_position = position;
    return osFileSeek(m_stream, m_dataOffset + position);
}
