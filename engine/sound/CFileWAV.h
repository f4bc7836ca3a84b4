// RIFF WAVE reader: PCM data of any channel count and sample size, as stored.
//
// Open walks the chunks: the RIFF header with form type "WAVE", a format chunk ("fmt",
// format tag 1) read into the wave format (extra bytes skipped), then chunks up to "data"
// (each skipped with its pad byte when its size is odd). Read delivers the data bytes.
#pragma once

#include "engine/sound/CFileSND.h"

class cFileBase;

class CFileWAV : public CFileSND {
public:
    ~CFileWAV() override;

    // 0 on success; 1 for a missing file, a form other than "WAVE", a format chunk that is
    // not first or not PCM, or no "data" chunk before the RIFF size.
    int Open(const char* name) override;
    // Seeks to the first data byte; bytes read 0.
    void Rewind() override;
    // Data bytes into buffer. Looping: wraps to the start of the data and returns bytes
    // (all silence after the data when a pass from the start delivers nothing). Not
    // looping: the bytes delivered, with zero bytes after them up to bytes (not counted).
    // A file shorter than its data chunk claims ends where the file ends.
    int Read(void* buffer, int bytes, bool loop) override;
    int Close(int value) override;

private:
    struct sChunkHeader {
        char id[4];
        uint32_t size;
    };
    bool ReadChunkHeader(sChunkHeader* header);
    bool SkipChunkBody(uint64_t bytes);

    sChunkHeader m_riff{}; // "RIFF" and the size after these 8 bytes
    char m_form[4]{};      // "WAVE"
    sChunkHeader m_fmt{};  // the first chunk, read with its 16 format bytes
    cFileBase* m_file = nullptr;
    int m_dataOffset = 0; // file position of the first data byte
};
