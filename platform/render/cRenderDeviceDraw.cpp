// Clear, draw calls and read-back of the shared device part: checks, then the backend.
#include "platform/render/cRenderDeviceBase.h"

// Arguments are checked even while the device is lost, so bad ones still fail. Valid ones then
// return RD_OK without reaching the backend. The z range is tested whether or not RD_CLEAR_ZBUFFER
// is set.
tRenderResult cRenderDeviceBase::Clear(uint32_t flags, uint32_t argb, float z, uint32_t stencil)
{
    tRenderResult r = RD_OK;
    if (flags == 0 || (flags & ~uint32_t(RD_CLEAR_TARGET | RD_CLEAR_ZBUFFER | RD_CLEAR_STENCIL)))
        r = RD_ERR_INVALIDCALL;
    else if ((flags & RD_CLEAR_ZBUFFER) && !mDepth)
        r = RD_ERR_INVALIDCALL;
    else if (flags & RD_CLEAR_STENCIL)
        r = RD_ERR_INVALIDCALL;             // the depth formats offered have no stencil
    else if (z < 0.0f || z > 1.0f)
        r = RD_ERR_INVALIDCALL;
    if (r == RD_OK && mCoop == COOP_READY) {
        const sRenderRect area = ClipArea();
        // A viewport that does not overlap the target leaves nothing to clear, which counts as
        // success and keeps the promise to DoClear that the area is not empty.
        if (area.right > area.left && area.bottom > area.top) r = DoClear(flags, argb, z, stencil, area);
    }
    Log("Clear", {double(flags), double(argb), z, double(stencil)}, r);
    return r;
}

// Called only for draws with at least one primitive, so an empty draw succeeds even outside a
// scene. RD_OK also guarantees that mStream is set, which both draw calls rely on when they read
// its size.
tRenderResult cRenderDeviceBase::CheckDrawState(const sRenderDraw& d) const
{
    if (!mInScene || d.vertexCount == 0 || !d.layout.drawable) return RD_ERR_INVALIDCALL;
    // A stride larger than the vertex is fine, as the extra bytes are skipped; a smaller one would
    // make vertices overlap.
    if (!mStream || mStream->IsLocked() || mStreamStride < d.layout.stride) return RD_ERR_INVALIDCALL;
    for (cRenderTexture* t : mTextures)
        if (t && t->IsLocked()) return RD_ERR_INVALIDCALL;
    return RD_OK;
}

// True when vertices first .. first + count - 1 of the stream lie inside its buffer.
static bool rdVerticesInside(int64_t first, int64_t count, uint32_t offset, uint32_t stride, uint32_t vertexSize,
                             uint32_t bufferSize)
{
    if (first < 0 || count <= 0) return false;
    // The last vertex needs only its own bytes, not a full stride. With offset 0, stride 32,
    // vertex size 24 and 3 vertices the end is 2 * 32 + 24 = 88, so a buffer of 88 bytes is
    // enough. The sum is made in 64 bits because it can exceed 32.
    const int64_t end = int64_t(offset) + (first + count - 1) * int64_t(stride) + vertexSize;
    return end <= int64_t(bufferSize);
}

tRenderResult cRenderDeviceBase::DrawPrimitive(ePrimitiveType type, uint32_t startVertex, uint32_t primitiveCount)
{
    sRenderDraw d{type, primitiveCount, rdPrimitiveVertexCount(type, primitiveCount), startVertex, false, 0, 0,
                  rdVertexLayout(mStates.fvf), startVertex, 0};
    d.vertexSpan = d.vertexCount;
    tRenderResult r = RD_OK;
    if (primitiveCount > mCaps.maxPrimitiveCount) r = RD_ERR_INVALIDCALL;
    else if (primitiveCount > 0) r = CheckDrawState(d);
    if (r == RD_OK && primitiveCount > 0 &&
        !rdVerticesInside(startVertex, d.vertexCount, mStreamOffset, mStreamStride, d.layout.stride,
                          mStream->Desc().size))
        r = RD_ERR_INVALIDCALL;
    // While the device is not ready, a valid draw is dropped and still reports RD_OK.
    if (r == RD_OK && primitiveCount > 0 && mCoop == COOP_READY) r = DoDraw(d);
    Log("DrawPrimitive", {double(type), double(startVertex), double(primitiveCount)}, r);
    return r;
}

// The vertex range is worked out from the indices themselves; minIndex and vertexCount go only
// into the log.
tRenderResult cRenderDeviceBase::DrawIndexedPrimitive(ePrimitiveType type, int32_t baseVertex, uint32_t minIndex,
                                                      uint32_t vertexCount, uint32_t startIndex, uint32_t primitiveCount)
{
    sRenderDraw d{type, primitiveCount, rdPrimitiveVertexCount(type, primitiveCount), 0, true, baseVertex, startIndex,
                  rdVertexLayout(mStates.fvf), 0, 0};
    tRenderResult r = RD_OK;
    if (primitiveCount > mCaps.maxPrimitiveCount) r = RD_ERR_INVALIDCALL;
    else if (primitiveCount > 0) r = CheckDrawState(d);
    if (r == RD_OK && primitiveCount > 0) {
        // Every index must name a vertex inside the stream's buffer.
        const uint32_t indexCount = mIndices ? mIndices->Desc().size / 2 : 0;
        if (!mIndices || mIndices->IsLocked() || int64_t(startIndex) + d.vertexCount > int64_t(indexCount)) {
            r = RD_ERR_INVALIDCALL;
        } else {
            const uint8_t* bytes = mIndices->Bytes() + size_t(startIndex) * 2;
            // The start values are the opposite ends of the 16-bit range, so the first index
            // replaces them. CheckDrawState has refused a vertexCount of 0, so the loop runs at
            // least once.
            int64_t lo = 0xFFFF, hi = 0;
            for (uint32_t i = 0; i < d.vertexCount; ++i) {
                // Indices are two bytes each, low byte first.
                const int64_t index = bytes[2 * i] | (bytes[2 * i + 1] << 8);
                lo = index < lo ? index : lo;
                hi = index > hi ? index : hi;
            }
            // With baseVertex 10 and indices 4, 7, 5, lo is 4 and hi is 7, so the check covers 4
            // vertices from 14. A negative baseVertex is allowed as long as baseVertex + lo is not
            // below 0.
            if (!rdVerticesInside(baseVertex + lo, hi - lo + 1, mStreamOffset, mStreamStride,
                                  d.layout.stride, mStream->Desc().size))
                r = RD_ERR_INVALIDCALL;
            d.firstVertex = uint32_t(baseVertex + lo);
            d.vertexSpan = uint32_t(hi - lo + 1);
        }
    }
    if (r == RD_OK && primitiveCount > 0 && mCoop == COOP_READY) r = DoDraw(d);
    Log("DrawIndexedPrimitive", {double(type), double(baseVertex), double(minIndex), double(vertexCount),
                                 double(startIndex), double(primitiveCount)}, r);
    return r;
}

tRenderResult cRenderDeviceBase::ReadPixels(IRenderSurface* surface, void* pixels, uint32_t pitch)
{
    cRenderSurface* own = Own<cRenderSurface>(surface);
    tRenderResult r = RD_OK;
    // Read-back uses four bytes per pixel, so the pitch must hold at least width * 4.
    if (!own || !own->IsColorTarget() || !pixels || pitch < own->Desc().width * 4) r = RD_ERR_INVALIDCALL;
    else if (own->Owner().IsLost()) r = RD_ERR_DEVICELOST;
    else r = DoReadPixels(*own, pixels, pitch);
    Log("ReadPixels", {double(own ? own->Id() : 0), double(pitch)}, r);
    return r;
}
