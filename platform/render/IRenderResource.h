// Device objects: textures of one level, surfaces, vertex and index buffers.
// Reference counted: the creator holds one reference; Release frees the object at zero.
// Every call that hands out an object (GetSurfaceLevel, GetRenderTarget, ...) adds a reference.
// Objects of RD_POOL_DEFAULT (render targets, depth surfaces, buffers) are lost with the device:
// after a loss their calls fail until the caller has released them and made new ones after Reset.
#pragma once
#include "platform/render/rdTypes.h"

class IRenderResource {
public:
    virtual uint32_t AddRef() = 0;                  // new reference count
    virtual uint32_t Release() = 0;                 // new reference count; 0 = freed
protected:
    virtual ~IRenderResource() = default;
};

class IRenderSurface : public IRenderResource {
public:
    virtual tRenderResult GetDesc(sRenderSurfaceDesc& desc) = 0;
    // Lockable only when it is the level of a lockable texture. rect null = all of it.
    virtual tRenderResult LockRect(sRenderLockedRect& locked, const sRenderRect* rect, uint32_t flags) = 0;
    virtual tRenderResult UnlockRect() = 0;
};

class IRenderTexture : public IRenderResource {
public:
    virtual uint32_t      GetLevelCount() = 0;      // always 1
    virtual tRenderResult GetLevelDesc(uint32_t level, sRenderSurfaceDesc& desc) = 0;
    virtual tRenderResult GetSurfaceLevel(uint32_t level, IRenderSurface** surface) = 0;
    // Pixels of level 0 in the format's own layout (A8R8G8B8: bytes B, G, R, A), rows pitch apart.
    // A lock marks its rectangle dirty (unless READONLY or NO_DIRTY_UPDATE); dirty parts reach
    // the backend before the next draw that uses the texture. Render targets cannot be locked.
    virtual tRenderResult LockRect(uint32_t level, sRenderLockedRect& locked, const sRenderRect* rect, uint32_t flags) = 0;
    virtual tRenderResult UnlockRect(uint32_t level) = 0;
    virtual tRenderResult AddDirtyRect(const sRenderRect* rect) = 0;   // null = all of it
};

// Lock (offset, size, ...) gives the bytes from offset; size 0 = up to the end. DISCARD and
// NOOVERWRITE are accepted as hints; READONLY leaves the backend copy untouched. One lock at a time.
class IRenderVertexBuffer : public IRenderResource {
public:
    virtual tRenderResult GetDesc(sRenderBufferDesc& desc) = 0;
    virtual tRenderResult Lock(uint32_t offset, uint32_t size, void** data, uint32_t flags) = 0;
    virtual tRenderResult Unlock() = 0;
};

class IRenderIndexBuffer : public IRenderResource {
public:
    virtual tRenderResult GetDesc(sRenderBufferDesc& desc) = 0;
    virtual tRenderResult Lock(uint32_t offset, uint32_t size, void** data, uint32_t flags) = 0;
    virtual tRenderResult Unlock() = 0;
};
