/*
 * Wraps a render device for tests that draw a few vertices and compare pixels. Open creates the
 * device and one dynamic vertex buffer, which Draw refills for each call and Quad uses through
 * Draw. Defaults brings the states to a known base and fits the projection to the current
 * viewport, so it comes after a change of target or viewport and before Blend or a test's own
 * states. Read copies a surface back as packed 32-bit pixels. Open must succeed before the drawing
 * and reading methods are used, and the destructor releases what it made.
 */
#include "renderTestDevice.h"
#include <cstring>

// Maps pixel units with y downwards to clip space, after moving everything by half a unit towards
// the top left. With w = 8, x = 0 becomes -0.5 * 0.25 - 1 = -1.125. Translation is in row 3, so
// the left factor of the product, the shift, is applied first.
sRenderMatrix rtPixelProjection(uint32_t w, uint32_t h)
{
    sRenderMatrix shift = rdMatrixIdentity();
    shift.m[3][0] = shift.m[3][1] = -0.5f;
    sRenderMatrix ortho{};
    ortho.m[0][0] = 2.0f / float(w);
    ortho.m[1][1] = -2.0f / float(h);
    ortho.m[2][2] = 1.0f;
    ortho.m[3][0] = -1.0f;
    ortho.m[3][1] = 1.0f;
    ortho.m[3][3] = 1.0f;
    return rdMatrixMultiply(shift, ortho);
}

// Returns false for a null system or when the device or buffer cannot be made. If only the buffer
// fails, the device is kept and the destructor releases it.
bool cTestDevice::Open(IRenderSystem* system, uint32_t w, uint32_t h)
{
    if (!system) return false;
    sRenderPresentParams p{};
    p.backBufferWidth = w;
    p.backBufferHeight = h;
    p.backBufferFormat = RD_FMT_X8R8G8B8;
    p.swapEffect = RD_SWAPEFFECT_FLIP;
    p.windowed = true;
    p.enableAutoDepthStencil = true;
    p.autoDepthStencilFormat = RD_FMT_D16;
    if (system->CreateDevice(RD_CREATE_FPU_PRESERVE | RD_CREATE_HARDWARE_VERTEXPROCESSING, p, &device) != RD_OK)
        return false;
    width = w;
    height = h;
    return device->CreateVertexBuffer(256 * sizeof(sTestVertex), RD_USAGE_DYNAMIC | RD_USAGE_WRITEONLY, kTestFvf,
                                      RD_POOL_DEFAULT, &vb) == RD_OK;
}

// Either pointer may be null after a failed Open. The buffer goes before the device that created
// it.
cTestDevice::~cTestDevice()
{
    if (vb) vb->Release();
    if (device) device->Release();
}

void cTestDevice::Defaults(uint32_t colorOp, uint32_t alphaOp)
{
    IRenderDevice* d = device;
    d->SetRenderState(RD_RS_LIGHTING, 0);
    d->SetRenderState(RD_RS_CULLMODE, RD_CULL_NONE);
    d->SetRenderState(RD_RS_ZENABLE, 0);
    d->SetRenderState(RD_RS_ALPHABLENDENABLE, 0);
    d->SetTextureStageState(0, RD_TSS_COLOROP, colorOp);
    d->SetTextureStageState(0, RD_TSS_COLORARG1, RD_TA_TEXTURE);
    d->SetTextureStageState(0, RD_TSS_COLORARG2, RD_TA_DIFFUSE);
    d->SetTextureStageState(0, RD_TSS_ALPHAOP, alphaOp);
    d->SetTextureStageState(0, RD_TSS_ALPHAARG1, RD_TA_TEXTURE);
    d->SetTextureStageState(0, RD_TSS_ALPHAARG2, RD_TA_DIFFUSE);
    d->SetTextureStageState(1, RD_TSS_COLOROP, RD_TOP_DISABLE);
    d->SetTextureStageState(1, RD_TSS_ALPHAOP, RD_TOP_DISABLE);
    for (uint32_t s = 0; s < 2; ++s) {
        d->SetSamplerState(s, RD_SAMP_ADDRESSU, RD_TADDRESS_CLAMP);
        d->SetSamplerState(s, RD_SAMP_ADDRESSV, RD_TADDRESS_CLAMP);
        d->SetSamplerState(s, RD_SAMP_MAGFILTER, RD_TEXF_POINT);
        d->SetSamplerState(s, RD_SAMP_MINFILTER, RD_TEXF_POINT);
    }
    // The viewport in force at this moment decides the scale; a later SetViewport does not update
    // the projection.
    sRenderViewport v;
    d->GetViewport(v);
    d->SetTransform(RD_TS_PROJECTION, rtPixelProjection(v.width, v.height));
}

// Takes both factors in one number, source in the low four bits and destination above: 0x65 sets 5
// and 6. Zero turns blending off.
void cTestDevice::Blend(uint32_t blend)
{
    device->SetRenderState(RD_RS_ALPHABLENDENABLE, blend != 0);
    device->SetRenderState(RD_RS_SRCBLEND, blend & 15);
    device->SetRenderState(RD_RS_DESTBLEND, blend >> 4);
}

// The vertices must fit the 256 that Open made room for. Format and stream are set on every call,
// so a test that bound its own buffer gets this one back here, and has to bind its own again
// afterwards.
tRenderResult cTestDevice::Draw(ePrimitiveType type, const std::vector<sTestVertex>& vertices, uint32_t primitives)
{
    void* data = nullptr;
    tRenderResult r = vb->Lock(0, uint32_t(vertices.size() * sizeof(sTestVertex)), &data, RD_LOCK_DISCARD);
    if (r != RD_OK) return r;
    std::memcpy(data, vertices.data(), vertices.size() * sizeof(sTestVertex));
    vb->Unlock();
    device->SetFVF(kTestFvf);
    device->SetStreamSource(0, vb, 0, sizeof(sTestVertex));
    return device->DrawPrimitive(type, 0, primitives);
}

tRenderResult cTestDevice::Quad(float x0, float y0, float x1, float y1, uint32_t diffuse, uint32_t specular)
{
    return Draw(RD_PT_TRIANGLESTRIP,
                {{x0, y0, 0, diffuse, specular, 0, 0, 0, 0}, {x1, y0, 0, diffuse, specular, 1, 0, 1, 0},
                 {x0, y1, 0, diffuse, specular, 0, 1, 0, 1}, {x1, y1, 0, diffuse, specular, 1, 1, 1, 1}},
                2);
}

// Copies row by row because the pitch may be larger than w * 4. Each texel is taken as four bytes,
// so the format must be a 32-bit one and pixels must hold w * h values. The caller releases the
// texture; null means it could not be created.
IRenderTexture* cTestDevice::Texture(uint32_t format, uint32_t w, uint32_t h, const std::vector<uint32_t>& pixels)
{
    IRenderTexture* t = nullptr;
    if (device->CreateTexture(w, h, 1, 0, format, RD_POOL_MANAGED, &t) != RD_OK) return nullptr;
    sRenderLockedRect lr;
    if (t->LockRect(0, lr, nullptr, 0) != RD_OK) return t;
    for (uint32_t y = 0; y < h; ++y)
        std::memcpy(static_cast<uint8_t*>(lr.bits) + size_t(y) * lr.pitch, &pixels[size_t(y) * w], w * 4);
    t->UnlockRect(0);
    return t;
}

// For null this is the width given to Open, whichever target is set at the time.
uint32_t cTestDevice::Width(IRenderSurface* surface)
{
    sRenderSurfaceDesc d{};
    if (surface) surface->GetDesc(d);
    return surface ? d.width : width;
}

std::vector<uint32_t> cTestDevice::Read(IRenderSurface* surface)
{
    IRenderSurface* s = surface;
    if (!s) device->GetRenderTarget(0, &s);
    sRenderSurfaceDesc d{};
    s->GetDesc(d);
    std::vector<uint32_t> pixels(size_t(d.width) * d.height, 0);
    device->ReadPixels(s, pixels.data(), d.width * 4);
    // GetRenderTarget handed out a reference that has to be given back; a surface passed in still
    // belongs to the caller.
    if (!surface) s->Release();
    return pixels;
}
