// Particle files into bytes (little-endian, in the reader's order).
#include "particles/particleFormat.h"

#include <cstring>

namespace PyroParticles {

namespace {

// Turns a particle description into bytes. particlesWriteFile validates it first, then sends the
// header and each emitter through this appender into a vector of its own, which the caller
// receives only once complete. Numbers are split by shifts, so the result does not depend on the
// machine's byte order. The appender holds a reference, so the vector must outlive it.
class cParticleByteWriter {
public:
    explicit cParticleByteWriter(std::vector<uint8_t>& out) : m_out(out) {}

    void U8(uint8_t v) { m_out.push_back(v); }
    void U16(uint16_t v)
    {
        U8(static_cast<uint8_t>(v));
        U8(static_cast<uint8_t>(v >> 8));
    }
    void U32(uint32_t v)
    {
        // Low byte first: 0x01020304 becomes 04 03 02 01.
        for (int shift = 0; shift < 32; shift += 8)
            U8(static_cast<uint8_t>(v >> shift));
    }
    void F32(float v)
    {
        uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        U32(bits);
    }
    void Bytes(const void* data, size_t count)
    {
        const auto* b = static_cast<const uint8_t*>(data);
        m_out.insert(m_out.end(), b, b + count);
    }

private:
    std::vector<uint8_t>& m_out;
};

// Any change of order or width here needs the same change in readEmitter. The emitter must have
// passed the check, because the name length and both counts are cut to one byte. With 63 name
// bytes, 16 bursts and 8 colour keys it takes 347 bytes.
void writeEmitter(cParticleByteWriter& out, const sEmitterDesc& e)
{
    out.U8(static_cast<uint8_t>(e.name.size()));
    out.Bytes(e.name.data(), e.name.size());
    out.U8(e.shape);
    out.U8(e.blend);
    out.U8(e.texture);
    out.U16(e.textureSize);
    for (float v : {e.shapeWidth, e.shapeHeight, e.rate, e.duration})
        out.F32(v);
    out.U8(static_cast<uint8_t>(e.bursts.size()));
    for (const sParticleBurst& b : e.bursts) {
        out.F32(b.time);
        out.U32(b.count);
    }
    for (float v : {e.lifeMin, e.lifeMax, e.speedMin, e.speedMax, e.direction, e.spread,
                    e.gravityX, e.gravityY, e.drag, e.sizeStart, e.sizeEnd, e.sizeVariance,
                    e.angleMin, e.angleMax, e.spinMin, e.spinMax})
        out.F32(v);
    out.U8(static_cast<uint8_t>(e.colors.size()));
    for (const sColorKey& k : e.colors) {
        out.F32(k.time);
        out.U32(k.argb);
    }
    out.U32(e.cap);
}

} // namespace

bool particlesWriteFile(const sParticleFileData& file, std::vector<uint8_t>& bytes,
                        std::string* error)
{
    if (!particlesCheckFile(file, error))
        return false;
    std::vector<uint8_t> made;
    cParticleByteWriter out(made);
    out.Bytes(kParticleMagic, 4);
    out.U32(kParticleFormatVersion);
    out.U32(file.seed);
    out.U32(static_cast<uint32_t>(file.emitters.size()));
    for (const sEmitterDesc& e : file.emitters)
        writeEmitter(out, e);
    // The same size limit as in particlesReadFile, so the writer makes nothing the reader would
    // refuse as too long.
    if (made.size() > size_t(kMaxFileBytes)) {
        if (error)
            *error = "file longer than 65536 bytes";
        return false;
    }
    // Earlier content of bytes is replaced, not extended.
    bytes = std::move(made);
    return true;
}

} // namespace PyroParticles
