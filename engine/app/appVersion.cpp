// Engine version check.
#include "engine/app/appVersion.h"

#include "engine/app/appMessageBox.h"
#include "engine/base/strText.h"

namespace {

// Compares the version number the game passes in with the library's own and remembers that the
// check was made. The flag records the call and not its outcome, so a mismatch still counts as
// initialised. appCheckEngineInit shows its box while the flag is unset, and appEngineDone clears
// it again.
bool g_engineInit = false;

} // namespace

bool appBraskEngineInit(int version)
{
    return appCheckEngineVersion(version);
}

void appEngineVersionText(int version, char* buffer, int size)
{
    // Each version is split into its three parts: 0x20103 prints as 2.1.3. The major part has no
    // mask and takes all bits from 16 up.
    strPrintf(buffer, size,
              "BraskEngine version mismatch: \r\nIncoming version is %d.%d.%d while Library "
              "version is %d.%d.%d",
              version >> 16, (version >> 8) & 0xFF, version & 0xFF, BRASKENGINE_VERSION >> 16,
              (BRASKENGINE_VERSION >> 8) & 0xFF, BRASKENGINE_VERSION & 0xFF);
}

bool appCheckEngineVersion(int version)
{
    g_engineInit = true;
    if (version == BRASKENGINE_VERSION)
        return true;
    char text[256];
    appEngineVersionText(version, text, sizeof(text));
    appMessageBoxOkCancel("BraskEngine version mismatch", text, "Continue", nullptr, nullptr);
    return false;
}

void appCheckEngineInit()
{
    if (g_engineInit)
        return;
    appMessageBoxOkCancel("BraskEngine version error",
                          "Please call appBraskEngineInit(BRASKENGINE_VERSION); from GameInit()",
                          "Continue", nullptr, nullptr);
}

bool appIsEngineInit()
{
    return g_engineInit;
}

void appEngineDone()
{
    g_engineInit = false;
}
