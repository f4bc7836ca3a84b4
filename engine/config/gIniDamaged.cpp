// A damaged file kept aside before its first save: "<file>.damaged", one line to the error log.
#include "engine/config/gIni.h"

#include "engine/base/logError.h"
#include "engine/base/memAlloc.h"
#include "engine/files/fileApi.h"
#include "platform/os/osFolders.h"

#include <string>

bool gINI::KeepDamagedCopy()
{
    const std::string copy = std::string(m_fileName.c_str()) + ".damaged";
    const std::string file = osPathFromEngine(m_fileName.c_str());   // as the user finds it
    void* bytes = nullptr;
    const int size = fileReadAll(m_fileName.c_str(), &bytes);
    if (size > 0) {   // else nothing on the disk is lost by the save
        const std::string original(static_cast<const char*>(bytes), static_cast<size_t>(size));
        memFree(bytes);
        std::string failure;
        if (!iniWriteWhole(copy.c_str(), original, failure)) {
            logError("gINI::Save: %s not saved: it is damaged and its copy was not kept: %s",
                     file.c_str(), failure.c_str());
            return false;
        }
        const std::string damage = m_loadStopped
                                       ? "reading stopped at the section header " + m_badHeader
                                       : std::string("text outside any section");
        logError("gINI::Save: %s is damaged (%s): kept as %s.damaged, saved with what was read",
                 file.c_str(), damage.c_str(), file.c_str());
    }
    if (m_userFile && m_strayText)
        RemoveSection(kIniDefaultSection);   // garbage outside the sections: kept in the copy only
    m_loadStopped = false;
    m_strayText = false;
    return true;
}
