/*
 * Binds the abstract file manager's singleton to its implementation, cFileManagerImpl.
 */
#include "engine/files/cFileManager.h"

#include "engine/files/cFileManagerImpl.h"

cFileManager* cFileManager::Instance()
{
    return cSingleton<cFileManager>::Instance<cFileManagerImpl>();
}
