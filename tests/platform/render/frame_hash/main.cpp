// Draws a fixed scene of blended, filtered, rotated quads and lines on the gl device and prints
// a hash of the frame's bytes. The thread-count test runs it under several llvmpipe thread counts.
#include "platform/render/gl/rdGL.h"
#include "renderTestDevice.h"
#include <cmath>
#include <cstdio>

// Every input is computed from loop counters and constants, so two runs differ only where the
// rendering does. Control runs straight down: open a 64 x 64 device, draw twelve textured quads,
// then sixteen untextured lines, read the pixels back and fold them into 64 bits. Standard output
// carries only the hash; failing to open the device or begin the scene is reported on standard
// error with exit code 1.
int main()
{
    IRenderSystem* system = rdCreateGLSystem();
    cTestDevice t;
    if (!t.Open(system, 64, 64) || t.device->BeginScene() != RD_OK) {
        std::fprintf(stderr, "no device\n");
        if (system) system->Release();
        return 1;
    }
    std::vector<uint32_t> texels;
    for (uint32_t i = 0; i < 16; ++i) texels.push_back(rtArgb(40 + i * 13, i * 16, 255 - i * 9, (i * 77) & 255));
    IRenderTexture* tex = t.Texture(RD_FMT_A8R8G8B8, 4, 4, texels);
    t.device->Clear(RD_CLEAR_TARGET | RD_CLEAR_ZBUFFER, rtArgb(255, 20, 40, 60), 1.0f, 0);
    t.Defaults(RD_TOP_MODULATE, RD_TOP_MODULATE);
    t.device->SetSamplerState(0, RD_SAMP_MAGFILTER, RD_TEXF_LINEAR);
    t.device->SetSamplerState(0, RD_SAMP_MINFILTER, RD_TEXF_LINEAR);
    t.device->SetTexture(0, tex);
    // Cycled by i % 3: normal transparency, additive, and doubled multiply. Later quads mix with
    // what earlier ones left, so draw order affects the hash.
    const uint32_t blends[3] = {0x65, 0x25, 0x39};
    for (int i = 0; i < 12; ++i) {
        const float a = 0.37f * float(i);
        sRenderMatrix world = rdMatrixIdentity();
        world.m[0][0] = std::cos(a), world.m[0][1] = std::sin(a);
        world.m[1][0] = -std::sin(a), world.m[1][1] = std::cos(a);
        world.m[3][0] = 32.0f + 3.1f * float(i % 5), world.m[3][1] = 30.0f + 2.3f * float(i % 4);
        t.device->SetTransform(RD_TS_WORLD, world);
        t.Blend(blends[i % 3]);
        t.Quad(-20.3f, -11.7f, 17.9f, 13.2f, rtArgb(90 + i * 13, 255, 200 - i * 10, 120 + i * 9));
    }
    t.device->SetTransform(RD_TS_WORLD, rdMatrixIdentity());
    t.device->SetTexture(0, nullptr);
    t.Defaults(RD_TOP_SELECTARG2, RD_TOP_SELECTARG2);
    t.Blend(0x65);
    std::vector<sTestVertex> lines;
    for (int i = 0; i < 16; ++i) {
        lines.push_back({float(i * 4), 1.0f, 0, rtArgb(200, 255, 255, 0), 0, 0, 0, 0, 0});
        lines.push_back({63.0f - float(i * 3), 62.0f, 0, rtArgb(100, 0, 255, 255), 0, 0, 0, 0, 0});
    }
    t.Draw(RD_PT_LINELIST, lines, 16);
    const std::vector<uint32_t> px = t.Read();
    uint64_t hash = 1469598103934665603ull;
    // Bytes are taken lowest first by shifting, so the result does not depend on the machine's
    // byte order; the unsigned product wraps modulo 2^64.
    for (uint32_t p : px)
        for (int b = 0; b < 4; ++b) hash = (hash ^ ((p >> (8 * b)) & 255)) * 1099511628211ull;
    std::printf("%016llx\n", (unsigned long long)hash);
    tex->Release();
    system->Release();
    return 0;
}
