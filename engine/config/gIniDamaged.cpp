// A damaged file kept aside before its first save, one line to the error log. The copies, oldest
// first: "<file>.damaged", then "<file>.damaged.1" to ".damaged.4". A new copy goes to the first
// free of them; with all five taken the oldest is dropped, the others move down one and the new
// copy is ".damaged.4". A copy of the same bytes already kept is not written again.
#include "engine/config/gIni.h"

#include "engine/base/logError.h"
#include "engine/base/memAlloc.h"
#include "engine/files/fileApi.h"
#include "platform/os/osFileStream.h"
#include "platform/os/osFolders.h"

#include <string>

namespace {

constexpr int kIniDamagedCopies = 5;

std::string iniDamagedCopy(const std::string& file, int slot)
{
    return file + ".damaged" + (slot > 0 ? "." + std::to_string(slot) : std::string());
}

bool iniDamagedCopyExists(const std::string& copy)
{
    return osFileExists(osPathFromEngine(copy));
}

// Whether the copy holds exactly these bytes.
bool iniDamagedCopyHolds(const std::string& copy, const std::string& bytes)
{
    void* kept = nullptr;
    const int size = fileReadAll(copy.c_str(), &kept);
    if (size <= 0)
        return false;
    const bool same = bytes.compare(0, std::string::npos, static_cast<const char*>(kept),
                                    static_cast<size_t>(size)) == 0;
    memFree(kept);
    return same;
}

// All copies taken: the oldest is dropped and the others move down one slot, which frees the
// last. False with failure set when a move fails.
bool iniDropOldestDamagedCopy(const std::string& file, std::string& failure)
{
    for (int k = 1; k < kIniDamagedCopies; ++k) {
        const std::string from = iniDamagedCopy(file, k);
        if (!fileReplace(from.c_str(), iniDamagedCopy(file, k - 1).c_str())) {
            failure =
                "a failed rename of " + osPathFromEngine(from) + " (" + osFileErrorText() + ")";
            return false;
        }
    }
    return true;
}

} // namespace

bool gINI::KeepDamagedCopy()
{
    const std::string name = m_fileName.c_str();
    const std::string file = osPathFromEngine(name);   // as the user finds it
    void* bytes = nullptr;
    const int size = fileReadAll(name.c_str(), &bytes);
    if (size > 0) {   // else nothing on the disk is lost by the save
        const std::string original(static_cast<const char*>(bytes), static_cast<size_t>(size));
        memFree(bytes);
        int slot = -1;       // where the copy goes
        int sameSlot = -1;   // a copy already kept of these bytes
        for (int k = 0; k < kIniDamagedCopies && sameSlot < 0; ++k) {
            const std::string copy = iniDamagedCopy(name, k);
            if (!iniDamagedCopyExists(copy)) {
                if (slot < 0)
                    slot = k;
            } else if (iniDamagedCopyHolds(copy, original)) {
                sameSlot = k;
            }
        }
        const bool dropOldest = sameSlot < 0 && slot < 0;
        if (dropOldest)
            slot = kIniDamagedCopies - 1;
        const std::string copy = iniDamagedCopy(name, sameSlot >= 0 ? sameSlot : slot);
        std::string failure;
        const bool written = sameSlot >= 0 ||
                             ((!dropOldest || iniDropOldestDamagedCopy(name, failure)) &&
                              iniWriteWhole(copy.c_str(), original, failure));
        if (!written) {
            logError("gINI::Save: %s not saved: it is damaged and its copy was not kept: %s",
                     file.c_str(), failure.c_str());
            return false;
        }
        const std::string damage = m_loadStopped
                                       ? "reading stopped at the section header " + m_badHeader
                                       : std::string("text outside any section");
        const char* how = sameSlot >= 0 ? "already kept" : "kept";
        logError("gINI::Save: %s is damaged (%s): %s as %s%s, saved with what was read",
                 file.c_str(), damage.c_str(), how, osPathFromEngine(copy).c_str(),
                 dropOldest ? " (the oldest copy dropped)" : "");
    }
    if (m_userFile && m_strayText)
        RemoveSection(kIniDefaultSection);   // garbage outside the sections: kept in the copy only
    m_loadStopped = false;
    m_strayText = false;
    return true;
}
