/*
 * Holds the bit mask of a sprite: the constructor records path and sizes, LoadBits sizes its
 * buffer with ByteCount and fills it from the file, and the destructor frees both.
 */
#include "core/anim/C_MaskDesc.h"

#include "engine/base/logMessage.h"
#include "engine/base/memAlloc.h"
#include "engine/base/strText.h"
#include "engine/files/fileApi.h"
#include "engine/files/filePath.h"

#include <cstring>

C_MaskDesc::C_MaskDesc(const char* path, int width, int height, int frameCount)
    : m_width(width), m_height(height), m_frameCount(frameCount < 1 ? 1 : frameCount)
{
    strAssign(&m_path, path);
    m_totalRows = static_cast<int64_t>(m_height) * m_frameCount;
}

C_MaskDesc::~C_MaskDesc()
{
    strFree(&m_path);
    memFree(m_bits);
}

int64_t C_MaskDesc::ByteCount() const
{
    const int64_t width = m_width > 0 ? m_width : 0;
    const int64_t rows = m_totalRows > 0 ? m_totalRows : 0;
    // The added byte covers the bits left by the division: 10 x 10 pixels give 100 / 8 + 1 = 13
    // bytes.
    return width * rows / 8 + 1;
}

void C_MaskDesc::LoadBits()
{
    if (m_bits)
        return;
    const int64_t size = ByteCount();
    if (size > kMaskMaxBytes) {
        logMessage(0, "anm2: mask %s of %lld bytes is too large; not loaded\n",
                   fsPathForMessage(m_path).c_str(), static_cast<long long>(size));
        return;
    }
    // This buffer stays, all zero, when the file cannot be opened, so later calls return at once.
    m_bits = static_cast<uint8_t*>(memAlloc(static_cast<size_t>(size)));
    std::memset(m_bits, 0, static_cast<size_t>(size));
    cFileBase* file = m_path ? fileOpen(m_path, 1) : nullptr;
    if (!file)
        return;
    fileRead(file, m_bits, static_cast<int>(size));
    fileClose(file);
}
