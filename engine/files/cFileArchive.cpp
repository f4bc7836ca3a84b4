/*
 * Serves reads of one pack entry by adding the entry's own position to its data offset and reading
 * the shared pack stream there. Close drops only this entry's share, so the stream stays open
 * while others hold it.
 */
#include "engine/files/cFileArchive.h"

#include "platform/os/osFileStream.h"

#include <utility>

cFileArchive::cFileArchive(std::shared_ptr<osFileStream> pack, int64_t dataOffset, int size)
    : m_pack(std::move(pack)), m_dataOffset(dataOffset), m_size(size)
{
}

cFileArchive::~cFileArchive()
{
    Close();
}

bool cFileArchive::Close()
{
    m_pack.reset();
    return true;
}

int cFileArchive::Read(void* buffer, int count)
{
    const int left = m_size - m_position;
    // Seek accepts positions past the end, so left may be negative here.
    if (!m_pack || !buffer || count <= 0 || left <= 0)
        return 0;
    const int n = count < left ? count : left;
    const int got =
        static_cast<int>(osFileReadAt(m_pack.get(), m_dataOffset + m_position, buffer, n));
    m_position += got;
    return got;
}

bool cFileArchive::Seek(int position)
{
    if (!m_pack || position < 0)
        return false;
    m_position = position;
    return true;
}
