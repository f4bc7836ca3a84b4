// Writing: UTF-8 with a byte-order mark, "[section]" and "key=value" lines, CR LF.
#include "engine/config/gIni.h"

#include "engine/base/logError.h"
#include "engine/base/logMessage.h"
#include "engine/files/fileApi.h"
#include "engine/files/filePath.h"
#include "platform/os/osFileStream.h"
#include "platform/os/osFolders.h"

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

bool iniWriteWhole(const char* path, const std::string& bytes, std::string& failure)
{
    // Written beside the file, put on the disk, then moved over it: a crash or a full disk
    // leaves the old file whole.
    const std::string temporary = std::string(path) + ".tmp";
    cFileBase* file = fileOpen(temporary.c_str(), 2);
    if (!file) {
        failure = osPathFromEngine(temporary) + " does not open for writing (" + osFileErrorText() + ")";
        return false;
    }
    const int size = static_cast<int>(bytes.size());
    const int written = fileWrite(file, bytes.data(), size);
    const char* step = written != size ? "a short write" : !fileSync(file) ? "a failed flush" : nullptr;
    std::string reason = step ? osFileErrorText() : "";
    fileClose(file);
    if (!step && !fileReplace(temporary.c_str(), path)) {
        step = "a failed rename";
        reason = osFileErrorText();
    }
    if (step) {
        failure = std::string(step) + " of " + osPathFromEngine(temporary) + " (" + reason + ")";
        fileDelete(temporary.c_str());
        return false;
    }
    return true;
}

int gINI::Save(bool force)
{
    if (!m_dirty && !force)
        return 0;
    if (IsDamaged() && !KeepDamagedCopy())
        return 0;
    std::string out = "\xEF\xBB\xBF";
    for (gIniSection* section : m_order) {
        if (!sectionReadsBack(section->GetName()))
            logMessage(0, "gINI::Save: section name [%s] in %s will not read back\n",
                       section->GetName(), fsPathForMessage(m_fileName.c_str()).c_str());
        for (int i = 0; i < section->KeyCount(); ++i)
            if (!keyReadsBack(section->KeyAt(i)->GetName()))
                logMessage(0, "gINI::Save: key name (%s) of [%s] in %s will not read back\n",
                           section->KeyAt(i)->GetName(), section->GetName(),
                           fsPathForMessage(m_fileName.c_str()).c_str());
        section->Write(out);
    }
    std::string failure;
    if (!iniWriteWhole(m_fileName.c_str(), out, failure)) {
        logError("gINI::Save: %s not saved: %s", osPathFromEngine(m_fileName.c_str()).c_str(),
                 failure.c_str());
        return 0;
    }
    m_dirty = false;
    return static_cast<int>(out.size());
}
