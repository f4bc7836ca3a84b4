// The limits of a particle file, shared by the reader and the writer.
#include "particles/particleFormat.h"

#include <cmath>

namespace PyroParticles {

namespace {

// Decides whether a particle description may be accepted: the reader calls particlesCheckFile on
// what it has parsed, the writer before it makes a byte. That function runs particlesCheckEmitter
// on each emitter and compares its name with the earlier ones. Testing stops at the first broken
// limit; failCheck stores its text when error is given, and its false travels straight up. The
// description is only read, never clamped or corrected.
bool failCheck(std::string* error, const std::string& text)
{
    if (error)
        *error = text;
    return false;
}

// Both ends are allowed; NaN and infinities are refused.
bool inRange(float value, float low, float high)
{
    return std::isfinite(value) && value >= low && value <= high;
}

// Equal ends pass, so 5 ... 5 is a valid fixed value, while 6 ... 5 fails although both numbers
// lie within the limits.
bool rangePair(float low, float high, float lowest, float highest)
{
    return inRange(low, lowest, highest) && inRange(high, lowest, highest) && low <= high;
}

} // namespace

bool particlesCheckEmitter(const sEmitterDesc& e, std::string* error)
{
    const std::string where = "emitter '" + e.name + "': ";
    if (e.name.empty() || e.name.size() > size_t(kMaxNameLength))
        return failCheck(error, where + "name of 1 to 63 bytes expected");
    // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative, hence
    // below 0x20, and be refused.
    for (char c : e.name)
        if (static_cast<unsigned char>(c) < 0x20)
            return failCheck(error, where + "control character in the name");
    if (e.shape >= SHAPE_COUNT || e.blend >= BLEND_COUNT || e.texture >= TEXTURE_COUNT)
        return failCheck(error, where + "unknown shape, blend or texture");
    if (e.textureSize < kMinTextureSize || e.textureSize > kMaxTextureSize)
        return failCheck(error, where + "texture size outside 4 ... 256");
    if (!inRange(e.shapeWidth, 0, 4096) || !inRange(e.shapeHeight, 0, 4096))
        return failCheck(error, where + "shape size outside 0 ... 4096");
    if (!inRange(e.rate, 0, 100000) || !inRange(e.duration, 0, 3600))
        return failCheck(error, where + "rate or duration out of range");
    if (e.bursts.size() > size_t(kMaxBursts))
        return failCheck(error, where + "more than 16 bursts");
    for (const sParticleBurst& b : e.bursts) {
        // With duration 0 births never stop, so bursts are then held to the longest duration
        // allowed. With duration 2 a burst at 2.0 passes and one at 2.5 fails; the bursts may come
        // in any order.
        const float last = e.duration > 0 ? e.duration : 3600.0f;
        if (!inRange(b.time, 0, last) || b.count < 1 || b.count > uint32_t(kMaxParticles))
            return failCheck(error, where + "burst time or count out of range");
    }
    // rangePair lets 0 through, so the extra test keeps lives strictly above 0.
    if (!rangePair(e.lifeMin, e.lifeMax, 0, 600) || e.lifeMin <= 0)
        return failCheck(error, where + "life outside 0 ... 600 s");
    if (!rangePair(e.speedMin, e.speedMax, 0, 100000))
        return failCheck(error, where + "speed out of range");
    if (!inRange(e.direction, -3600, 3600) || !inRange(e.spread, 0, 360))
        return failCheck(error, where + "direction or spread out of range");
    if (!inRange(e.gravityX, -100000, 100000) || !inRange(e.gravityY, -100000, 100000) ||
        !inRange(e.drag, 0, 1000))
        return failCheck(error, where + "gravity or drag out of range");
    if (!inRange(e.sizeStart, 0, 2048) || !inRange(e.sizeEnd, 0, 2048) ||
        !inRange(e.sizeVariance, 0, 1))
        return failCheck(error, where + "size out of range");
    if (!rangePair(e.angleMin, e.angleMax, -3600, 3600) ||
        !rangePair(e.spinMin, e.spinMax, -36000, 36000))
        return failCheck(error, where + "angle or spin out of range");
    if (e.colors.empty() || e.colors.size() > size_t(kMaxColorKeys))
        return failCheck(error, where + "1 to 8 colour keys expected");
    // Equal neighbours pass: 0, 0.5, 0.5, 1 is valid, 0.5, 0.4 is not.
    for (size_t i = 0; i < e.colors.size(); ++i)
        if (!inRange(e.colors[i].time, 0, 1) || (i > 0 && e.colors[i].time < e.colors[i - 1].time))
            return failCheck(error, where + "colour key times must rise within 0 ... 1");
    if (e.cap < 1 || e.cap > uint32_t(kMaxParticles))
        return failCheck(error, where + "cap outside 1 ... 16384");
    return true;
}

bool particlesCheckFile(const sParticleFileData& file, std::string* error)
{
    if (file.emitters.empty() || file.emitters.size() > size_t(kMaxEmitters))
        return failCheck(error, "1 to 32 emitters expected");
    for (size_t i = 0; i < file.emitters.size(); ++i) {
        if (!particlesCheckEmitter(file.emitters[i], error))
            return false;
        // Looking only at the earlier emitters covers each pair once, at most 496 comparisons for
        // 32 emitters.
        for (size_t j = 0; j < i; ++j)
            if (file.emitters[j].name == file.emitters[i].name)
                return failCheck(error, "emitter name '" + file.emitters[i].name + "' twice");
    }
    return true;
}

} // namespace PyroParticles
