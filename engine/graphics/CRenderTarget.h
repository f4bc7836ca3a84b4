// Render targets: a colour texture with its surface and a depth surface, made again after a
// device reset through the managed-resource registry. CBackBuffer wraps the device's own.
#pragma once

#include "engine/graphics/gManagedResource.h"

struct CBitmapTexture;
struct CSurfaceTexture;

class CRenderTarget : public gManagedResource {
public:
    CRenderTarget(int width, int height);
    ~CRenderTarget() override = default; // frees the object; nothing of the device

    void Destroy() override; // unloads and deletes the object
    // An A8R8G8B8 render-target texture (its surface as colour surface) and a D16 depth surface,
    // each wrapped with one reference; false (nothing kept) when one of them cannot be made.
    bool CreateDeviceObjects() override;
    void ReleaseDeviceObjects() override; // drops the three wrappers
    virtual CBitmapTexture*
    GetTexture(); // restores, then the colour texture (null when not loaded)

    // Flushes the batch, restores, sets the colour surface as target 0 and the depth surface.
    void MakeCurrent();
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    CSurfaceTexture* GetColorSurface() const { return m_colorSurface; }
    CSurfaceTexture* GetDepthSurface() const { return m_depthSurface; }

protected:
    int m_width;
    int m_height;
    CBitmapTexture* m_colorTexture = nullptr;
    CSurfaceTexture* m_colorSurface = nullptr;
    CSurfaceTexture* m_depthSurface = nullptr;
};

// The back buffer as a target: the device's render target 0 and depth surface.
class CBackBuffer : public CRenderTarget {
public:
    CBackBuffer(int width, int height) : CRenderTarget(width, height) {}
    ~CBackBuffer() override; // unloads, then frees

    void Destroy() override;             // releases the device objects only
    bool CreateDeviceObjects() override; // the back-buffer size; the device's current surfaces
    void ReleaseDeviceObjects() override;
    CBitmapTexture* GetTexture() override { return nullptr; }
};

// ---- Render-target functions -------------------------------------------------------------------
// A new loaded target, registered (count 1).
CRenderTarget* grCreateRenderTarget(int width, int height);
void grReleaseRenderTarget(CRenderTarget* target); // one reference less (registry)
CBitmapTexture* grGetRenderTargetTexture(CRenderTarget* target);
// Makes the target (null = back buffer) current, resets the clip to the whole target, creates
// the batch's missing buffers; the previous target.
CRenderTarget* grSetRenderTarget(CRenderTarget* target);
CRenderTarget* grGetRenderTarget();
CBackBuffer* grGetBackBuffer(); // null before grInit
void grDeleteBackBuffer();
