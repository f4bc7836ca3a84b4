// Particle files through the file manager.
#include "engine/graphics/BraskEnginePyroFileIO.h"

#include "engine/files/cFileBase.h"
#include "engine/files/cFileManager.h"

// Gives particle code read, seek and tell calls over one file that the file manager opens in the
// constructor and closes in the destructor. An empty name or a failed open leaves no file, and the
// calls then return 0. The size is taken once at opening and serves seeks from the end.
BraskEnginePyroFileIO::BraskEnginePyroFileIO(const char* fileName)
    : m_file(fileName && *fileName ? cFileManager::Instance()->Open(fileName, 1) : nullptr),
      m_size(m_file ? m_file->GetSize() : 0)
{
}

BraskEnginePyroFileIO::~BraskEnginePyroFileIO()
{
    if (m_file)
        cFileManager::Instance()->Close(m_file);
}

int BraskEnginePyroFileIO::Read(void* buffer, int size)
{
    if (!m_file || !buffer || size <= 0)
        return 0;
    return m_file->Read(buffer, size);
}

int BraskEnginePyroFileIO::Seek(int offset, int origin)
{
    if (!m_file)
        return 0;
    bool moved;
    switch (origin) {
    case 0:
        moved = m_file->Seek(offset);
        break;
    case 1:
        moved = m_file->Skip(offset);
        break;
    case 2:
        // The offset counts back from the end: with size 100, offset 10 goes to 90 and offset 0 to
        // 100.
        moved = m_file->Seek(m_size - offset);
        break;
    default:
        return 0;
    }
    return static_cast<uint8_t>(moved);
}

int BraskEnginePyroFileIO::Tell()
{
    return m_file ? m_file->Tell() : 0;
}
