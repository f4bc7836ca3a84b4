// Render targets and the back buffer as a target.
#include "engine/graphics/CRenderTarget.h"

#include "engine/graphics/CBitmapTexture.h"
#include "engine/graphics/CRenderBatch.h"
#include "engine/graphics/grDraw.h"
#include "engine/graphics/grGlobals.h"
#include "engine/graphics/gTextureLib.h"

namespace {

// Takes the member itself by reference, so it is null afterwards and a second release cannot drop
// the same reference twice.
template <class T> void Drop(T*& wrapper)
{
    texDropRef(wrapper);
    wrapper = nullptr;
}

} // namespace

CRenderTarget::CRenderTarget(int width, int height) : m_width(width), m_height(height) {}

// The object deletes itself, so it must come from new, as in grCreateRenderTarget, and must not be
// touched after this call.
void CRenderTarget::Destroy()
{
    if (gGr.currentTarget == this)
        grSetRenderTarget(nullptr); // drawing goes back to the back buffer, not to a freed target
    Unload();
    delete this;
}

bool CRenderTarget::CreateDeviceObjects()
{
    IRenderDevice* device = gGr.device;
    if (!device || m_width < 1 || m_height < 1)
        return false;
    IRenderTexture* texture = nullptr;
    IRenderSurface* color = nullptr;
    IRenderSurface* depth = nullptr;
    // The surface is asked for only when the texture was made; if either step fails, color is null
    // and the check below gives up the whole target.
    if (!rdFailed(device->CreateTexture(uint32_t(m_width), uint32_t(m_height), 1,
                                        RD_USAGE_RENDERTARGET, RD_FMT_A8R8G8B8, RD_POOL_DEFAULT,
                                        &texture)) &&
        texture && rdFailed(texture->GetSurfaceLevel(0, &color)))
        color = nullptr;
    if (rdFailed(device->CreateDepthStencilSurface(uint32_t(m_width), uint32_t(m_height),
                                                   RD_FMT_D16, 0, 0, true, &depth)))
        depth = nullptr;
    // All or nothing: no wrapper owns the device objects yet, so whichever of them were made are
    // released by hand here and the members stay as they were.
    if (!color || !depth) {
        for (IRenderResource* r :
             {static_cast<IRenderResource*>(texture), static_cast<IRenderResource*>(color),
              static_cast<IRenderResource*>(depth)})
            if (r)
                r->Release();
        return false;
    }
    m_colorTexture = texCreateBitmap(m_width, m_height);
    m_colorTexture->m_object = texture;
    m_colorSurface = texCreateSurface(m_width, m_height);
    m_colorSurface->m_object = color;
    m_depthSurface = texCreateSurface(m_width, m_height);
    m_depthSurface->m_object = depth;
    // One reference per wrapper is held for this target; ReleaseDeviceObjects gives each of them
    // back.
    texAddRef(m_colorTexture);
    texAddRef(m_colorSurface);
    texAddRef(m_depthSurface);
    return true;
}

void CRenderTarget::ReleaseDeviceObjects()
{
    Drop(m_colorTexture);
    Drop(m_colorSurface);
    Drop(m_depthSurface);
}

CBitmapTexture* CRenderTarget::GetTexture()
{
    Restore();
    return m_colorTexture;
}

void CRenderTarget::MakeCurrent()
{
    // Vertices already batched belong to the old target, so they must be drawn before the device
    // is switched.
    grFlushBatch();
    Restore();
    if (!gGr.device)
        return;
    if (m_colorSurface && m_colorSurface->GetDeviceSurface())
        gGr.device->SetRenderTarget(0, m_colorSurface->GetDeviceSurface());
    // Set even when it is null, so that the previous target's depth surface does not stay
    // attached. A missing color surface, by contrast, leaves the device's color target as it is.
    gGr.device->SetDepthStencilSurface(m_depthSurface ? m_depthSurface->GetDeviceSurface()
                                                      : nullptr);
}

// ---- Back buffer -------------------------------------------------------------------------------

CBackBuffer::~CBackBuffer()
{
    Unload();
}

void CBackBuffer::Destroy()
{
    // Unlike CRenderTarget::Destroy this does not delete the object; grDeleteBackBuffer does that.
    Unload();
}

bool CBackBuffer::CreateDeviceObjects()
{
    // Read again on each creation, so the size follows the client area.
    m_width = gGr.clientWidth;
    m_height = gGr.clientHeight;
    IRenderDevice* device = gGr.device;
    if (!device)
        return false;
    IRenderSurface* color = nullptr;
    IRenderSurface* depth = nullptr;
    // This returns whatever the device has as target 0, which is also the slot MakeCurrent sets.
    // It therefore has to run while the device's own back buffer is in place there.
    if (rdFailed(device->GetRenderTarget(0, &color)))
        color = nullptr;
    if (rdFailed(device->GetDepthStencilSurface(&depth)))
        depth = nullptr;
    // The wrappers are made even around a null surface and the call still succeeds, which is why
    // MakeCurrent tests the device surface before using it.
    m_colorSurface = texCreateSurface(m_width, m_height);
    m_colorSurface->m_object = color;
    m_depthSurface = texCreateSurface(m_width, m_height);
    m_depthSurface->m_object = depth;
    texAddRef(m_colorSurface);
    texAddRef(m_depthSurface);
    return true;
}

void CBackBuffer::ReleaseDeviceObjects()
{
    Drop(m_colorSurface);
    Drop(m_depthSurface);
}

// ---- Functions ---------------------------------------------------------------------------------

CRenderTarget* grCreateRenderTarget(int width, int height)
{
    auto* target = new CRenderTarget(width, height);
    target->Restore();
    grGetResman().AddResource(target);
    return target;
}

void grReleaseRenderTarget(CRenderTarget* target)
{
    grGetResman().ReleaseResource(target);
}

CBitmapTexture* grGetRenderTargetTexture(CRenderTarget* target)
{
    return target ? target->GetTexture() : nullptr;
}

CRenderTarget* grSetRenderTarget(CRenderTarget* target)
{
    // Read before anything changes. It names the back buffer when no target was set, so a caller
    // can pass the result back later to undo the switch.
    CRenderTarget* previous = grGetRenderTarget();
    if (!target)
        target = gGr.backBuffer;
    if (target)
        target->MakeCurrent();
    // Stored before the clip rectangle is chosen, since grTargetIsBackBuffer is not passed the
    // target. The back buffer is clipped to the game's size, other targets to their own.
    gGr.currentTarget = target;
    if (grTargetIsBackBuffer())
        grSetClipRect(0, 0, gGr.gameWidth, gGr.gameHeight);
    else
        grSetClipRect(0, 0, target->GetWidth(), target->GetHeight());
    gRenderBatch.CreateBuffers();
    return previous;
}

CRenderTarget* grGetRenderTarget()
{
    return gGr.currentTarget ? gGr.currentTarget : gGr.backBuffer;
}

CBackBuffer* grGetBackBuffer()
{
    return gGr.backBuffer;
}

void grDeleteBackBuffer()
{
    // Cleared before the delete, so that currentTarget is not left pointing at freed memory.
    if (gGr.currentTarget == gGr.backBuffer)
        gGr.currentTarget = nullptr;
    delete gGr.backBuffer;
    gGr.backBuffer = nullptr;
}
