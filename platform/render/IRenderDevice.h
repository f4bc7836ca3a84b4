// The render device: one per process, used from the thread that made it.
//
// A thin device, no batching: every draw call draws at once with the states set before it
// (the engine's draw batch sits above). States are kept by the device and can be read back;
// callers set them only when they change. Positions go through world · view · projection
// (row vectors) and the viewport; pixel centres lie on integer window coordinates, so a vertex
// at (x - 0.5, y - 0.5) is the top-left corner of pixel (x, y). Rows run top to bottom in every
// target, and texture coordinate v = 0 is the top row of a texture or render target.
//
// Lost device: TestCooperativeLevel answers RD_ERR_DEVICELOST, then RD_ERR_DEVICENOTRESET;
// meanwhile draws and Clear do nothing (RD_OK) and Present answers RD_ERR_DEVICELOST. Reset
// succeeds only after the caller released every RD_POOL_DEFAULT object it holds (including
// references to the back buffer and the automatic depth surface); it restores default states
// and gives a new back buffer. Managed textures survive.
#pragma once
#include "platform/render/IRenderResource.h"

class IRenderDevice {
public:
    virtual uint32_t AddRef() = 0;
    virtual uint32_t Release() = 0;                   // 0 = device destroyed

    // ---- Device and frame ------------------------------------------------------------------
    virtual tRenderResult TestCooperativeLevel() = 0; // RD_OK, RD_ERR_DEVICELOST, RD_ERR_DEVICENOTRESET
    virtual tRenderResult Reset(sRenderPresentParams& params) = 0;
    virtual void          SimulateDeviceLost(uint32_t lostChecks) = 0;   // test hook: lost now;
                                                      // the next lostChecks TestCooperativeLevel calls answer lost
    virtual tRenderResult GetDeviceCaps(sRenderCaps& caps) = 0;
    virtual tRenderResult BeginScene() = 0;           // fails inside a scene
    virtual tRenderResult EndScene() = 0;             // fails outside a scene
    virtual tRenderResult Present() = 0;              // the whole back buffer to the device window
    // Clears the viewport (within the target) of the current render target and depth surface.
    // RD_CLEAR_ZBUFFER / RD_CLEAR_STENCIL need a depth surface that has them. Not limited by
    // the colour-write mask.
    virtual tRenderResult Clear(uint32_t flags, uint32_t argb, float z, uint32_t stencil) = 0;

    // ---- States ----------------------------------------------------------------------------
    virtual tRenderResult SetRenderState(eRenderState state, uint32_t value) = 0;
    virtual tRenderResult GetRenderState(eRenderState state, uint32_t& value) = 0;
    virtual tRenderResult SetTextureStageState(uint32_t stage, eTextureStageState type, uint32_t value) = 0;
    virtual tRenderResult GetTextureStageState(uint32_t stage, eTextureStageState type, uint32_t& value) = 0;
    virtual tRenderResult SetSamplerState(uint32_t sampler, eSamplerState type, uint32_t value) = 0;
    virtual tRenderResult GetSamplerState(uint32_t sampler, eSamplerState type, uint32_t& value) = 0;
    virtual tRenderResult SetTransform(eTransformType type, const sRenderMatrix& matrix) = 0;
    virtual tRenderResult GetTransform(eTransformType type, sRenderMatrix& matrix) = 0;
    virtual tRenderResult SetViewport(const sRenderViewport& viewport) = 0;
    virtual tRenderResult GetViewport(sRenderViewport& viewport) = 0;
    virtual tRenderResult SetTexture(uint32_t stage, IRenderTexture* texture) = 0;   // null = none

    // ---- Geometry --------------------------------------------------------------------------
    // Drawable vertex formats: RD_FVF_XYZ with any of DIFFUSE, SPECULAR and one or two 2D
    // texture-coordinate sets (0x1C2, 0x2C2); colours are 32-bit ARGB (bytes B, G, R, A).
    virtual tRenderResult SetFVF(uint32_t fvf) = 0;
    virtual tRenderResult GetFVF(uint32_t& fvf) = 0;
    virtual tRenderResult SetStreamSource(uint32_t stream, IRenderVertexBuffer* buffer, uint32_t offset, uint32_t stride) = 0;
    virtual tRenderResult SetIndices(IRenderIndexBuffer* buffer) = 0;
    // Line lists and strips draw their last pixel while RD_RS_LASTPIXEL is on (each segment's
    // end in a list, the final vertex in a strip).
    virtual tRenderResult DrawPrimitive(ePrimitiveType type, uint32_t startVertex, uint32_t primitiveCount) = 0;
    virtual tRenderResult DrawIndexedPrimitive(ePrimitiveType type, int32_t baseVertex, uint32_t minIndex,
                                               uint32_t vertexCount, uint32_t startIndex, uint32_t primitiveCount) = 0;

    // ---- Resources -------------------------------------------------------------------------
    // One level only. RD_POOL_MANAGED textures are lockable and survive a loss; render targets
    // (RD_USAGE_RENDERTARGET, RD_POOL_DEFAULT, A8R8G8B8 or X8R8G8B8) are not lockable.
    virtual tRenderResult CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage,
                                        uint32_t format, uint32_t pool, IRenderTexture** texture) = 0;
    virtual tRenderResult CreateVertexBuffer(uint32_t size, uint32_t usage, uint32_t fvf, uint32_t pool,
                                             IRenderVertexBuffer** buffer) = 0;
    virtual tRenderResult CreateIndexBuffer(uint32_t size, uint32_t usage, uint32_t format, uint32_t pool,
                                            IRenderIndexBuffer** buffer) = 0;
    virtual tRenderResult CreateDepthStencilSurface(uint32_t width, uint32_t height, uint32_t format,
                                                    uint32_t multiSample, uint32_t quality, bool discard,
                                                    IRenderSurface** surface) = 0;

    // ---- Targets ---------------------------------------------------------------------------
    virtual tRenderResult GetRenderTarget(uint32_t index, IRenderSurface** surface) = 0;     // index 0
    // Index 0 only, not null; the viewport becomes the whole new target.
    virtual tRenderResult SetRenderTarget(uint32_t index, IRenderSurface* surface) = 0;
    virtual tRenderResult GetDepthStencilSurface(IRenderSurface** surface) = 0;   // RD_ERR_NOTFOUND when none
    virtual tRenderResult SetDepthStencilSurface(IRenderSurface* surface) = 0;    // null = none
    // Reads a render target (the back buffer or a render-target texture's surface) as bytes
    // B, G, R, A per pixel, top row first, rows pitch bytes apart; waits for drawing to finish.
    // RD_ERR_NOTAVAILABLE on a backend that keeps no pixels.
    virtual tRenderResult ReadPixels(IRenderSurface* surface, void* pixels, uint32_t pitch) = 0;

protected:
    virtual ~IRenderDevice() = default;
};
