// A captured frame (grDrawCapture.h) drawn again on the same device with the fewest draw calls
// that give the same pixels: the floor a frame's pixel work sets.
//
// Plan(capture, true) groups the draws: a clear or a change of render target ends a run of
// draws, and only draws within one run are regrouped. Each draw joins the latest group of its
// kind (same place: viewport and transforms; same draw state, textures and primitive class) as
// long as no draw of a later group overlaps it on the target (bounding rectangles in pixels,
// clipped to the viewport), unless both only add to the target (destination factor one, a
// source factor that does not read the target): saturating adds of terms that do not read the
// target give the same bytes in any order (barring float rounding on a tie; the LevelFrame
// benchmark compares the bytes of each run).
// The groups keep apart what the device decides per draw call: whether texels fall 1:1 on
// pixels (nearest sampling) and whether every vertex alpha is 255. The rectangles without
// blending or with the normal blend and vertex alpha 255 that open a run after a clear stay
// calls of their own, in order, as the device keeps opaque ones out of its put-off clear. Not
// kept apart: whether the texture rectangle a call spans is opaque (the device may blend a
// grouped call where it left single draws unblended; the pixels are the same).
// Quads and triangle lists are drawn as indexed triangle lists with the batch's corner order;
// triangle strips as strips, joined by triangles without area; line strips are never grouped.
// Plan(capture, false) keeps one call per captured run, in order.
//
// Draw() uploads the vertices and indices and draws the calls inside a device scene of its own,
// then puts back the target, depth surface, viewport, transforms and statistics it found.
#pragma once

#include "engine/graphics/grDrawCapture.h"

#include <cstdint>
#include <vector>

class cGrDrawReplay {
public:
    cGrDrawReplay() = default;
    cGrDrawReplay(const cGrDrawReplay&) = delete;
    cGrDrawReplay& operator=(const cGrDrawReplay&) = delete;
    ~cGrDrawReplay() { Release(); }

    void Plan(const cGrDrawCapture& capture, bool sorted);
    // Draws the planned frame; present: the back buffer shown afterwards. False when the device
    // refused a buffer or the scene.
    bool Draw(bool present);
    int DrawCalls() const { return m_drawCalls; }
    void Release(); // the device buffers

private:
    struct sCall {
        bool clear = false;
        int place = 0; // in m_places
        sRenderState state{};
        IRenderTexture* textures[2] = {nullptr, nullptr};
        ePrimitiveType type = RD_PT_TRIANGLELIST;
        bool indexed = true; // else baseVertex is the first vertex
        int32_t baseVertex = 0;
        uint32_t vertexCount = 0, startIndex = 0, primitives = 0;
        uint32_t clearFlags = 0, argb = 0;
        float z = 1.0f;
    };
    bool Upload();

    std::vector<sGrDrawPlace> m_places;
    std::vector<sCall> m_calls;
    std::vector<sVertexXYZDST2> m_vertices;
    std::vector<uint16_t> m_indices;
    int m_drawCalls = 0;
    IRenderVertexBuffer* m_vertexBuffer = nullptr;
    IRenderIndexBuffer* m_indexBuffer = nullptr;
    uint32_t m_vertexCapacity = 0, m_indexCapacity = 0;
};
