// A source of files: the disk (cFileReader) or the resource pack. The manager asks the
// mounted pack first, with a path's relative form, then the disk with the full path.
#pragma once

class cFileBase;

class cBaseReader {
public:
    virtual ~cBaseReader() = default;
    // Opens the source (a pack file: name, offset and size of its window); true when it
    // opened completely. The disk has nothing to open.
    virtual bool Mount(const char* /*name*/, int /*offset*/, int /*size*/) { return true; }
    virtual bool Exists(const char* path) = 0;                // a file (not a folder) is there
    virtual int  GetSize(const char* path) = 0;               // its size; 0 when missing
    virtual cFileBase* Open(const char* path, int mode) = 0;  // null when it does not open
    virtual bool Delete(const char* path) = 0;                // true when removed
};

// The disk: paths as the engine writes them, turned into POSIX paths at the OS call.
class cFileReader : public cBaseReader {
public:
    bool Exists(const char* path) override;
    int  GetSize(const char* path) override;                  // opened, measured, closed
    cFileBase* Open(const char* path, int mode) override;    // mode 1 "rb", 2 "wb", else "r+b"
    bool Delete(const char* path) override;
    bool Replace(const char* from, const char* to);           // osFileReplace
};
