// The particle file in memory, its limits, and the reader and writer of its binary form
// (layout in particles/FORMAT.md). The reader trusts nothing: every read is checked against
// the size, every count and length is bounded and every number must be finite and in range.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace PyroParticles {

enum eEmitterShape : uint8_t { SHAPE_POINT, SHAPE_LINE, SHAPE_RECTANGLE, SHAPE_CIRCLE, SHAPE_COUNT };
enum eParticleBlend : uint8_t { BLEND_ALPHA, BLEND_ADDITIVE, BLEND_COUNT };
enum eParticleTexture : uint8_t {
    TEXTURE_DISC,
    TEXTURE_SOFT_DISC,
    TEXTURE_RING,
    TEXTURE_SPARK,
    TEXTURE_SQUARE,
    TEXTURE_STAR,
    TEXTURE_COUNT
};

// Limits of the format (the reader refuses anything beyond them).
constexpr char kParticleMagic[4] = {'B', 'P', 'F', 'X'};
constexpr uint32_t kParticleFormatVersion = 1;
constexpr int kMaxFileBytes = 1 << 16;
constexpr int kMaxEmitters = 32;
constexpr int kMaxNameLength = 63;
constexpr int kMaxBursts = 16;
constexpr int kMaxColorKeys = 8;
constexpr int kMaxParticles = 16384; // per burst and per emitter (cap)
constexpr int kMinTextureSize = 4;
constexpr int kMaxTextureSize = 256;

struct sParticleBurst {
    float time;     // seconds after the start
    uint32_t count; // particles born at once
};

struct sColorKey {
    float time;    // 0 birth ... 1 death
    uint32_t argb;
};

// One emitter. Angles are degrees (0 points right, 90 down), times seconds, lengths pixels.
struct sEmitterDesc {
    std::string name;
    uint8_t shape = SHAPE_POINT;
    uint8_t blend = BLEND_ALPHA;
    uint8_t texture = TEXTURE_SOFT_DISC;
    uint16_t textureSize = 32;
    float shapeWidth = 0, shapeHeight = 0; // line: length; rectangle: both; circle: radius
    float rate = 0;                        // particles per second
    float duration = 0;                    // births stop after it; 0 never
    std::vector<sParticleBurst> bursts;
    float lifeMin = 1, lifeMax = 1;
    float speedMin = 0, speedMax = 0;
    float direction = 0, spread = 0; // spread: the whole cone around the direction
    float gravityX = 0, gravityY = 0;
    float drag = 0; // share of the speed lost per second
    float sizeStart = 16, sizeEnd = 16;
    float sizeVariance = 0; // each particle's size factor is 1 - variance ... 1
    float angleMin = 0, angleMax = 0;
    float spinMin = 0, spinMax = 0; // degrees per second
    std::vector<sColorKey> colors;  // at least one
    uint32_t cap = 256;             // most particles alive at once
};

struct sParticleFileData {
    uint32_t seed = 0;
    std::vector<sEmitterDesc> emitters;
};

// Whether the emitter keeps every limit; the first broken one in error (when not null).
bool particlesCheckEmitter(const sEmitterDesc& emitter, std::string* error);
// Whether the file keeps every limit: 1 to kMaxEmitters emitters, each valid, names unique.
bool particlesCheckFile(const sParticleFileData& file, std::string* error);

// Reads the whole file from size bytes: false (with the reason in error when not null) for a
// file that is short, long, of another magic or version, or breaks a limit.
bool particlesReadFile(const uint8_t* data, size_t size, sParticleFileData& file,
                       std::string* error);
// The binary form of a file that keeps the limits; false (bytes unchanged) otherwise.
bool particlesWriteFile(const sParticleFileData& file, std::vector<uint8_t>& bytes,
                        std::string* error);

} // namespace PyroParticles
