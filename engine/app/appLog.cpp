// Console level, error-log switch and the memory-debugging keys.
#include "engine/app/appLog.h"

#include "engine/app/appFolders.h"
#include "engine/app/appState.h"
#include "engine/base/logMessage.h"
#include "engine/config/iniApi.h"
#include "engine/files/cFileManager.h"
#include "platform/os/osFolders.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Sets the console level, the debugger output, the error-log file and the exit-time leak report
// from INI settings and folder paths. logInitLevel reads the level while it still carries its
// unread mark, so a level set earlier is kept. The level file's path lives in one shared string,
// and a pointer to it holds until the path is next built.
gString g_levelFile;
bool g_leakReportRegistered = false;

} // namespace

const char* logLevelFilePath()
{
    // Made on each call: the user folder may be worked out again (appForgetFolders).
    g_levelFile.AssignWide(appUserFolder());
    g_levelFile.Append("/BraskEngine.ini");
    return g_levelFile.c_str();
}

void logInitLevel()
{
    cFileManager::Instance();
    dbgSetOutput(iniGetInt(kGameIni, "engine", "DebugOutput", 0) != 0);
    if (logGetLevel() != kLogLevelUnread)
        return;
    // The unread mark is replaced before the INI read, so anything logged during that read already
    // meets a real level.
    logSetLevel(1);
    logSetLevel(iniGetInt(logLevelFilePath(), "BraskEngine", "verbose", 0));
}

void appEnableErrorLog(bool enabled)
{
    std::string path = appGetTempFolder();
    path += "\\gerr.log";
    logSetErrorLog(enabled, osPathFromEngine(path).c_str());
}

void dbgInitMemoryMode()
{
    const char* mode = iniGetString(kGameIni, "main", "dbgMemoryMode", "");
    if (mode && std::strcmp(mode, "crtdbg") == 0) {
        iniGetInt(kGameIni, "main", "dbgHeapMemoryTest", 0);
        iniGetInt(kGameIni, "main", "dbgMemoryLeaks", 0);
    }
    if (!g_leakReportRegistered) {
        // atexit runs a function once per registration, so the flag keeps repeated calls from
        // queuing the report again.
        g_leakReportRegistered = true;
        std::atexit(dbgReportLeaks);
    }
}

void dbgReportLeaks() {}
