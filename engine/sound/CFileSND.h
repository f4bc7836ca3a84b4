// Sound-file readers: the wave format and PCM data of a WAV or Ogg Vorbis file, read
// either wrapping to the start of the data (looping) or padded with silence.
//
//   CFileSND* f = sndCreateSoundFile("data\\snd\\fx\\click.wav");   // by extension
//   if (f && f->Open(name) == 0) { f->Read(buffer, n, loop); ... }
//   delete f;                                                      // closes the file
//
// Files open through the file manager (search folders, resource pack). A reader is used by
// one thread at a time (the sound library holds its lock around every call).
#pragma once

#include <cstdint>

#include "platform/audio/SoundTypes.h"

class CFileSND {
public:
    CFileSND();
    virtual ~CFileSND();
    CFileSND(const CFileSND&) = delete;
    CFileSND& operator=(const CFileSND&) = delete;

    // 0 on success, another value on failure; the base reads nothing and answers 1.
    virtual int Open(const char* name);
    // Back to the first byte of the data; the base does nothing.
    virtual void Rewind();
    // Up to bytes bytes of PCM data into buffer; loop wraps to the start of the data,
    // otherwise the rest of the buffer is filled with silence. Returns the bytes
    // delivered (see the readers). The base delivers nothing.
    virtual int Read(void* buffer, int bytes, bool loop);
    // Closes the open file, if any; returns value.
    virtual int Close(int value);

    const sSoundWaveFormat& GetFormat() const { return m_format; }
    uint64_t GetDataSize() const { return m_dataSize; }   // PCM bytes (decoded)
    uint64_t GetBytesRead() const { return m_bytesRead; } // since the last rewind

protected:
    sSoundWaveFormat m_format;
    uint64_t m_dataSize = 0;
    uint64_t m_bytesRead = 0;
};

// A reader for the file by the text after its last '.' (ASCII case ignored): "wav" gives a
// CFileWAV, "ogg" a CFileOGG, anything else null. The reader is not open yet.
CFileSND* sndCreateSoundFile(const char* name);
