/*
 * Keeps the contents of vertex and index buffers in memory and lends callers one range at a time.
 * LockBytes checks the range and remembers it, UnlockBytes merges it into a single dirty span, and
 * TakeDirty hands that span out and empties it. A refused lock or unlock leaves the lock state and
 * the span as they were.
 */
#include "platform/render/cRenderBuffer.h"
#include "platform/render/cRenderDeviceBase.h"
#include <algorithm>

cRenderBufferData::cRenderBufferData(cRenderDeviceBase* device, eRenderObjectKind kind, const sRenderBufferDesc& desc)
    : cRenderObject(device, kind, desc.pool), mDesc(desc), mBytes(desc.size, 0), mDirtyEnd(desc.size)
{
}

tRenderResult cRenderBufferData::LockBytes(const char* logName, uint32_t offset, uint32_t size, void** data,
                                           uint32_t flags)
{
    // The offset test keeps the subtraction from wrapping. An offset equal to the buffer size
    // still leaves size 0, which is refused below.
    if (size == 0 && offset <= mDesc.size) size = mDesc.size - offset;
    tRenderResult r = RD_OK;
    if (IsLost()) r = RD_ERR_DEVICELOST;
    else if (!data || mLocked || offset > mDesc.size || size > mDesc.size - offset || size == 0)
        r = RD_ERR_INVALIDCALL;
    Log(logName, {double(Id()), double(offset), double(size), double(flags)}, r);
    if (data) *data = nullptr;
    if (r != RD_OK) return r;
    *data = mBytes.data() + offset;
    mLocked = true;
    mLockOffset = offset;
    mLockSize = size;
    mLockFlags = flags;
    return RD_OK;
}

tRenderResult cRenderBufferData::UnlockBytes(const char* logName)
{
    const tRenderResult r = mLocked ? RD_OK : RD_ERR_INVALIDCALL;
    Log(logName, {double(Id())}, r);
    if (r != RD_OK) return r;
    mLocked = false;
    if (!(mLockFlags & RD_LOCK_READONLY)) {
        const uint32_t end = mLockOffset + mLockSize;
        if (mDirtyBegin == mDirtyEnd) {
            mDirtyBegin = mLockOffset;
            mDirtyEnd = end;
        } else {
            // One span covers both locks and the gap between them: bytes 0 to 16, then 64 to 80,
            // give 0 to 80.
            mDirtyBegin = std::min(mDirtyBegin, mLockOffset);
            mDirtyEnd = std::max(mDirtyEnd, end);
        }
    }
    return RD_OK;
}

bool cRenderBufferData::TakeDirty(uint32_t& offset, uint32_t& size)
{
    if (mDirtyBegin == mDirtyEnd) return false;
    offset = mDirtyBegin;
    size = mDirtyEnd - mDirtyBegin;
    mDirtyBegin = mDirtyEnd = 0;
    return true;
}

uint32_t cRenderVertexBuffer::Release()
{
    Log("VertexBuffer.Release", {double(Id())}, RD_OK);
    return Unref();
}

uint32_t cRenderIndexBuffer::Release()
{
    Log("IndexBuffer.Release", {double(Id())}, RD_OK);
    return Unref();
}
