// Loading: the whole file through the file layer, then the encoding is worked out.
#include "engine/config/gIni.h"

#include "engine/base/logMessage.h"
#include "engine/base/memAlloc.h"
#include "engine/base/strConvert.h"
#include "engine/files/fileApi.h"
#include "engine/files/filePath.h"

#include <cstring>
#include <string>

// Reads the whole file into one buffer, works out how its bytes encode text and hands the text to
// the matching ParseBraskBuffer overload, which fills the sections. Sections already present are
// not cleared, so a second load merges into them. Loading does not set the dirty flag.
void gINI::Load()
{
    void* buffer = nullptr;
    const int size = fileReadAll(m_fileName.c_str(), &buffer);
    if (size <= 0) {
        logMessage(0, "Cannot load ini from file (%s)\n",
                   fsPathForMessage(m_fileName.c_str()).c_str());
        return;
    }
    LoadFromMemory(static_cast<const char*>(buffer), size);
    memFree(buffer);
}

void gINI::LoadFromMemory(const char* bytes, int size)
{
    if (!bytes || size <= 0)
        return;
    const auto* u = reinterpret_cast<const unsigned char*>(bytes);
    if (size >= 2 && u[0] == 0xFF && u[1] == 0xFE) {
        const int count = (size - 2) / 2;   // an odd last byte is ignored
        std::u16string text(static_cast<size_t>(count), u'\0');
        // Low byte first: FF FE 41 04 gives count 1 and the character 0x0441.
        for (int i = 0; i < count; ++i)
            text[static_cast<size_t>(i)] = static_cast<char16_t>(u[2 + 2 * i] | (u[3 + 2 * i] << 8));
        // Zeros are looked for in the decoded characters, since plain Latin text in UTF-16 has a
        // zero in every second byte.
        m_strayText = m_strayText || text.find(u'\0') != std::u16string::npos;
        ParseBraskBuffer(text.data(), count);
        return;
    }
    m_strayText = m_strayText || std::memchr(bytes, 0, static_cast<size_t>(size)) != nullptr;
    // The mark is skipped, or it would become part of the first line and hide a "[" there.
    if (size >= 3 && u[0] == 0xEF && u[1] == 0xBB && u[2] == 0xBF) {
        ParseBraskBuffer(bytes + 3, size - 3);
        return;
    }
    logMessage(1, "Performance warning: please use utf-8 or utf-16 files with signatures (%s)\n",
               fsPathForMessage(m_fileName.c_str()).c_str());
    // UTF-8 is tried first because it can be checked, while a single-byte code page gives nearly
    // any bytes a meaning.
    if (strIsValidUtf8(bytes, size)) {
        ParseBraskBuffer(bytes, size);
        return;
    }
    char* converted = strAnsiToUtf8(bytes, size);   // code page 1251
    ParseBraskBuffer(converted, static_cast<int>(std::strlen(converted)));
    memFree(converted);
}
