// Name ids: MurmurHash2 (seed 12345) of a name's bytes. Id 0 means "no name". Ids of fixed
// names are computed once and kept; code compares ids, never texts.
#pragma once

#include <cstdint>

// MurmurHash2 of length bytes with the seed 12345; not 0 for no bytes (the seed is mixed).
uint32_t strHash(const void* bytes, uint32_t length);
// 0 for a null or empty text, else strHash of its bytes without the terminator.
uint32_t strHashSafe(const char* text);
