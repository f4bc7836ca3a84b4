// The file manager: every file the engine or the game reads or writes goes through it.
// Relative names are lower-cased (ASCII) and probed along the search folders (each added
// folder after its localised variant, then the game's localised data folder, then the
// game folder ".\"); absolute names ("/...", "./...", ".\...") are used unchanged. Under
// the game folder a mounted resource pack answers before the disk. Failures are return
// values (false, null, 0, an empty path); the only report is "Font was not found".
#pragma once

#include "engine/base/cSingleton.h"
#include "engine/base/gString.h"

class cFileBase;
class cBaseReader;

// A font file: the full path (empty when not found) and whether it is the "fxml" form.
struct cFontPath {
    gString path;
    bool isFxml = false;
};

class cFileManager : public cSingleton<cFileManager> {
public:
    // The singleton, created on first use with the game folder and the current language,
    // and registered for ordered destruction (appDestroySingletons).
    static cFileManager* Instance();

    // Part of a path under the game folder after it: leading separators dropped, "/" -> "\".
    virtual gString MakeRelative(const char* path) = 0;
    // Absolute: unchanged and unchecked. Relative: lower-cased, probed; the first hit's
    // full path, or empty.
    virtual gString FindFile(const char* name) = 0;
    // Per folder the "fxml" form before the "fh" form; absolute names: the "fxml" form when
    // it exists, else the "fh" form unchecked.
    virtual cFontPath FindFont(const char* name) = 0;
    virtual bool FindAndExists(const char* name) = 0; // resolved as FindFile, then Exists
    // A file (not a folder) at the full path: the mounted pack for paths under the game
    // folder, else the disk. False for an empty path.
    virtual bool Exists(const char* path) = 0;
    // Removes a disk file; refused for paths under the game folder while a pack is mounted.
    virtual bool Delete(const char* path) = 0;
    // Moves the disk file from over the disk file to in one step (names as Open takes them
    // for writing); false, with both as they were, when it cannot.
    virtual bool Replace(const char* from, const char* to) = 0;
    // Mode 1 read (the name is resolved), 2 write, any other read and write (2 and others
    // use the name unchanged: relative names are then relative to the working folder).
    virtual cFileBase* Open(const char* name, int mode) = 0;
    virtual void Close(cFileBase* file) = 0;          // closes and destroys; null is fine
    virtual int FindAndGetSize(const char* name) = 0; // 0 when there is no such file
    // The whole file in a new memAlloc buffer of exactly its size (no terminator); returns
    // the size. 0 with *buffer untouched for a missing or empty file or a read that stops
    // short. The caller frees the buffer with memFree.
    virtual int ReadWholeFile(const char* name, void** buffer) = 0;
    // Opens name for writing (mode 2), writes, closes; bytes written, 0 on failure.
    virtual int WriteWholeFile(const char* name, const void* buffer, int count) = 0;
    // Marks the resource pack mounted and indexes it (name, offset and size of its window in
    // the pack file; see cZipReader::Open), then reloads loaded texts. False when the pack
    // did not open or was indexed only in part; it stays mounted all the same.
    virtual bool InitResourcePack(const char* name, int offset, int size) = 0;
    // Replaces the pack reader (by default a cZipReader of "data.zip"); the manager takes
    // ownership (null: none).
    virtual void SetPackReader(cBaseReader* pack) = 0;
    // A relative folder is joined to the game folder; appended to the added folders.
    virtual void AddSearchFolder(const char* folder) = 0;
    virtual void ResetSearchFolders() = 0;
};
