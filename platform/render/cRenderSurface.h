// A surface: the back buffer, a depth surface, or level 0 of a texture (then it lives, counts
// and locks through its texture).
#pragma once
#include "platform/render/IRenderResource.h"
#include "platform/render/cRenderObject.h"

class cRenderTexture;

class cRenderSurface : public IRenderSurface, public cRenderObject {
public:
    cRenderSurface(cRenderDeviceBase* device, const sRenderSurfaceDesc& desc);   // standalone
    explicit cRenderSurface(cRenderTexture* container);                          // texture level

    uint32_t AddRef() override;
    uint32_t Release() override;
    tRenderResult GetDesc(sRenderSurfaceDesc& desc) override;
    tRenderResult LockRect(sRenderLockedRect& locked, const sRenderRect* rect, uint32_t flags) override;
    tRenderResult UnlockRect() override;

    const sRenderSurfaceDesc& Desc() const { return mDesc; }
    cRenderTexture* Container() const { return mContainer; }
    cRenderObject&  Owner();                // the object that counts for this surface
    bool IsColorTarget() const { return mDesc.usage & RD_USAGE_RENDERTARGET; }
    bool IsDepth() const { return mDesc.usage & RD_USAGE_DEPTHSTENCIL; }

private:
    sRenderSurfaceDesc mDesc;
    cRenderTexture*    mContainer = nullptr;
};
