// Opening, sizing and whole-file reads and writes.
#include "engine/files/cFileManagerImpl.h"

#include "engine/base/memAlloc.h"
#include "engine/files/cFileBase.h"

cFileBase* cFileManagerImpl::Open(const char* name, int mode)
{
    if (!name)
        return nullptr;
    const gString path = mode == 1 ? FindFile(name) : gString(name);
    // Covers both a name that FindFile could not resolve and an empty name in the other modes.
    if (path.IsEmpty())
        return nullptr;
    // The pack is offered the path in every mode; when it returns null, the disk is tried with the
    // full path.
    if (m_packMounted && m_pack && IsUnderGameFolder(path.c_str())) {
        if (cFileBase* entry = m_pack->Open(MakeRelative(path.c_str()).c_str(), mode))
            return entry;
    }
    return m_disk.Open(path.c_str(), mode);
}

void cFileManagerImpl::Close(cFileBase* file)
{
    if (!file)
        return;
    // Release closes again before deleting, which is harmless for a file already closed. The
    // pointer is invalid afterwards.
    file->Close();
    file->Release();
}

int cFileManagerImpl::FindAndGetSize(const char* name)
{
    if (!name || !name[0])
        return 0;
    const gString path = Resolve(name);
    if (path.IsEmpty())
        return 0;
    // Asks the pack first, as Open does, so the size belongs to the copy a read would get.
    if (PackHolds(path.c_str()))
        return m_pack->GetSize(MakeRelative(path.c_str()).c_str());
    return m_disk.GetSize(path.c_str());
}

int cFileManagerImpl::ReadWholeFile(const char* name, void** buffer)
{
    if (!name || !name[0] || !buffer)
        return 0;
    cFileBase* file = Open(name, 1);
    if (!file)
        return 0;
    const int size = file->GetSize();
    if (size <= 0) {
        Close(file);
        return 0;
    }
    char* bytes = static_cast<char*>(memAlloc(static_cast<size_t>(size)));
    int done = 0;
    // Read may deliver less than asked, so a 10-byte file can arrive as 6 and then 4. The caller's
    // pointer is assigned only after the last byte, which keeps it untouched on each failure path.
    while (done < size) {
        const int got = file->Read(bytes + done, size - done);
        if (got <= 0) {   // the file ended before its size: no partial result
            memFree(bytes);
            Close(file);
            return 0;
        }
        done += got;
    }
    Close(file);
    *buffer = bytes;
    return size;
}

int cFileManagerImpl::WriteWholeFile(const char* name, const void* buffer, int count)
{
    if (!name || !name[0])
        return 0;
    cFileBase* file = Open(name, 2);
    if (!file)
        return 0;
    // A disk file opened with mode 2 is already truncated, so a count of 0 or less leaves it empty
    // and returns 0, the same value as a failure.
    const int written = count > 0 ? file->Write(buffer, count) : 0;
    Close(file);
    return written;
}
