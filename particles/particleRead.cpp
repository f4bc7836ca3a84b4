// Particle files from bytes: every read checked against the size, then every limit.
#include "particles/particleFormat.h"

#include <cstring>

namespace PyroParticles {

namespace {

// A cursor over the file's bytes; once a read runs past the end every later read fails too.
class cParticleByteReader {
public:
    cParticleByteReader(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}

    bool Ok() const { return m_ok; }
    // A failed read leaves m_at where it was, possibly at the end, so the position alone would not
    // prove success.
    bool AtEnd() const { return m_ok && m_at == m_size; }

    uint8_t U8()
    {
        // Starts at 0 because a failed Take leaves it alone: past the end the number readers
        // return 0, not garbage.
        uint8_t b = 0;
        Take(&b, 1);
        return b;
    }
    uint16_t U16()
    {
        uint8_t b[2] = {0, 0};
        Take(b, 2);
        return static_cast<uint16_t>(b[0] | b[1] << 8);
    }
    uint32_t U32()
    {
        uint8_t b[4] = {0, 0, 0, 0};
        Take(b, 4);
        // Each byte is widened before its shift; as an int, a top byte of 0x80 or more shifted by
        // 24 would reach the sign bit.
        return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
    }
    float F32()
    {
        const uint32_t bits = U32();
        float value;
        // Copies the bit pattern, so NaN and infinity get through here and are refused later by
        // particlesCheckFile.
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    bool Bytes(void* to, size_t count) { return Take(to, count); }

private:
    bool Take(void* to, size_t count)
    {
        // m_at never exceeds m_size, so the subtraction cannot wrap, whereas m_at + count could.
        // With 2 bytes left, a read of 4 fails and consumes nothing; m_ok then stops a later
        // 1-byte read from succeeding out of step.
        if (!m_ok || count > m_size - m_at) {
            m_ok = false;
            return false;
        }
        std::memcpy(to, m_data + m_at, count);
        m_at += count;
        return true;
    }

    const uint8_t* m_data;
    size_t m_size;
    size_t m_at = 0;
    bool m_ok = true;
};

bool refuseRead(std::string* error, const std::string& text)
{
    if (error)
        *error = text;
    return false;
}

// Fields have no tags, so this order and these widths must stay those of writeEmitter. Only
// lengths and counts are tested here, before they size anything; the values wait for
// particlesCheckFile.
bool readEmitter(cParticleByteReader& in, sEmitterDesc& e, std::string* error)
{
    const uint8_t nameLength = in.U8();
    if (nameLength < 1 || nameLength > kMaxNameLength)
        return refuseRead(error, "emitter name length outside 1 ... 63");
    char name[kMaxNameLength];
    if (!in.Bytes(name, nameLength))
        return refuseRead(error, "file ends inside an emitter name");
    // The buffer has no terminator, so the length must be passed. A zero byte inside the name is
    // kept and later refused as a control character.
    e.name.assign(name, nameLength);
    e.shape = in.U8();
    e.blend = in.U8();
    e.texture = in.U8();
    e.textureSize = in.U16();
    e.shapeWidth = in.F32();
    e.shapeHeight = in.F32();
    e.rate = in.F32();
    e.duration = in.F32();
    const uint8_t bursts = in.U8();
    if (bursts > kMaxBursts)
        return refuseRead(error, "more than 16 bursts");
    e.bursts.resize(bursts);
    for (sParticleBurst& b : e.bursts) {
        b.time = in.F32();
        b.count = in.U32();
    }
    e.lifeMin = in.F32();
    e.lifeMax = in.F32();
    e.speedMin = in.F32();
    e.speedMax = in.F32();
    e.direction = in.F32();
    e.spread = in.F32();
    e.gravityX = in.F32();
    e.gravityY = in.F32();
    e.drag = in.F32();
    e.sizeStart = in.F32();
    e.sizeEnd = in.F32();
    e.sizeVariance = in.F32();
    e.angleMin = in.F32();
    e.angleMax = in.F32();
    e.spinMin = in.F32();
    e.spinMax = in.F32();
    // In a file cut off before this byte the count reads as 0, so it is refused here rather than
    // by the Ok test below.
    const uint8_t colors = in.U8();
    if (colors < 1 || colors > kMaxColorKeys)
        return refuseRead(error, "colour key count outside 1 ... 8");
    e.colors.resize(colors);
    for (sColorKey& k : e.colors) {
        k.time = in.F32();
        k.argb = in.U32();
    }
    e.cap = in.U32();
    // One test covers all the number reads above, since a failure sticks.
    if (!in.Ok())
        return refuseRead(error, "file ends inside an emitter");
    return true;
}

} // namespace

bool particlesReadFile(const uint8_t* data, size_t size, sParticleFileData& file,
                       std::string* error)
{
    // 16 bytes are the header: magic, version, seed and emitter count, 4 each. This minimum also
    // guarantees that magic is filled before it is compared.
    if (!data || size < 16 || size > size_t(kMaxFileBytes))
        return refuseRead(error, "file size outside 16 ... 65536 bytes");
    cParticleByteReader in(data, size);
    char magic[4];
    in.Bytes(magic, 4);
    if (std::memcmp(magic, kParticleMagic, 4) != 0)
        return refuseRead(error, "not a particle file (magic)");
    if (in.U32() != kParticleFormatVersion)
        return refuseRead(error, "unknown particle file version");
    // Parsing goes into a local, so a refused file leaves the caller's data as it was.
    sParticleFileData read;
    read.seed = in.U32();
    const uint32_t count = in.U32();
    if (count < 1 || count > uint32_t(kMaxEmitters))
        return refuseRead(error, "emitter count outside 1 ... 32");
    // The bound just tested limits this to 32 emitters, whatever the file claims.
    read.emitters.resize(count);
    for (sEmitterDesc& e : read.emitters)
        if (!readEmitter(in, e, error))
            return false;
    if (!in.AtEnd())
        return refuseRead(error, "bytes after the last emitter");
    if (!particlesCheckFile(read, error))
        return false;
    file = std::move(read);
    return true;
}

} // namespace PyroParticles
