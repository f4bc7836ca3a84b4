// Writing: UTF-8 with a byte-order mark, "[section]" and "key=value" lines, CR LF.
#include "engine/config/gIni.h"

#include "engine/base/logMessage.h"
#include "engine/files/fileApi.h"

#include <cstring>
#include <string>

namespace {

bool hasBlankOrEquals(const char* text)
{
    return std::strpbrk(text, " \t\n\v\f\r=") != nullptr;
}

// A header "[name]" gives this name back when read.
bool sectionReadsBack(const char* name)
{
    return name[0] && !hasBlankOrEquals(name) && !std::strchr(name, ']');
}

// A line "name=value" gives this key name back when read.
bool keyReadsBack(const char* name)
{
    return name[0] && name[0] != '[' && name[0] != ';' && !hasBlankOrEquals(name);
}

} // namespace

int gINI::Save(bool force)
{
    if (!m_dirty && !force)
        return 0;
    if (m_loadStopped) {
        logMessage(0, "gINI::Save: %s not saved: its reading stopped at an invalid section "
                      "header, and saving would drop everything after it\n", m_fileName.c_str());
        return 0;
    }
    std::string out = "\xEF\xBB\xBF";
    for (gIniSection* section : m_order) {
        if (!sectionReadsBack(section->GetName()))
            logMessage(0, "gINI::Save: section name [%s] in %s will not read back\n",
                       section->GetName(), m_fileName.c_str());
        for (int i = 0; i < section->KeyCount(); ++i)
            if (!keyReadsBack(section->KeyAt(i)->GetName()))
                logMessage(0, "gINI::Save: key name (%s) of [%s] in %s will not read back\n",
                           section->KeyAt(i)->GetName(), section->GetName(), m_fileName.c_str());
        section->Write(out);
    }
    // Written beside the file, put on the disk, then moved over it: a crash or a full disk
    // leaves the old file whole. Any failure keeps the old file and the dirty flag.
    const std::string temporary = std::string(m_fileName.c_str()) + ".tmp";
    cFileBase* file = fileOpen(temporary.c_str(), 2);
    if (!file) {
        logMessage(0, "gINI::Save: %s not saved: %s does not open for writing\n",
                   m_fileName.c_str(), temporary.c_str());
        return 0;
    }
    const int size = static_cast<int>(out.size());
    const int written = fileWrite(file, out.data(), size);
    const bool synced = written == size && fileSync(file);
    fileClose(file);
    const char* failure = written != size ? "a short write"
                          : !synced       ? "a failed flush"
                          : !fileReplace(temporary.c_str(), m_fileName.c_str())
                              ? "a failed rename"
                              : nullptr;
    if (failure) {
        logMessage(0, "gINI::Save: %s not saved: %s of %s\n", m_fileName.c_str(), failure,
                   temporary.c_str());
        fileDelete(temporary.c_str());
        return 0;
    }
    m_dirty = false;
    return written;
}
