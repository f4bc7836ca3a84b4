// Core::cBinaryStream: a binary file read whole into memory and parsed with a moving position,
// or written value by value through the file layer while the stream holds a file.
//
// Encodings (little-endian): byte 1; int32 and float 4 (a float as its IEEE bits); point two
// int32, x then y; colour (ARGB in memory) the bytes red, green, blue, alpha; string one length
// byte L and, when L is not 0, L bytes and one 0 byte. The length byte reads as signed: 1..127
// are lengths, 0 and 128..255 an empty string (only the length byte is taken).
//
// Every read is bounded by the size: a read past the end gives 0 (or an empty text), leaves the
// position at the size and marks the stream as run out until the next Open or Close.
#pragma once

#include "engine/base/gPoint.h"

#include <cstdint>

class cFileBase;

namespace Core {

class cBinaryStream {
public:
    static constexpr int kTextSize = 256;
    static constexpr int kMaxStringBytes = 127;

    cBinaryStream() = default;
    ~cBinaryStream() { Close(); }
    cBinaryStream(const cBinaryStream&) = delete;
    cBinaryStream& operator=(const cBinaryStream&) = delete;

    // Reads the file whole (fileOpen mode 1); size = the bytes that arrived. False, with no
    // buffer, for a null or empty path, a missing, unopenable or empty file.
    bool Open(const char* path);
    // Frees the buffer, closes the file, position and size 0.
    void Close();

    uint8_t ReadByte();
    int32_t ReadInt();
    float ReadFloat();
    void ReadPoint(gPoint* out);
    void ReadColor(uint32_t* out);
    // The string copied into the stream's text (terminated); valid until the next string read.
    const char* ReadString();

    // Each writes through fileWrite; nothing while the stream has no file.
    void WriteByte(uint8_t b);
    void WriteInt(int32_t i);
    void WriteFloat(float f);
    void WritePoint(const gPoint& p);
    void WriteColor(uint32_t argb);
    // Length byte, then (length not 0) the bytes and a 0 byte; at most 127 bytes of the text are
    // written. Nothing for a null text.
    void WriteString(const char* text);

    // The file the write operations use (opened by the owner with fileOpen mode 2); the stream
    // closes it with Close.
    void AttachFile(cFileBase* file) { m_file = file; }

    int32_t Position() const { return m_position; }
    // Moves the read position, kept to 0..size (a level's map.bin is read from size - 213948).
    void SetPosition(int32_t position)
    {
        m_position = position < 0 ? 0 : position > m_size ? m_size : position;
    }
    int32_t Size() const { return m_size; }
    bool HasBuffer() const { return m_buffer != nullptr; }
    bool HasFile() const { return m_file != nullptr; }
    bool RanOut() const { return m_ranOut; } // a read went past the end since Open
    const char* Text() const { return m_text; }

private:
    // The next n bytes, or null (position at the size, ran out) when fewer remain.
    const uint8_t* Take(int32_t n);
    void Put(const void* bytes, int n);

    cFileBase* m_file = nullptr;
    uint8_t* m_buffer = nullptr;
    char m_text[kTextSize] = {};
    int32_t m_position = 0;
    int32_t m_size = 0;
    bool m_ranOut = false;
};

} // namespace Core
