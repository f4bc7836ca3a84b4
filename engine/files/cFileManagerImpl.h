// The file manager's implementation (see cFileManager.h for the contracts).
#pragma once

#include "engine/files/cBaseReader.h"
#include "engine/files/cFileManager.h"
#include "engine/files/cFileSearchPath.h"

#include <memory>
#include <vector>

class cBaseFinder;

class cFileManagerImpl : public cFileManager {
public:
    cFileManagerImpl();                              // over the game folder ".\"
    explicit cFileManagerImpl(const char* gameFolder);

    gString MakeRelative(const char* path) override;
    gString FindFile(const char* name) override;
    cFontPath FindFont(const char* name) override;
    bool FindAndExists(const char* name) override;
    bool Exists(const char* path) override;
    bool Delete(const char* path) override;
    bool Replace(const char* from, const char* to) override;
    cFileBase* Open(const char* name, int mode) override;
    void Close(cFileBase* file) override;
    int FindAndGetSize(const char* name) override;
    int ReadWholeFile(const char* name, void** buffer) override;
    int WriteWholeFile(const char* name, const void* buffer, int count) override;
    bool InitResourcePack(const char* name, int offset, int size) override;
    void SetPackReader(cBaseReader* pack) override;
    void AddSearchFolder(const char* folder) override;
    void ResetSearchFolders() override;

private:
    bool IsUnderGameFolder(const char* path) const;
    bool PackHolds(const char* path);       // mounted, under the game folder, in the pack
    gString Resolve(const char* name);      // absolute unchanged, else FindFile
    bool Search(cBaseFinder& finder);       // probes every folder in order
    void RefreshSearchPath();               // rebuilt when the language changed

    std::unique_ptr<cBaseReader> m_pack;
    cFileReader m_disk;
    cFileSearchPath m_searchPath;
    std::vector<gString> m_addedFolders;
    bool m_packMounted = false;
    gString m_gameFolder;
};
