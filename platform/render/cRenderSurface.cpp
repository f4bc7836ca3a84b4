/*
 * Sends the counting and locking of a level surface to its texture, while a standalone surface
 * counts on itself and refuses locks. Owner() makes that choice for AddRef and Release.
 */
#include "platform/render/cRenderSurface.h"
#include "platform/render/cRenderTexture.h"

cRenderSurface::cRenderSurface(cRenderDeviceBase* device, const sRenderSurfaceDesc& desc)
    : cRenderObject(device, RD_OBJ_SURFACE, desc.pool), mDesc(desc)
{
}

// Copies the texture's descriptor, so the texture must have filled it in before it builds its
// level.
cRenderSurface::cRenderSurface(cRenderTexture* container)
    : cRenderObject(container->Device(), RD_OBJ_SURFACE, container->Pool(), false),
      mDesc(container->Desc()), mContainer(container)
{
    mDesc.type = RD_RTYPE_SURFACE;
}

cRenderObject& cRenderSurface::Owner()
{
    if (mContainer) return *mContainer;
    return *this;
}

uint32_t cRenderSurface::AddRef()
{
    return Owner().Ref();
}

uint32_t cRenderSurface::Release()
{
    cRenderObject& owner = Owner();
    // Logged before Unref, which may free the owner and this surface along with it.
    owner.Log("Surface.Release", {double(Id())}, RD_OK);
    return owner.Unref();
}

tRenderResult cRenderSurface::GetDesc(sRenderSurfaceDesc& desc)
{
    desc = mDesc;
    return RD_OK;
}

tRenderResult cRenderSurface::LockRect(sRenderLockedRect& locked, const sRenderRect* rect, uint32_t flags)
{
    if (mContainer) return mContainer->LockRect(0, locked, rect, flags);
    Log("Surface.LockRect", {double(Id()), double(flags)}, RD_ERR_INVALIDCALL);
    return RD_ERR_INVALIDCALL;              // back buffer and depth surfaces are not lockable
}

tRenderResult cRenderSurface::UnlockRect()
{
    if (mContainer) return mContainer->UnlockRect(0);
    return RD_ERR_INVALIDCALL;
}
