// The draw batch: every drawing call of the engine hands its vertices, primitive type, draw
// state and textures to the one batch, which appends them to a dynamic vertex buffer and draws
// a run only when the next one cannot join it.
//
// Batch-break rules: a run is drawn (flushed) before the next one is appended when
//   - the array kind, primitive type, draw state (sRenderState::IsDifferent), texture 0,
//     texture 1 or flag byte differs from the batched run's, or
//   - batched vertices + the new ones would reach 2048, or batched primitives + the new ones
//     would reach 1024 (so at most 511 quads per draw call), or
//   - the vertex buffer has no room left after its used part (it then wraps to the start with
//     a discarding lock);
// and when a caller flushes because it changes what the batch does not track: the world
// transform, the clip rectangle and viewport, the render target, a clear, the end of the scene.
// A single run of more vertices than the buffer holds is split into whole primitives for lists
// and quads, and refused for strips. Quads (GR_PT_QUADLIST) are four vertices, top-left,
// top-right, bottom-left, bottom-right, drawn through a static index buffer, (4k, 4k+1, 4k+2)
// and (4k+2, 4k+1, 4k+3); a run of one quad is drawn as a two-triangle strip.
#pragma once

#include "engine/graphics/sRenderState.h"
#include "engine/graphics/sVertex.h"
#include "platform/render/IRenderDevice.h"

struct CBaseTexture;

constexpr int GR_PT_QUADLIST = 7; // batch primitive type: quads of four vertices

class CRenderBatch {
public:
    static constexpr int kBufferVertices = 2048;   // per vertex buffer
    static constexpr int kMaxRunVertices = 2048;   // batched vertices stay below
    static constexpr int kMaxRunPrimitives = 1024; // batched primitives stay below
    static constexpr int kIndexCount = 3072;       // 512 quads
    static constexpr int kArrayWide = 2;           // the 36-byte array every caller uses

    CRenderBatch();
    CRenderBatch(const CRenderBatch&) = delete;
    CRenderBatch& operator=(const CRenderBatch&) = delete;

    // Flushes unless the new run joins the batched one (rules above); then takes its kind, type,
    // flag, state and textures.
    void Prepare(int arrayKind, int type, int vertexCount, int primitiveCount, uint8_t flag,
                 const sRenderState& state, CBaseTexture* texture0, CBaseTexture* texture1);
    // Appends vertices (widened to 36 bytes, second texture pair 0, 0).
    void AddVertices(const sVertexXYZDST1* vertices, int count, int type, int primitiveCount,
                     const sRenderState& state, CBaseTexture* texture0, CBaseTexture* texture1);
    void AddVertices2(const sVertexXYZDST2* vertices, int count, int type, int primitiveCount,
                      const sRenderState& state, CBaseTexture* texture0, CBaseTexture* texture1);
    void Flush();         // draws the batch; nothing when it is empty
    void Reset();         // empties it without drawing; the default state
    bool CreateBuffers(); // the missing buffers; fills the quad indices
    void ReleaseBuffers();

    int BatchedVertices() const { return m_batchedVertices; }
    int BatchedPrimitives() const { return m_batchedPrimitives; }

private:
    struct sVertexArray {
        uint32_t stride, fvf;
        int start, used, capacity;
        void* locked;
        IRenderVertexBuffer* buffer;
    };

    template <class V>
    void Append(const V* vertices, int count, int type, int primitiveCount,
                const sRenderState& state, CBaseTexture* texture0, CBaseTexture* texture1);
    void* Lock(int count); // room for count vertices in array B, or null

    int m_kind = 0;
    int m_type = 0;
    sRenderState m_state;
    uint8_t m_flag = 0;
    CBaseTexture* m_textures[2] = {nullptr, nullptr};
    sVertexArray m_arrays[2]; // A: 28-byte vertices (created, never drawn from); B: 36
    IRenderIndexBuffer* m_dynamicIndices = nullptr; // created and released, never filled
    IRenderIndexBuffer* m_quadIndices = nullptr;
    int m_batchedVertices = 0;
    int m_batchedPrimitives = 0;
};

extern CRenderBatch gRenderBatch;

// Batch calls of the drawing code.
void grDrawVertices2(const sVertexArrayTemplate<sVertexXYZDST2>& vertices, int type,
                     int primitiveCount, const sRenderState& state, CBaseTexture* texture0,
                     CBaseTexture* texture1);
void grFlushBatch(); // Flush while a scene is open
// A dynamic write-only vertex buffer in the default pool; null unless 1 <= count <= 65535. A
// stride of 0 is worked out from the format.
IRenderVertexBuffer* grCreateVertexBuffer(int count, uint32_t fvf, int stride);
