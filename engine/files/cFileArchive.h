// An open entry of the resource pack: its own stream on the pack file, read in place.
// Every read seeks to the entry's data plus the position, so entries open at the same time
// (on any thread) share nothing. Read-only: writes report 0 bytes.
#pragma once

#include "engine/files/cFileBase.h"

#include <cstdint>

struct osFileStream;

class cFileArchive : public cFileBaseImpl {
public:
    // Takes the stream; dataOffset is the entry's first byte in the pack file.
    cFileArchive(osFileStream* stream, int64_t dataOffset, int size);
    ~cFileArchive() override;

    bool Close() override;                      // true
    int Read(void* buffer, int count) override; // cut at the entry's end
    int Write(const void*, int) override { return 0; }
    int GetSize() override { return m_size; }
    bool Seek(int position) override; // false without a stream or < 0
    int Tell() override { return m_stream ? m_position : 0; }
    bool IsEof() override { return m_position >= m_size; }
    void Flush() override {}

private:
    osFileStream* m_stream;
    int64_t m_dataOffset;
    int m_size;
    int m_position = 0;
};
