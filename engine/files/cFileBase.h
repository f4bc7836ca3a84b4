// An open file: a disk file (cFileUsual) or, once a pack is mounted, a pack entry.
// Each open file has its own stream and position. Release closes and destroys it.
#pragma once

class cFileBase {
public:
    virtual ~cFileBase() = default;
    virtual bool Close() = 0;                              // false when nothing was open
    virtual int  Read(void* buffer, int count) = 0;        // bytes read (0 at the end)
    virtual int  Write(const void* buffer, int count) = 0; // bytes written (0 when read-only)
    virtual int  GetSize() = 0;                            // size in bytes; keeps the position
    virtual bool Seek(int position) = 0;                   // absolute position
    virtual bool Skip(int count) = 0;                      // Seek(Tell() + count)
    virtual int  Tell() = 0;                               // current position
    virtual bool IsEof() = 0;
    virtual void Flush() = 0;
    // Flushes and waits until the bytes are on the disk; false when any write or flush of
    // this file failed, or when it is not a disk file.
    virtual bool Sync() = 0;
    virtual void Release() = 0;                            // Close, then delete this
};

// The shared part of every kind of open file.
class cFileBaseImpl : public cFileBase {
public:
    bool Skip(int count) override { return Seek(Tell() + count); }
    bool Sync() override { return false; }   // nothing of its own on a disk
    void Release() override
    {
        Close();
        delete this;
    }
};
