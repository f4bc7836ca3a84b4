// Crash-dump naming and the platform crash handler.
#include "engine/app/appCrashDump.h"

#include "engine/app/appState.h"
#include "engine/base/gString.h"
#include "engine/config/iniApi.h"
#include "platform/crash/osCrash.h"
#include "platform/os/osFolders.h"

#include <string>
#include <vector>

namespace {

constexpr size_t kDumpNameMax = 999;

gString g_dumpFile;
int g_dumpType = kDumpWithDataSegs;

// The setting's numbers differ from the enum's: 0 gives kDumpWithDataSegs (1) and 1 gives
// kDumpNormal (0). Values other than 0 and 2 fall to normal.
int dumpTypeFromSetting(int crash)
{
    switch (crash) {
    case 0:
        return kDumpWithDataSegs;
    case 2:
        return kDumpWithFullMemory;
    default:
        return kDumpNormal;
    }
}

} // namespace

bool appInitCrashDump(const char*, const char* dumpFolder, const char* version)
{
    // Read before the steps that can fail, so appGetCrashDumpType reflects the setting even when
    // no handler is installed.
    g_dumpType = dumpTypeFromSetting(iniGetInt(kGameIni, "main", "crash", 0));

    std::string name;
    if (dumpFolder && dumpFolder[0]) {
        name = dumpFolder;
        name += '/';
    }
    name += "dump";
    if (version)
        name += version;
    name += ".0.dmp";
    if (name.size() > kDumpNameMax)
        return false;

    // The first name, then the digit before ".dmp" as 1 to 9.
    std::vector<std::string> candidates;
    // The suffix ".dmp" takes four characters, so the digit is the fifth from the end: index 8 of
    // the 13 in "dump0.0.0.dmp".
    const size_t digit = name.size() - 5;
    for (char d = '0'; d <= '9'; ++d) {
        std::string candidate = name;
        candidate[digit] = d;
        candidates.push_back(osPathFromEngine(candidate));
    }
    if (!osCrashInstall(candidates))
        return false;
    // Stored only after a successful install, and in the engine's path form, while the candidates
    // hold OS paths.
    g_dumpFile = name.c_str();
    return true;
}

const char* appGetCrashDumpFile()
{
    return g_dumpFile.c_str();
}

int appGetCrashDumpType()
{
    return g_dumpType;
}
