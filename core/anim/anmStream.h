// Node-animation files read whole into memory and parsed from that buffer.
//
// A read that asks for more bytes than remain reads nothing, ends the stream and answers the
// neutral value (0, 0.0, none); every loop of the readers stops once the stream has ended.
// Lengths are checked before anything is allocated: a length below 1 reads nothing, a length
// larger than the remaining bytes ends the stream.
//
// Root files being read form a chain, one inside the other (a nested ".anm2" named by a sprite
// record): a file already being read further up is not read again, at most kAnmMaxNestedFiles
// files are read one inside the other, and nodes nest at most kAnmMaxNodeDepth deep over all of
// them (children and symbols alike).
#pragma once

#include <cstdint>
#include <cstring>

class N_Key;
template <class T>
class gArray;

constexpr int kAnmMaxNestedFiles = 8;
constexpr int kAnmMaxNodeDepth = 64;

// The smallest encodings of the repeated items.
constexpr int kAnmMinNodeBytes = 16;  // 999, length, channel count 0, child count 0
constexpr int kAnmMinBlockBytes = 8;  // the ignored int, key count 0
constexpr int kAnmMinKeyBytes = 40;   // ten 4-byte fields, text length 0
constexpr int kAnmMinTrackBytes = 20; // three lengths 0, start, end

class cAnmStream {
public:
    cAnmStream() = default;
    ~cAnmStream();
    cAnmStream(const cAnmStream&) = delete;
    cAnmStream& operator=(const cAnmStream&) = delete;

    // Reads the whole file through the file layer; false when it is missing or empty.
    bool Open(const char* path);
    // Parses bytes the caller keeps alive (not copied).
    void SetBytes(const void* data, int size);

    // All or nothing: count bytes into out, or, when fewer remain, nothing (the stream ends).
    bool Read(void* out, int count)
    {
        if (count < 0 || count > Remaining()) {
            m_ended = true;
            return false;
        }
        std::memcpy(out, m_data + m_position, static_cast<size_t>(count));
        m_position += count;
        return true;
    }
    // Skips count bytes; below 1 nothing; more than remain ends the stream.
    void Skip(int count);
    // Whether the remaining bytes can hold an item of at least size bytes; when not, the
    // stream ends (a count larger than the data can hold stops the read there).
    bool Holds(int size);
    void End() { m_ended = true; }          // stops the read here
    bool IsEnded() const { return m_ended; } // a read ran out or the read was stopped
    int Remaining() const { return m_ended ? 0 : m_size - m_position; }

private:
    uint8_t* m_owned = nullptr; // memAlloc buffer of Open
    const uint8_t* m_data = nullptr;
    int m_size = 0;
    int m_position = 0;
    bool m_ended = false;
};

// ---- Reads (neutral values for a null or ended stream) ------------------------------------
int anmReadInt(cAnmStream* file);     // 4 bytes, little-endian
float anmReadFloat(cAnmStream* file); // 4 bytes, IEEE
int anmReadByte(cAnmStream* file);    // 1 byte, 0..255
// length bytes as a new memAlloc text with a terminating zero; null for a length below 1 or
// one larger than the remaining bytes (which ends the stream).
char* anmReadString(cAnmStream* file, int length);
// A channel block: deletes the keys of keys, reads the ignored int and the key count, then the
// keys, appending. A key cut by the end of the data is dropped.
void anmReadKeys(cAnmStream* file, gArray<N_Key*>& keys);

// ---- Files and nodes being read ----------------------------------------------------------
// A root file being read: entered while its stream is parsed, left on destruction.
class cAnmReadingFile {
public:
    // Refused (Entered() false, logged) when path is already being read further up or
    // kAnmMaxNestedFiles files are being read already.
    explicit cAnmReadingFile(const char* path);
    ~cAnmReadingFile();
    cAnmReadingFile(const cAnmReadingFile&) = delete;
    cAnmReadingFile& operator=(const cAnmReadingFile&) = delete;
    bool Entered() const { return m_entered; }

private:
    char* m_key = nullptr; // the path compared: ASCII lower case, '/' separators
    cAnmReadingFile* m_outer = nullptr;
    bool m_entered = false;
};

// A node being read: refused (Entered() false, the stream ended, logged) beyond
// kAnmMaxNodeDepth nodes one inside the other.
class cAnmReadingNode {
public:
    explicit cAnmReadingNode(cAnmStream* file);
    // Whether one more node may be read; when not, the stream ends (logged).
    static bool MayEnter(cAnmStream* file);
    ~cAnmReadingNode();
    cAnmReadingNode(const cAnmReadingNode&) = delete;
    cAnmReadingNode& operator=(const cAnmReadingNode&) = delete;
    bool Entered() const { return m_entered; }

private:
    bool m_entered = false;
};
