/*
 * Holds the do-nothing base of the sound readers and the factory that picks a WAV or Ogg reader by
 * extension. The caller owns the returned reader and must open it before reading.
 */
#include "engine/sound/CFileSND.h"

#include "engine/base/strText.h"
#include "engine/sound/CFileOGG.h"
#include "engine/sound/CFileWAV.h"

#include <cstring>

CFileSND::CFileSND()
{
    // Until a successful Open, GetFormat returns zeros.
    std::memset(&m_format, 0, sizeof(m_format));
}

CFileSND::~CFileSND() = default;

int CFileSND::Open(const char*)
{
    return 1;
}

void CFileSND::Rewind() {}

int CFileSND::Read(void*, int, bool)
{
    return 0;
}

int CFileSND::Close(int value)
{
    return value;
}

CFileSND* sndCreateSoundFile(const char* name)
{
    const char* dot = name ? std::strrchr(name, '.') : nullptr;
    if (!dot)
        return nullptr;
    if (strCompareNoCase(dot + 1, "wav") == 0)
        return new CFileWAV();
    if (strCompareNoCase(dot + 1, "ogg") == 0)
        return new CFileOGG();
    return nullptr;
}
