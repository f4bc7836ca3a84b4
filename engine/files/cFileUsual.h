// A disk file held as a C runtime stream (platform/os/osFileStream.h).
#pragma once

#include "engine/files/cFileBase.h"

struct osFileStream;

class cFileUsual : public cFileBaseImpl {
public:
    // Opens an engine path with the mode of osFileOpen; null when it does not open.
    static cFileUsual* Open(const char* path, int mode);
    ~cFileUsual() override;

    bool Close() override;
    int  Read(void* buffer, int count) override;
    int  Write(const void* buffer, int count) override;   // writes and flushes
    int  GetSize() override;                               // 0 without a stream
    bool Seek(int position) override;
    int  Tell() override;                                  // 0 without a stream
    bool IsEof() override;
    void Flush() override;
    bool Sync() override;                                  // osFileSync

private:
    explicit cFileUsual(osFileStream* stream) : m_stream(stream) {}

    osFileStream* m_stream;
};
