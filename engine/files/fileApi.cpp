/*
 * Forwards plain function calls to the file manager singleton or to the file object passed in. A
 * file from fileOpen goes through the read, write, size and sync calls and ends in fileClose,
 * after which the pointer must not be used. The calls on an open file, apart from closing, test
 * for null themselves.
 */
#include "engine/files/fileApi.h"

#include "engine/files/cFileBase.h"
#include "engine/files/cFileManager.h"

bool fileExists(const char* name)
{
    return cFileManager::Instance()->FindAndExists(name);
}

cFileBase* fileOpen(const char* name, int mode)
{
    return cFileManager::Instance()->Open(name, mode);
}

int fileRead(cFileBase* file, void* buffer, int count)
{
    return file ? file->Read(buffer, count) : 0;
}

int fileWrite(cFileBase* file, const void* buffer, int count)
{
    return file ? file->Write(buffer, count) : 0;
}

int fileSize(cFileBase* file)
{
    return file ? file->GetSize() : 0;
}

int fileReadAll(const char* name, void** buffer)
{
    return cFileManager::Instance()->ReadWholeFile(name, buffer);
}

int fileClose(cFileBase* file)
{
    cFileManager::Instance()->Close(file);
    return 1;
}

bool fileSync(cFileBase* file)
{
    return file && file->Sync();
}

bool fileReplace(const char* from, const char* to)
{
    return cFileManager::Instance()->Replace(from, to);
}

bool fileDelete(const char* path)
{
    return cFileManager::Instance()->Delete(path);
}
