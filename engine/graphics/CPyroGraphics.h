// The graphics device handed to the particle library: particle textures become sprites in
// the particle pages, particle quads go through the draw batch (grDrawVertices2) with the
// device's draw state.
#pragma once

#include "engine/graphics/sRenderState.h"
#include "engine/graphics/sVertex.h"
#include "particles/particleApi.h"

#include <cstdint>

struct sSpriteFrame;

namespace PyroParticles {

class CPyroTexture;

// The batch's quads of count particles: library vertices 0, 1, 3, 2 of each (top-left,
// top-right, bottom-left, bottom-right), z 0, no specular, uv mapped into the piece's rectangle
// of a page of pageWidth x pageHeight, second texture pair 0.
void pyroBuildQuads(const sParticleVertex* source, int count, const sSpriteFrame& piece,
                    int pageWidth, int pageHeight, sVertexXYZDST2* out);

// Vertex storage inside the object: room for kParticlesPerDraw particles.
class CPyroVertexBuffer final : public PyroGraphics::IVertexBuffer {
public:
    int ReservedA() override { return 0; }
    int ReservedB() override { return 0; }
    int Lock() override { return 0; }
    int Unlock() override { return 0; }
    void* GetBuffer() override { return m_storage; }

private:
    alignas(4) uint8_t m_storage[kVertexBufferBytes] = {};
};

class CPyroGraphics final : public PyroGraphics::IDevice {
public:
    CPyroGraphics(); // draw state (4, 4, 1, 0x65), no texture

    int ReservedA(int, int) override { return 0; }
    // Blend byte ((source + 1) AND 15) XOR ((destination + 1) x 16): (4, 5) 0x65, (4, 1) 0x25.
    int SetBlendMode(int source, int destination) override;
    int CreateVertexBuffer(PyroGraphics::IVertexBuffer** out, int, int, int, int) override;
    // Refused (-1, no texture) for a null bitmap or pixels, a size below 1, or a side above a
    // particle page less its border (before graphics start every size is refused).
    int CreateTexture(PyroGraphics::ITexture** out, PyroGraphics::CBitmap* bitmap, int) override;
    int CreateBitmap(PyroGraphics::CBitmap** out, void* pixels, int width, int height,
                     int flags) override;
    int ReservedC(int) override { return 0; }
    int SetTexture(int, PyroGraphics::ITexture* texture) override; // the current texture
    // Quads of particles first ... first + count - 1 of the buffer (library vertices 0, 1, 3, 2
    // of each, uv mapped into the piece's page rectangle) with the current texture's page.
    // Draws only when 0 <= first, 0 < count, first + count <= kParticlesPerDraw and the current
    // texture has its piece in a page. Answers 0.
    int DrawVertices(PyroGraphics::IVertexBuffer* buffer, int first, int count, int) override;
    int ReservedD() override { return 0; }

    const sRenderState& GetDrawState() const { return m_state; }
    CPyroTexture* GetTexture() const { return m_texture; }
    void ForgetTexture(CPyroTexture* texture); // a texture going away

private:
    CPyroTexture* m_texture = nullptr;
    sRenderState m_state;
    sVertexArrayTemplate<sVertexXYZDST2> m_vertices;
};

} // namespace PyroParticles
