// Drawing captured where it reaches the device: every run the draw batch draws (draw state,
// textures, primitive type, vertices) with the render target, viewport and transforms it is
// drawn with, and every clear of the frame code, in order. Off (no capture set) it costs the
// batch one pointer test per append and per flush. A measuring tool: grDrawReplay.h draws a
// capture again.
#pragma once

#include "engine/graphics/sRenderState.h"
#include "engine/graphics/sVertex.h"
#include "platform/render/IRenderDevice.h"

#include <cstddef>
#include <vector>

// Where a step draws: target, depth surface, viewport and the three transforms.
struct sGrDrawPlace {
    IRenderSurface* target = nullptr;
    IRenderSurface* depth = nullptr;
    sRenderViewport viewport{};
    sRenderMatrix world{}, view{}, projection{};

    bool operator==(const sGrDrawPlace& other) const;
};

struct sGrCapturedStep {
    bool clear = false;
    sGrDrawPlace place;
    // A draw: the batch's run. type is the batch's (GR_PT_QUADLIST or a device type).
    sRenderState state{};
    IRenderTexture* textures[2] = {nullptr, nullptr};
    int type = 0;
    int primitives = 0;
    size_t firstVertex = 0; // in the capture's vertices
    int vertexCount = 0;
    // A clear.
    uint32_t clearFlags = 0, argb = 0;
    float z = 1.0f;
};

class cGrDrawCapture {
public:
    std::vector<sGrCapturedStep> steps;
    std::vector<sVertexXYZDST2> vertices;
    size_t runFrom = 0; // first vertex of the run being batched

    void Clear()
    {
        steps.clear();
        vertices.clear();
        runFrom = 0;
    }
};

// The capture being filled; null while off (the hooks below are called only when it is set).
extern cGrDrawCapture* gGrDrawCapture;
// Starts capturing into capture (appending to what it holds); null stops.
void grSetDrawCapture(cGrDrawCapture* capture);

// ---- Hooks of the batch and the frame code ---------------------------------------------------
// Vertices appended to the batched run.
void grCaptureVertices(const sVertexXYZDST1* vertices, int count);
void grCaptureVertices(const sVertexXYZDST2* vertices, int count);
// The batched run is drawn: its vertexCount vertices are the ones appended since the last run
// (a run begun before the capture started is not recorded).
void grCaptureRun(const sRenderState& state, IRenderTexture* texture0, IRenderTexture* texture1,
                  int type, int primitives, int vertexCount);
void grCaptureDropRun(); // the batched run is dropped undrawn
// device->Clear, recorded while capturing.
tRenderResult grDeviceClear(uint32_t flags, uint32_t argb, float z, uint32_t stencil);
