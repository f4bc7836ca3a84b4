// The generator of one emitter instance: its own stream, seeded from the particle file, so
// that equal calls give equal particles whatever else the program draws at random.
#pragma once

#include <cstdint>

namespace PyroParticles {

class cParticleRandom {
public:
    // The stream of emitter index of a file with that seed (splitmix64 of both).
    void Seed(uint32_t fileSeed, int emitter)
    {
        uint64_t z = (uint64_t(fileSeed) << 32 | uint32_t(emitter)) + 0x9E3779B97F4A7C15ull;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        m_state = (z ^ (z >> 31)) | 1; // xorshift needs a state other than 0
    }
    // xorshift64*: the top 32 bits.
    uint32_t Next()
    {
        m_state ^= m_state >> 12;
        m_state ^= m_state << 25;
        m_state ^= m_state >> 27;
        return static_cast<uint32_t>((m_state * 0x2545F4914F6CDD1Dull) >> 32);
    }
    // low ... high (high included only when equal to low).
    float Range(float low, float high)
    {
        const float unit = static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f);
        return low + (high - low) * unit;
    }

private:
    uint64_t m_state = 1;
};

} // namespace PyroParticles
