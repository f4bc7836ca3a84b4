// Emitter instances: their particles as quads through the program's device.
#include "particles/cEmitterInstance.h"

#include "particles/cParticleFile.h"

#include <algorithm>
#include <cmath>

namespace PyroParticles {

// Draws the live particles of an instance: Render sets texture and blend mode and fills the
// library's shared vertex buffer run by run, WriteQuad makes four corners from one particle, and
// ColorAt gives the colour for the share of life already lived. ColorAt needs at least one key,
// with times in rising order. It finds the two keys around t and blends the four 8-bit channels
// separately; halfway from 0 to 255 gives 128.
uint32_t cEmitterInstance::ColorAt(float t) const
{
    const std::vector<sColorKey>& keys = m_desc->colors;
    if (t <= keys.front().time)
        return keys.front().argb;
    if (t >= keys.back().time)
        return keys.back().argb;
    size_t i = 0;
    // Stops at the last pair at the latest, so keys[i + 1] exists. With keys at 0, 0.5 and 1, t =
    // 0.7 ends at i = 1.
    while (i + 2 < keys.size() && keys[i + 1].time <= t)
        ++i;
    const sColorKey& a = keys[i];
    const sColorKey& b = keys[i + 1];
    const float span = b.time - a.time;
    // Two keys at the same time would divide by zero; the later colour is taken instead.
    const float f = span > 0 ? (t - a.time) / span : 1.0f;
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const float from = float((a.argb >> shift) & 0xFF), to = float((b.argb >> shift) & 0xFF);
        out |= uint32_t(std::lround(from + (to - from) * f)) << shift;
    }
    return out;
}

void cEmitterInstance::WriteQuad(const sParticle& p, sParticleVertex* v) const
{
    const sEmitterDesc& e = *m_desc;
    const float t = std::min(1.0f, std::max(0.0f, p.age / p.life));
    // Corners are measured from the centre, hence the half: sizes 10 to 20 at t = 0.5 with scale 1
    // give 7.5.
    const float half = 0.5f * (e.sizeStart + (e.sizeEnd - e.sizeStart) * t) * p.scale;
    float c = 1.0f, s = 0.0f;
    if (p.angle != 0.0f) {
        c = std::cos(p.angle * 0.017453292f);
        s = std::sin(p.angle * 0.017453292f);
    }
    const float cx = p.x + m_placeX, cy = p.y + m_placeY;
    const uint32_t color = ColorAt(t);
    // Corners around the quad: top-left, top-right, bottom-right, bottom-left.
    static constexpr float kCorner[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (int i = 0; i < 4; ++i) {
        const float dx = kCorner[i][0] * half, dy = kCorner[i][1] * half;
        v[i].x = cx + dx * c - dy * s;
        v[i].y = cy + dx * s + dy * c;
        v[i].unused = 0;
        v[i].color = color;
        v[i].u = kCorner[i][0] > 0 ? 1.0f : 0.0f;
        v[i].v = kCorner[i][1] > 0 ? 1.0f : 0.0f;
    }
}

void cEmitterInstance::Render()
{
    if (m_particles.empty())
        return;
    PyroGraphics::IDevice* device = m_file->Device();
    PyroGraphics::ITexture* texture = m_file->TextureOf(m_emitter);
    PyroGraphics::IVertexBuffer* buffer = m_file->VertexBuffer();
    // The texture is null after the file's Unload, so the instance then draws nothing.
    if (!device || !texture || !buffer)
        return;
    device->SetTexture(0, texture);
    device->SetBlendMode(PYRO_BLEND_SRCALPHA, m_desc->blend == BLEND_ADDITIVE
                                                  ? PYRO_BLEND_ONE
                                                  : PYRO_BLEND_INVSRCALPHA);
    const int total = LiveCount();
    // Each run starts again at the front of the buffer, so it must be drawn before the next one
    // overwrites it.
    for (int first = 0; first < total; first += kParticlesPerDraw) {
        const int count = std::min(kParticlesPerDraw, total - first);
        if (buffer->Lock() != 0)
            return;
        auto* vertices = static_cast<sParticleVertex*>(buffer->GetBuffer());
        if (!vertices) {
            // The lock succeeded, so it has to be released before leaving.
            buffer->Unlock();
            return;
        }
        for (int i = 0; i < count; ++i)
            WriteQuad(m_particles[size_t(first + i)], vertices + 4 * i);
        buffer->Unlock();
        device->DrawVertices(buffer, 0, count, 0);
    }
}

} // namespace PyroParticles
