/*
 * Implements the disk source by converting engine paths at the OS call. Opening and measuring go
 * through cFileUsual, which does its own path checks, while the other operations reject null and
 * empty paths before converting them.
 */
#include "engine/files/cBaseReader.h"

#include "engine/files/cFileUsual.h"
#include "platform/os/osFolders.h"

bool cFileReader::Exists(const char* path)
{
    return path && path[0] && osFileExists(osPathFromEngine(path));
}

int cFileReader::GetSize(const char* path)
{
    cFileBase* file = cFileUsual::Open(path, 1);
    if (!file)
        return 0;
    const int size = file->GetSize();
    // Release closes and deletes the temporary file object, so size is read first.
    file->Release();
    return size;
}

cFileBase* cFileReader::Open(const char* path, int mode)
{
    return cFileUsual::Open(path, mode);
}

bool cFileReader::Replace(const char* from, const char* to)
{
    return from && from[0] && to && to[0] &&
           osFileReplace(osPathFromEngine(from), osPathFromEngine(to));
}

bool cFileReader::Delete(const char* path)
{
    return path && path[0] && osDeleteFile(osPathFromEngine(path));
}
