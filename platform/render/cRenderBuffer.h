// Vertex and index buffers: bytes in memory, locked one range at a time. Unlocking marks the
// written range changed (not after a READONLY lock); the backend takes the changed range before
// the next draw that reads the buffer, so many small writes cost one upload.
#pragma once
#include "platform/render/IRenderResource.h"
#include "platform/render/cRenderObject.h"
#include <vector>

class cRenderBufferData : public cRenderObject {
public:
    cRenderBufferData(cRenderDeviceBase* device, eRenderObjectKind kind, const sRenderBufferDesc& desc);

    const sRenderBufferDesc& Desc() const { return mDesc; }
    const uint8_t* Bytes() const { return mBytes.data(); }
    bool IsLocked() const { return mLocked; }
    // The range changed since the backend last took it (false when none); it is then forgotten.
    // A new buffer is changed all over.
    bool TakeDirty(uint32_t& offset, uint32_t& size);

protected:
    tRenderResult LockBytes(const char* logName, uint32_t offset, uint32_t size, void** data, uint32_t flags);
    tRenderResult UnlockBytes(const char* logName);

private:
    sRenderBufferDesc    mDesc;
    std::vector<uint8_t> mBytes;
    bool                 mLocked = false;
    uint32_t             mLockOffset = 0, mLockSize = 0, mLockFlags = 0;
    uint32_t             mDirtyBegin = 0, mDirtyEnd = 0;         // empty when equal
};

class cRenderVertexBuffer : public IRenderVertexBuffer, public cRenderBufferData {
public:
    cRenderVertexBuffer(cRenderDeviceBase* device, const sRenderBufferDesc& desc)
        : cRenderBufferData(device, RD_OBJ_VERTEXBUFFER, desc) {}
    uint32_t AddRef() override { return Ref(); }
    uint32_t Release() override;
    tRenderResult GetDesc(sRenderBufferDesc& desc) override { desc = Desc(); return RD_OK; }
    tRenderResult Lock(uint32_t offset, uint32_t size, void** data, uint32_t flags) override
    {
        return LockBytes("VertexBuffer.Lock", offset, size, data, flags);
    }
    tRenderResult Unlock() override { return UnlockBytes("VertexBuffer.Unlock"); }
};

class cRenderIndexBuffer : public IRenderIndexBuffer, public cRenderBufferData {
public:
    cRenderIndexBuffer(cRenderDeviceBase* device, const sRenderBufferDesc& desc)
        : cRenderBufferData(device, RD_OBJ_INDEXBUFFER, desc) {}
    uint32_t AddRef() override { return Ref(); }
    uint32_t Release() override;
    tRenderResult GetDesc(sRenderBufferDesc& desc) override { desc = Desc(); return RD_OK; }
    tRenderResult Lock(uint32_t offset, uint32_t size, void** data, uint32_t flags) override
    {
        return LockBytes("IndexBuffer.Lock", offset, size, data, flags);
    }
    tRenderResult Unlock() override { return UnlockBytes("IndexBuffer.Unlock"); }
};
