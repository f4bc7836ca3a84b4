// Object creation and render-target selection of the shared device part.
#include "platform/render/cRenderDeviceBase.h"

// The checks run in order and the first one that fails decides the result. On every path the out
// pointer is written if there is one, and the call is logged; a failure gives null and logs id 0.
tRenderResult cRenderDeviceBase::CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage,
                                               uint32_t format, uint32_t pool, IRenderTexture** texture)
{
    const bool target = usage & RD_USAGE_RENDERTARGET;
    tRenderResult r = RD_OK;
    // Exactly one level is accepted, so a request for 0 levels is refused like one for 2. Depth
    // usage is refused as well; depth surfaces come from CreateDepthStencilSurface.
    if (!texture || width == 0 || height == 0 || levels != 1 || (usage & RD_USAGE_DEPTHSTENCIL))
        r = RD_ERR_INVALIDCALL;
    else if (width > mCaps.maxTextureWidth || height > mCaps.maxTextureHeight)
        r = RD_ERR_INVALIDCALL;
    else if (pool != RD_POOL_MANAGED && pool != RD_POOL_DEFAULT)
        r = RD_ERR_INVALIDCALL;
    else if (target && pool != RD_POOL_DEFAULT)
        r = RD_ERR_INVALIDCALL;
    else if (target ? !rdIsRenderTargetFormat(format) : !rdIsTextureFormat(format))
        r = RD_ERR_NOTAVAILABLE;
    else if (pool == RD_POOL_DEFAULT && mCoop != COOP_READY)
        r = RD_ERR_DEVICELOST;
    cRenderTexture* made = nullptr;
    if (r == RD_OK) {
        // The object starts with one caller reference, which passes to the caller through the out
        // pointer.
        made = new cRenderTexture(this, sRenderSurfaceDesc{format, RD_RTYPE_TEXTURE, usage, pool, width, height});
        r = Created(made);
        // After a failed Created the pointer must not be used again: null goes to the caller and
        // the log takes id 0.
        if (r != RD_OK) made = nullptr;
    }
    if (texture) *texture = made;
    Log("CreateTexture", {double(width), double(height), double(levels), double(usage), double(format), double(pool),
                          double(made ? made->Id() : 0)}, r);
    return r;
}

tRenderResult cRenderDeviceBase::CreateVertexBuffer(uint32_t size, uint32_t usage, uint32_t fvf, uint32_t pool,
                                                    IRenderVertexBuffer** buffer)
{
    tRenderResult r = RD_OK;
    // Readiness of the device matters for the default pool alone; a managed buffer passes these
    // checks while the device is lost.
    if (!buffer || size == 0 || (pool != RD_POOL_DEFAULT && pool != RD_POOL_MANAGED)) r = RD_ERR_INVALIDCALL;
    else if (pool == RD_POOL_DEFAULT && mCoop != COOP_READY) r = RD_ERR_DEVICELOST;
    cRenderVertexBuffer* made = nullptr;
    if (r == RD_OK) {
        made = new cRenderVertexBuffer(this, sRenderBufferDesc{RD_FMT_UNKNOWN, usage, pool, size, fvf});
        r = Created(made);
        if (r != RD_OK) made = nullptr;
    }
    if (buffer) *buffer = made;
    Log("CreateVertexBuffer", {double(size), double(usage), double(fvf), double(pool), double(made ? made->Id() : 0)}, r);
    return r;
}

tRenderResult cRenderDeviceBase::CreateIndexBuffer(uint32_t size, uint32_t usage, uint32_t format, uint32_t pool,
                                                   IRenderIndexBuffer** buffer)
{
    tRenderResult r = RD_OK;
    // The smallest buffer holds one 16-bit index, hence at least 2 bytes. An odd size such as 3
    // passes this check.
    if (!buffer || size < 2 || (pool != RD_POOL_DEFAULT && pool != RD_POOL_MANAGED)) r = RD_ERR_INVALIDCALL;
    else if (format != RD_FMT_INDEX16) r = RD_ERR_NOTAVAILABLE;
    else if (pool == RD_POOL_DEFAULT && mCoop != COOP_READY) r = RD_ERR_DEVICELOST;
    cRenderIndexBuffer* made = nullptr;
    if (r == RD_OK) {
        // The last descriptor field carries the fvf of a vertex buffer and stays 0 for indices.
        made = new cRenderIndexBuffer(this, sRenderBufferDesc{format, usage, pool, size, 0});
        r = Created(made);
        if (r != RD_OK) made = nullptr;
    }
    if (buffer) *buffer = made;
    Log("CreateIndexBuffer", {double(size), double(usage), double(format), double(pool), double(made ? made->Id() : 0)}, r);
    return r;
}

// There is no pool argument: the surface is made in the default pool, so the device must be ready
// every time. The quality and discard arguments reach the log but do not affect the surface.
tRenderResult cRenderDeviceBase::CreateDepthStencilSurface(uint32_t width, uint32_t height, uint32_t format,
                                                           uint32_t multiSample, uint32_t quality, bool discard,
                                                           IRenderSurface** surface)
{
    tRenderResult r = RD_OK;
    if (!surface || width == 0 || height == 0 || width > mCaps.maxTextureWidth || height > mCaps.maxTextureHeight)
        r = RD_ERR_INVALIDCALL;
    else if (format != RD_FMT_D16 || multiSample != 0) r = RD_ERR_NOTAVAILABLE;
    else if (mCoop != COOP_READY) r = RD_ERR_DEVICELOST;
    cRenderSurface* made = nullptr;
    if (r == RD_OK) {
        made = new cRenderSurface(this, sRenderSurfaceDesc{format, RD_RTYPE_SURFACE, RD_USAGE_DEPTHSTENCIL,
                                                           RD_POOL_DEFAULT, width, height});
        r = Created(made);
        if (r != RD_OK) made = nullptr;
    }
    if (surface) *surface = made;
    Log("CreateDepthStencilSurface", {double(width), double(height), double(format), double(multiSample),
                                      double(quality), double(discard), double(made ? made->Id() : 0)}, r);
    return r;
}

// Hands out the bound colour target for index 0; another index, or no bound target, gives
// RD_ERR_INVALIDCALL and a null surface.
tRenderResult cRenderDeviceBase::GetRenderTarget(uint32_t index, IRenderSurface** surface)
{
    const tRenderResult r = surface && index == 0 && mTarget ? RD_OK : RD_ERR_INVALIDCALL;
    if (surface) *surface = r == RD_OK ? mTarget : nullptr;
    // The caller gets a reference of its own and has to release it. If the target is a texture's
    // level, AddRef counts on the texture.
    if (r == RD_OK) mTarget->AddRef();
    Log("GetRenderTarget", {double(index), double(r == RD_OK ? mTarget->Id() : 0)}, r);
    return r;
}

tRenderResult cRenderDeviceBase::SetRenderTarget(uint32_t index, IRenderSurface* surface)
{
    cRenderSurface* own = Own<cRenderSurface>(surface);
    // The lost flag is read from Owner(), so a level surface is refused once its texture is lost.
    const bool ok = index == 0 && own && own->IsColorTarget() && !own->Owner().IsLost();
    const tRenderResult r = ok ? RD_OK : RD_ERR_INVALIDCALL;
    if (ok) {
        // Bindings are counted on the owners, because a level surface does not free itself and its
        // texture has to be kept alive. The old target is passed along here, so this must come
        // before mTarget is overwritten.
        Bind(&own->Owner(), mTarget ? &mTarget->Owner() : nullptr);
        mTarget = own;
        // Selecting a target resets the viewport to its full size, so a caller that wants a
        // smaller one must call SetViewport afterwards.
        ViewportToTarget();
    }
    Log("SetRenderTarget", {double(index), double(own ? own->Id() : 0)}, r);
    return r;
}

tRenderResult cRenderDeviceBase::GetDepthStencilSurface(IRenderSurface** surface)
{
    // A missing out pointer and a missing depth surface are told apart: the first is an invalid
    // call, the second gives RD_ERR_NOTFOUND.
    tRenderResult r = !surface ? RD_ERR_INVALIDCALL : mDepth ? RD_OK : RD_ERR_NOTFOUND;
    if (surface) *surface = r == RD_OK ? mDepth : nullptr;
    if (r == RD_OK) mDepth->AddRef();
    Log("GetDepthStencilSurface", {double(r == RD_OK ? mDepth->Id() : 0)}, r);
    return r;
}

tRenderResult cRenderDeviceBase::SetDepthStencilSurface(IRenderSurface* surface)
{
    cRenderSurface* own = Own<cRenderSurface>(surface);
    // Null is accepted and removes the depth surface, whereas SetRenderTarget has no such
    // exception. The surface's own lost flag is enough here, since CreateTexture refuses depth
    // usage and so makes no depth level.
    const bool ok = !surface || (own && own->IsDepth() && !own->IsLost());
    const tRenderResult r = ok ? RD_OK : RD_ERR_INVALIDCALL;
    if (ok) {
        Bind(own, mDepth);
        mDepth = own;
        mStates.dirty |= RD_DIRTY_TARGET;
    }
    Log("SetDepthStencilSurface", {double(own ? own->Id() : 0)}, r);
    return r;
}
