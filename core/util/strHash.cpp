// MurmurHash2, little-endian, seed 12345.
#include "core/util/strHash.h"

#include <cstring>

// Mixes the input four bytes at a time into a 32-bit state, then adds a tail of up to three bytes
// and scrambles the result.
uint32_t strHash(const void* bytes, uint32_t length)
{
    constexpr uint32_t m = 0x5bd1e995u;
    const unsigned char* data = static_cast<const unsigned char*>(bytes);
    uint32_t h = 12345u ^ length;
    uint32_t left = length;
    while (left >= 4) {
        // Joining single bytes gives the same hash on any byte order and asks no alignment of the
        // input.
        uint32_t k = static_cast<uint32_t>(data[0]) | static_cast<uint32_t>(data[1]) << 8 |
                     static_cast<uint32_t>(data[2]) << 16 | static_cast<uint32_t>(data[3]) << 24;
        k *= m;
        k ^= k >> 24;
        k *= m;
        h *= m;
        h ^= k;
        data += 4;
        left -= 4;
    }
    // The cases fall through: a 7-byte name hashes one word, then mixes in bytes 2, 1 and 0 of the
    // tail before a single multiplication.
    switch (left) {
    case 3:
        h ^= static_cast<uint32_t>(data[2]) << 16;
        [[fallthrough]];
    case 2:
        h ^= static_cast<uint32_t>(data[1]) << 8;
        [[fallthrough]];
    case 1:
        h ^= data[0];
        h *= m;
        break;
    default:
        break;
    }
    h ^= h >> 13;
    h *= m;
    h ^= h >> 15;
    return h;
}

uint32_t strHashSafe(const char* text)
{
    if (!text || !*text)
        return 0;
    return strHash(text, static_cast<uint32_t>(std::strlen(text)));
}
