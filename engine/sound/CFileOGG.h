// Ogg Vorbis reader: decodes the first logical stream to 16-bit signed little-endian PCM
// through vorbisfile, which reads the file through the engine's file functions.
#pragma once

#include "engine/sound/CFileSND.h"

class cFileBase;

class CFileOGG : public CFileSND {
public:
    CFileOGG();
    ~CFileOGG() override;

    // 0 on success, 1 for a missing file, 2 for a stream vorbisfile does not take. The
    // format becomes PCM, the stream's channels and rate, 16 bits; the data size is the
    // decoded size of the first logical stream.
    int Open(const char* name) override;
    // Bytes read 0; the decoder seeks to the first sample.
    void Rewind() override;
    // Decoded bytes into buffer. At the end of the data: looping wraps to the start
    // (all silence after the data when a pass from the start delivers nothing); not
    // looping fills the rest with zero bytes and returns bytes. A decoder that stops
    // early (end of stream, a hole, an error) ends the read with what was delivered.
    int Read(void* buffer, int bytes, bool loop) override;
    // Frees the decoder, then closes the file.
    int Close(int value) override;

private:
    struct sDecoder;
    sDecoder* m_decoder; // the vorbisfile state
    cFileBase* m_file = nullptr;
    bool m_decoderOpen = false;
};
