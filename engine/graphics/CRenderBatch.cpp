// The draw batch (batch-break rules in CRenderBatch.h).
#include "engine/graphics/CRenderBatch.h"

#include "engine/graphics/CBaseTexture.h"
#include "engine/graphics/grDrawCapture.h"
#include "engine/graphics/grGlobals.h"
#include "engine/graphics/grStateCache.h"

#include <cstring>
#include <initializer_list>

CRenderBatch gRenderBatch;

namespace {

constexpr int kWide = 1; // index of the 36-byte array

// Vertices per primitive of a list type; 0 for strips.
int ListVertices(int type)
{
    // A strip shares vertices between its primitives and cannot be cut at a fixed step, which is
    // why Append takes 0 as a refusal to split.
    switch (type) {
    case RD_PT_LINELIST:
        return 2;
    case RD_PT_TRIANGLELIST:
        return 3;
    case GR_PT_QUADLIST:
        return 4;
    default:
        return 0;
    }
}

} // namespace

CRenderBatch::CRenderBatch()
{
    // Stride and format are fixed here for good, while the capacity of 0 lasts until CreateBuffers
    // succeeds. Until then Lock returns null and appended vertices are dropped.
    m_arrays[0] = sVertexArray{sizeof(sVertexXYZDST1), kFvfXYZDST1, 0, 0, 0, nullptr, nullptr};
    m_arrays[kWide] = sVertexArray{sizeof(sVertexXYZDST2), kFvfXYZDST2, 0, 0, 0, nullptr, nullptr};
    Reset();
}

void CRenderBatch::Reset()
{
    if (gGrDrawCapture)
        grCaptureDropRun();
    m_batchedVertices = 0;
    m_batchedPrimitives = 0;
    // Kind 0 differs from kArrayWide, so the next run cannot join. The Flush that Prepare then
    // makes finds no primitives and draws nothing.
    m_kind = 0;
    m_type = 0;
    m_textures[0] = m_textures[1] = nullptr;
    m_flag = 0;
    m_state = sRenderState(1, 1, 1, GR_BLEND_ALPHA);
}

void CRenderBatch::Prepare(int arrayKind, int type, int vertexCount, int primitiveCount,
                           uint8_t flag, const sRenderState& state, CBaseTexture* texture0,
                           CBaseTexture* texture1)
{
    const sVertexArray& a = m_arrays[arrayKind == kArrayWide ? kWide : 0];
    // The limits are strict: 510 batched quads take one more (2044 vertices), but at 511 another
    // would reach 2048 and starts a new run. The last test mirrors the wrap test in Lock, so a
    // wrap happens only after a flush; otherwise the discarding lock would throw away vertices
    // still waiting to be drawn.
    const bool joins = arrayKind == m_kind && type == m_type && !state.IsDifferent(m_state) &&
                       texture0 == m_textures[0] && texture1 == m_textures[1] && flag == m_flag &&
                       m_batchedVertices + vertexCount < kMaxRunVertices &&
                       m_batchedPrimitives + primitiveCount < kMaxRunPrimitives &&
                       a.used + vertexCount < a.capacity;
    // The flush must come before the assignments below, because it draws the old run with the
    // kind, type, state and textures still stored in the members.
    if (!joins)
        Flush();
    m_kind = arrayKind;
    m_type = type;
    m_flag = flag;
    m_state = state;
    m_textures[0] = texture0;
    m_textures[1] = texture1;
}

void* CRenderBatch::Lock(int count)
{
    sVertexArray& a = m_arrays[kWide];
    if (!a.buffer)
        return nullptr;
    // This flag promises the driver that vertices already handed over stay untouched, so it need
    // not wait for draws still reading them. That holds because writing starts at used.
    uint32_t flags = RD_LOCK_NOOVERWRITE;
    // With 2000 vertices used, 47 more still fit, but 48 reach 2048 and wrap to the start. A run
    // of exactly 2048 always wraps and then fills the whole buffer.
    if (a.used + count >= a.capacity) {
        a.used = 0;
        a.start = 0;
        flags = RD_LOCK_DISCARD;
    }
    void* data = nullptr;
    if (rdFailed(a.buffer->Lock(static_cast<uint32_t>(a.used) * a.stride,
                                static_cast<uint32_t>(count) * a.stride, &data, flags)) ||
        !data)
        return nullptr;
    a.locked = data;
    // The lock is noted so that ReleaseBuffers can tell whether the buffer still has to be
    // unlocked.
    a.used += count;
    return data;
}

template <class V>
void CRenderBatch::Append(const V* vertices, int count, int type, int primitiveCount,
                          const sRenderState& state, CBaseTexture* texture0, CBaseTexture* texture1)
{
    if (!vertices || count <= 0 || primitiveCount <= 0)
        return;
    if (count > kBufferVertices) {
        // More than one buffer holds: lists go in pieces of whole primitives, strips not at all.
        const int per = ListVertices(type);
        if (per == 0)
            return;
        // The smaller of the stated primitives and those the vertices can supply is used, so the
        // pieces never read past the end of the vertices.
        const int primitives = primitiveCount < count / per ? primitiveCount : count / per;
        // Rounded down to whole primitives: 512 quads or 682 triangles (2046 vertices). 700 quads
        // go as 512 and then 188. Each piece fits the buffer, so the nested Append does not split
        // again.
        const int piece = kBufferVertices / per;
        for (int first = 0; first < primitives; first += piece) {
            const int n = primitives - first < piece ? primitives - first : piece;
            Append(vertices + first * per, n * per, type, n, state, texture0, texture1);
        }
        return;
    }
    // Prepare must run before Lock, since it may flush the old run, and Lock may then reuse the
    // space that run occupied.
    Prepare(kArrayWide, type, count, primitiveCount, 0, state, texture0, texture1);
    auto* to = static_cast<sVertexXYZDST2*>(Lock(count));
    if (!to)
        return;
    grWidenVertices(to, vertices, count);
    if (gGrDrawCapture)
        grCaptureVertices(vertices, count);
    // Unlocked before the run is counted, so a later Flush never draws from a locked buffer.
    m_arrays[kWide].buffer->Unlock();
    m_arrays[kWide].locked = nullptr;
    // Counted only after a successful lock, so a failed one adds nothing to the run.
    m_batchedVertices += count;
    m_batchedPrimitives += primitiveCount;
}

void CRenderBatch::AddVertices(const sVertexXYZDST1* vertices, int count, int type,
                               int primitiveCount, const sRenderState& state,
                               CBaseTexture* texture0, CBaseTexture* texture1)
{
    Append(vertices, count, type, primitiveCount, state, texture0, texture1);
}

void CRenderBatch::AddVertices2(const sVertexXYZDST2* vertices, int count, int type,
                                int primitiveCount, const sRenderState& state,
                                CBaseTexture* texture0, CBaseTexture* texture1)
{
    Append(vertices, count, type, primitiveCount, state, texture0, texture1);
}

void CRenderBatch::Flush()
{
    // This early return lets callers flush freely, for instance before each change of target, at
    // no cost when nothing is batched.
    if (m_batchedPrimitives < 1)
        return;
    sVertexArray& a = m_arrays[m_kind == kArrayWide ? kWide : 0];
    IRenderDevice* device = gGr.device;
    if (device && a.buffer) {
        grStateApply(m_state);
        grStateSetFVF(a.fvf);
        grStateSetStream(a.buffer, a.stride);
        IRenderTexture* textures[2];
        // Both stages are set even when a texture is null, so that the texture of an earlier run
        // does not stay bound. The device texture is asked for at this point, not when the
        // vertices were appended, so a batched texture has to live until the flush.
        for (uint32_t stage = 0; stage < 2; ++stage) {
            textures[stage] = m_textures[stage] ? m_textures[stage]->GetDeviceTexture() : nullptr;
            grStateSetTexture(stage, textures[stage]);
        }
        if (gGrDrawCapture)
            grCaptureRun(m_state, textures[0], textures[1], m_type, m_batchedPrimitives,
                         m_batchedVertices);
        const uint32_t start = static_cast<uint32_t>(a.start);
        int polygons = m_batchedPrimitives;
        // Quads are a type of the batch alone; the other values are handed to the device as they
        // are.
        if (m_type != GR_PT_QUADLIST) {
            device->DrawPrimitive(static_cast<ePrimitiveType>(m_type), start,
                                  static_cast<uint32_t>(m_batchedPrimitives));
        } else if (m_batchedPrimitives > 1) {
            // Each quad counts as two triangles: 10 quads give 40 vertices and 20 polygons. The
            // indices count from 0 for every run, and a.start is passed as the base vertex that
            // moves them to where this run begins in the buffer.
            polygons = 2 * m_batchedPrimitives;
            device->SetIndices(m_quadIndices);
            device->DrawIndexedPrimitive(RD_PT_TRIANGLELIST, a.start, 0,
                                         static_cast<uint32_t>(m_batchedVertices), 0,
                                         static_cast<uint32_t>(polygons));
        } else {
            // The corner order top-left, top-right, bottom-left, bottom-right is already that of a
            // strip, so a single quad needs no indices.
            polygons = 2;
            device->DrawPrimitive(RD_PT_TRIANGLESTRIP, start, 2);
        }
        ++gGr.stats.drawPrimitive;
        gGr.stats.numberPolygon += polygons;
        gGr.stats.numberVertex += m_batchedVertices;
    } else if (gGrDrawCapture) {
        grCaptureDropRun();
    }
    // The next run begins right behind this one. This also happens without a device or buffer, so
    // a run that could not be drawn is dropped instead of being kept for later.
    a.start = a.used;
    m_batchedVertices = 0;
    m_batchedPrimitives = 0;
}

// Makes only what is missing, so it can be called repeatedly, as grSetRenderTarget does, and it
// tries again for buffers that failed before. True means that all four buffers exist.
bool CRenderBatch::CreateBuffers()
{
    IRenderDevice* device = gGr.device;
    if (!device)
        return false;
    for (sVertexArray& a : m_arrays) {
        if (a.buffer)
            continue;
        if (rdFailed(device->CreateVertexBuffer(kBufferVertices * a.stride,
                                                RD_USAGE_DYNAMIC | RD_USAGE_WRITEONLY, a.fvf,
                                                RD_POOL_DEFAULT, &a.buffer)))
            a.buffer = nullptr;
        // Reached only for an array that had no buffer, so the positions of a buffer in use are
        // not disturbed.
        a.start = a.used = 0;
        a.capacity = a.buffer ? kBufferVertices : 0;
    }
    if (!m_dynamicIndices &&
        rdFailed(device->CreateIndexBuffer(kIndexCount * 2, RD_USAGE_DYNAMIC | RD_USAGE_WRITEONLY,
                                           RD_FMT_INDEX16, RD_POOL_DEFAULT, &m_dynamicIndices)))
        m_dynamicIndices = nullptr;
    if (!m_quadIndices) {
        if (rdFailed(device->CreateIndexBuffer(kIndexCount * 2, RD_USAGE_WRITEONLY, RD_FMT_INDEX16,
                                               RD_POOL_DEFAULT, &m_quadIndices))) {
            m_quadIndices = nullptr;
        } else {
            void* data = nullptr;
            if (!rdFailed(m_quadIndices->Lock(0, 0, &data, 0)) && data) {
                auto* index = static_cast<uint16_t*>(data);
                // Quad 2 starts at vertex 8 and gives 8, 9, 10 and 10, 9, 11; this order winds
                // both triangles the same way. The last of the 512 quads ends at index 2047, the
                // last vertex the buffer can hold.
                for (uint16_t k = 0; k < kIndexCount / 6; ++k) {
                    const uint16_t v = static_cast<uint16_t>(4 * k);
                    const uint16_t quad[6] = {v,
                                              uint16_t(v + 1),
                                              uint16_t(v + 2),
                                              uint16_t(v + 2),
                                              uint16_t(v + 1),
                                              uint16_t(v + 3)};
                    std::memcpy(index + 6 * k, quad, sizeof(quad));
                }
                m_quadIndices->Unlock();
            }
        }
    }
    return m_arrays[0].buffer && m_arrays[kWide].buffer && m_dynamicIndices && m_quadIndices;
}

void CRenderBatch::ReleaseBuffers()
{
    for (sVertexArray& a : m_arrays) {
        if (!a.buffer)
            continue;
        if (a.locked)
            a.buffer->Unlock();
        // The state cache has to let go of the buffer before the release, or it could go on
        // treating a freed buffer as the current stream.
        grStateForgetStream(a.buffer);
        a.buffer->Release();
        // Stride and format are kept because CreateBuffers builds the new buffer from them. The
        // capacity of 0 marks the array as having no room until then.
        a = sVertexArray{a.stride, a.fvf, 0, 0, 0, nullptr, nullptr};
    }
    for (IRenderIndexBuffer** b : {&m_dynamicIndices, &m_quadIndices}) {
        if (*b) {
            (*b)->Release();
            *b = nullptr;
        }
    }
}

void grDrawVertices2(const sVertexArrayTemplate<sVertexXYZDST2>& vertices, int type,
                     int primitiveCount, const sRenderState& state, CBaseTexture* texture0,
                     CBaseTexture* texture1)
{
    // Outside a scene the vertices are dropped, not kept for the next one.
    if (gGr.sceneDepth)
        gRenderBatch.AddVertices2(vertices.Data(), vertices.Count(), type, primitiveCount, state,
                                  texture0, texture1);
}

void grFlushBatch()
{
    if (gGr.sceneDepth)
        gRenderBatch.Flush();
}

IRenderVertexBuffer* grCreateVertexBuffer(int count, uint32_t fvf, int stride)
{
    if (!gGr.device || count < 1 || count > 65535)
        return nullptr;
    // Adds up the parts named by the format. Position, diffuse, specular and two texture sets give
    // 12 + 4 + 4 + 16 = 36, the size of the wide vertex.
    if (stride == 0) {
        const uint32_t position = fvf & RD_FVF_POSITION_MASK;
        stride = position == RD_FVF_XYZ ? 12 : position == RD_FVF_XYZRHW ? 16 : 0;
        if (fvf & RD_FVF_NORMAL)
            stride += 12;
        if (fvf & RD_FVF_DIFFUSE)
            stride += 4;
        if (fvf & RD_FVF_SPECULAR)
            stride += 4;
        const int sets = static_cast<int>((fvf & RD_FVF_TEXCOUNT_MASK) >> RD_FVF_TEXCOUNT_SHIFT);
        stride += 8 * sets;
        // Each texture set has a two-bit size code from bit 16 upward. Code 1 means three floats,
        // 4 bytes more than the two already counted.
        for (int i = 0; i < 4; ++i)
            if (((fvf >> (16 + 2 * i)) & 3) == 1)
                stride += 4;
    }
    IRenderVertexBuffer* buffer = nullptr;
    if (rdFailed(gGr.device->CreateVertexBuffer(static_cast<uint32_t>(count * stride),
                                                RD_USAGE_DYNAMIC | RD_USAGE_WRITEONLY, fvf,
                                                RD_POOL_DEFAULT, &buffer)))
        return nullptr;
    return buffer;
}
