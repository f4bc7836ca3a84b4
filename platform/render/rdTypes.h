// Plain records passed across the render device interface.
#pragma once
#include "platform/render/rdConstants.h"

// 4 x 4 float matrix, m[row][column]; vectors are rows multiplied from the left (v' = v · M),
// so a translation sits in m[3][0..2].
struct sRenderMatrix {
    float m[4][4];
};
sRenderMatrix rdMatrixIdentity();
sRenderMatrix rdMatrixMultiply(const sRenderMatrix& a, const sRenderMatrix& b);   // a, then b

// Integer rectangle, right and bottom exclusive.
struct sRenderRect {
    int32_t left, top, right, bottom;
};

// Viewport in pixels of the current render target. It may reach past the target: drawing and
// Clear are clipped to the part inside it.
struct sRenderViewport {
    int32_t  x, y;
    uint32_t width, height;
    float    minZ, maxZ;
};

struct sRenderCaps {
    uint32_t maxTextureWidth, maxTextureHeight;
    uint32_t textureCaps;               // RD_PTEXTURECAPS_*
    uint32_t textureOpCaps;             // bit (op - 1) per supported eTextureOp
    uint32_t srcBlendCaps, destBlendCaps;   // bit (factor - 1) per supported eBlend
    uint32_t primitiveMiscCaps;         // RD_PMISCCAPS_*
    uint32_t maxTextureBlendStages, maxSimultaneousTextures;
    uint32_t maxPrimitiveCount, maxVertexIndex;
};

struct sRenderDisplayMode {
    uint32_t width, height, refreshRate;
    uint32_t format;                    // eRenderFormat
};

// Presentation parameters of CreateDevice and Reset. A back-buffer width or height of 0 takes
// the window's size (written back). window: null = the game window of platform/os (or, with
// none, a hidden window the backend makes); otherwise a backend-specific window handle.
struct sRenderPresentParams {
    uint32_t backBufferWidth, backBufferHeight;
    uint32_t backBufferFormat;          // RD_FMT_X8R8G8B8, RD_FMT_A8R8G8B8 or RD_FMT_UNKNOWN
    uint32_t backBufferCount;
    uint32_t multiSampleType, multiSampleQuality;   // only 0 is supported
    uint32_t swapEffect;                // eSwapEffect
    void*    window;
    bool     windowed;
    bool     enableAutoDepthStencil;
    uint32_t autoDepthStencilFormat;    // RD_FMT_D16
    uint32_t flags;
    uint32_t fullScreenRefreshRate;
    uint32_t presentationInterval;      // RD_PRESENT_INTERVAL_*
};

struct sRenderSurfaceDesc {
    uint32_t format;                    // eRenderFormat
    uint32_t type;                      // eResourceType
    uint32_t usage;                     // eRenderUsage bits
    uint32_t pool;                      // eRenderPool
    uint32_t width, height;
};

struct sRenderBufferDesc {
    uint32_t format;                    // RD_FMT_INDEX16 for index buffers, else RD_FMT_UNKNOWN
    uint32_t usage, pool, size, fvf;
};

// Result of LockRect: the first pixel of the locked rectangle and the bytes between rows.
struct sRenderLockedRect {
    int32_t pitch;
    void*   bits;
};
