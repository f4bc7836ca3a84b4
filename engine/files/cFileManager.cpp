#include "engine/files/cFileManager.h"

#include "engine/files/cFileManagerImpl.h"
#include "engine/files/filePath.h"

namespace {

cFileManager* g_instance = nullptr;

} // namespace

cFileManager* cFileManager::Instance()
{
    if (!g_instance)
        g_instance = new cFileManagerImpl(kGameFolder);
    return g_instance;
}

void cFileManager::DestroyInstance()
{
    cFileManager* instance = g_instance;
    g_instance = nullptr;
    delete instance;
}
