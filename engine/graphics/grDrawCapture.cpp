// The draw capture's hooks.
#include "engine/graphics/grDrawCapture.h"

#include "engine/graphics/grGlobals.h"

#include <cstring>

// Records what the batch draws as steps over one shared vertex array. Vertices are appended as the
// batch takes them, and runFrom marks where the pending run starts; grCaptureRun turns that run
// into a step, and grCaptureDropRun cuts it off again. grDeviceClear adds its own step among the
// draws and still clears the device. The batch hooks use gGrDrawCapture unchecked, so they may be
// called only while it is set.
cGrDrawCapture* gGrDrawCapture = nullptr;

namespace {

sGrDrawPlace CapturePlace()
{
    // The references the surface getters add are given back at once, so a place holds bare
    // pointers, good only while the surfaces live.
    sGrDrawPlace place;
    IRenderDevice* device = gGr.device;
    if (!rdFailed(device->GetRenderTarget(0, &place.target)) && place.target)
        place.target->Release(); // the device holds it while it is bound
    if (!rdFailed(device->GetDepthStencilSurface(&place.depth)) && place.depth)
        place.depth->Release();
    else
        place.depth = nullptr;
    device->GetViewport(place.viewport);
    device->GetTransform(RD_TS_WORLD, place.world);
    device->GetTransform(RD_TS_VIEW, place.view);
    device->GetTransform(RD_TS_PROJECTION, place.projection);
    return place;
}

template <class V> void CaptureWideVertices(const V* vertices, int count)
{
    std::vector<sVertexXYZDST2>& to = gGrDrawCapture->vertices;
    const size_t at = to.size();
    to.resize(at + static_cast<size_t>(count));
    // The address is taken after the resize, which may have moved the array.
    grWidenVertices(to.data() + at, vertices, count);
}

} // namespace

bool sGrDrawPlace::operator==(const sGrDrawPlace& other) const
{
    return target == other.target && depth == other.depth &&
           std::memcmp(&viewport, &other.viewport, sizeof viewport) == 0 &&
           std::memcmp(&world, &other.world, sizeof world) == 0 &&
           std::memcmp(&view, &other.view, sizeof view) == 0 &&
           std::memcmp(&projection, &other.projection, sizeof projection) == 0;
}

void grSetDrawCapture(cGrDrawCapture* capture)
{
    gGrDrawCapture = capture;
    // What the capture already holds stays; the next run is counted from its end.
    if (capture)
        capture->runFrom = capture->vertices.size();
}

void grCaptureVertices(const sVertexXYZDST1* vertices, int count)
{
    CaptureWideVertices(vertices, count);
}

void grCaptureVertices(const sVertexXYZDST2* vertices, int count)
{
    CaptureWideVertices(vertices, count);
}

void grCaptureRun(const sRenderState& state, IRenderTexture* texture0, IRenderTexture* texture1,
                  int type, int primitives, int vertexCount)
{
    cGrDrawCapture& c = *gGrDrawCapture;
    // The counts differ when capturing began in mid-run: with 8 of 12 vertices batched earlier, 4
    // are here, 4 != 12, and they are dropped.
    if (c.vertices.size() - c.runFrom == static_cast<size_t>(vertexCount) && gGr.device) {
        sGrCapturedStep step;
        step.place = CapturePlace();
        step.state = state;
        step.textures[0] = texture0;
        step.textures[1] = texture1;
        step.type = type;
        step.primitives = primitives;
        step.firstVertex = c.runFrom;
        step.vertexCount = vertexCount;
        c.steps.push_back(step);
    } else {
        c.vertices.resize(c.runFrom);
    }
    c.runFrom = c.vertices.size();
}

void grCaptureDropRun()
{
    gGrDrawCapture->vertices.resize(gGrDrawCapture->runFrom);
}

tRenderResult grDeviceClear(uint32_t flags, uint32_t argb, float z, uint32_t stencil)
{
    if (gGrDrawCapture) {
        sGrCapturedStep step;
        step.clear = true;
        step.place = CapturePlace();
        step.clearFlags = flags;
        step.argb = argb;
        step.z = z;
        gGrDrawCapture->steps.push_back(step);
    }
    return gGr.device->Clear(flags, argb, z, stencil);
}
