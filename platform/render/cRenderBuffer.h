// Vertex and index buffers: bytes in memory, locked one range at a time. Unlocking hands the
// written range to the backend (not after a READONLY lock).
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

protected:
    tRenderResult LockBytes(const char* logName, uint32_t offset, uint32_t size, void** data, uint32_t flags);
    tRenderResult UnlockBytes(const char* logName);

private:
    sRenderBufferDesc    mDesc;
    std::vector<uint8_t> mBytes;
    bool                 mLocked = false;
    uint32_t             mLockOffset = 0, mLockSize = 0, mLockFlags = 0;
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
