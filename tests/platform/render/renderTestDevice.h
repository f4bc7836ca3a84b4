// Test fixture helpers for the render device: a gl device on a small back buffer, the
// 36-byte engine vertex, the engine's pixel-exact projection and a few draw helpers.
#pragma once
#include "platform/render/IRenderSystem.h"
#include <cstdint>
#include <vector>

struct sTestVertex {                    // x, y, z, diffuse, specular, u0, v0, u1, v1 (format 0x2C2)
    float    x, y, z;
    uint32_t diffuse, specular;
    float    u0, v0, u1, v1;
};
static_assert(sizeof(sTestVertex) == 36, "the engine's vertex is 36 bytes");
constexpr uint32_t kTestFvf = RD_FVF_XYZ | RD_FVF_DIFFUSE | RD_FVF_SPECULAR | RD_FVF_TEX2;   // 0x2C2

// The engine's projection for a w x h target: orthographic over game units, shifted by half a
// unit so that a quad from (0, 0) to (w, h) covers exactly the target's pixels.
sRenderMatrix rtPixelProjection(uint32_t w, uint32_t h);

// Pixel as 0xAARRGGBB.
inline uint32_t rtArgb(uint32_t a, uint32_t r, uint32_t g, uint32_t b) { return a << 24 | r << 16 | g << 8 | b; }

class cTestDevice {
public:
    // A device over a hidden window; size is the back buffer's.
    bool Open(IRenderSystem* system, uint32_t width, uint32_t height);
    ~cTestDevice();

    // Scene defaults for the tests: no lighting, culling or depth; stage 0 as given, stage 1
    // off; point sampling, clamped; projection for the current target.
    void Defaults(uint32_t colorOp, uint32_t alphaOp);
    void Blend(uint32_t blendByte);     // 0 = off; low nibble source, high nibble destination factor
    // A quad from (x0, y0) to (x1, y1) in target pixels, texture coordinates 0..1, as a strip.
    tRenderResult Quad(float x0, float y0, float x1, float y1, uint32_t diffuse, uint32_t specular = 0);
    tRenderResult Draw(ePrimitiveType type, const std::vector<sTestVertex>& vertices, uint32_t primitives);
    // A lockable texture with the given 32-bit pixels (rows top first).
    IRenderTexture* Texture(uint32_t format, uint32_t w, uint32_t h, const std::vector<uint32_t>& pixels);
    std::vector<uint32_t> Read(IRenderSurface* surface = nullptr);   // null = current target
    uint32_t Width(IRenderSurface* surface = nullptr);

    IRenderDevice*       device = nullptr;
    IRenderVertexBuffer* vb = nullptr;
    uint32_t             width = 0, height = 0;
};
