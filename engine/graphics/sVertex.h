// Vertices of the draw batch (game coordinates; z is 0 in every engine drawing call) and the
// owning vertex array that drawing calls fill.
#pragma once

#include "engine/base/memAlloc.h"
#include "platform/render/rdConstants.h"

#include <cstdint>

// x, y, z; diffuse and specular ARGB (specular is added to the textured result); u, v.
struct sVertexXYZDST1 {
    float x, y, z;
    uint32_t diffuse, specular;
    float u, v;
};
// The same with a second texture pair for stage 1.
struct sVertexXYZDST2 {
    float x, y, z;
    uint32_t diffuse, specular;
    float u0, v0, u1, v1;
};
static_assert(sizeof(sVertexXYZDST1) == 28 && sizeof(sVertexXYZDST2) == 36, "vertex sizes");

constexpr uint32_t kFvfXYZDST1 =
    RD_FVF_XYZ | RD_FVF_DIFFUSE | RD_FVF_SPECULAR | RD_FVF_TEX1; // 0x1C2
constexpr uint32_t kFvfXYZDST2 =
    RD_FVF_XYZ | RD_FVF_DIFFUSE | RD_FVF_SPECULAR | RD_FVF_TEX2; // 0x2C2

// Vertices widened to the second form (second texture pair 0, 0) or copied.
inline void grWidenVertices(sVertexXYZDST2* to, const sVertexXYZDST1* from, int count)
{
    for (int i = 0; i < count; ++i) {
        const sVertexXYZDST1& v = from[i];
        to[i] = sVertexXYZDST2{v.x, v.y, v.z, v.diffuse, v.specular, v.u, v.v, 0.0f, 0.0f};
    }
}
inline void grWidenVertices(sVertexXYZDST2* to, const sVertexXYZDST2* from, int count)
{
    for (int i = 0; i < count; ++i)
        to[i] = from[i];
}

// An owning array of vertices; its elements are freed with it.
template <class V> class sVertexArrayTemplate {
public:
    sVertexArrayTemplate() = default;
    explicit sVertexArrayTemplate(int count) { Resize(count); }
    sVertexArrayTemplate(const sVertexArrayTemplate&) = delete;
    sVertexArrayTemplate& operator=(const sVertexArrayTemplate&) = delete;
    ~sVertexArrayTemplate() { memFree(m_vertices); }

    // count vertices, all zero; the previous ones are dropped.
    void Resize(int count)
    {
        memFree(m_vertices);
        m_count = count > 0 ? count : 0;
        m_vertices = static_cast<V*>(memAlloc(sizeof(V) * static_cast<size_t>(m_count)));
        for (int i = 0; i < m_count; ++i)
            m_vertices[i] = V{};
    }
    int Count() const { return m_count; }
    V* Data() { return m_vertices; }
    const V* Data() const { return m_vertices; }
    V& operator[](int i) { return m_vertices[i]; }
    const V& operator[](int i) const { return m_vertices[i]; }

private:
    V* m_vertices = nullptr;
    int m_count = 0;
};
