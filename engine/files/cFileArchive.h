// An open entry of the resource pack, read in place from the pack file, which every open
// entry shares with the pack. Each read asks for the bytes at the entry's data plus its own
// position, so entries open at the same time (on any thread) share no position. Read-only:
// writes report 0 bytes.
#pragma once

#include "engine/files/cFileBase.h"

#include <cstdint>
#include <memory>

struct osFileStream;

class cFileArchive : public cFileBaseImpl {
public:
    // dataOffset is the entry's first byte in the pack file.
    cFileArchive(std::shared_ptr<osFileStream> pack, int64_t dataOffset, int size);
    ~cFileArchive() override;

    bool Close() override;                      // true
    int Read(void* buffer, int count) override; // cut at the entry's end
    int Write(const void*, int) override { return 0; }
    int GetSize() override { return m_size; }
    bool Seek(int position) override; // false once closed or < 0
    int Tell() override { return m_pack ? m_position : 0; }
    bool IsEof() override { return m_position >= m_size; }
    void Flush() override {}

private:
    std::shared_ptr<osFileStream> m_pack;
    int64_t m_dataOffset;
    int m_size;
    int m_position = 0;
};
