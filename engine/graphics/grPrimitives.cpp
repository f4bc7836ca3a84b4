// Filled rectangles, lines, outlines and meshes through the batch.
#include "engine/graphics/CBaseSprite.h"
#include "engine/graphics/CRenderBatch.h"
#include "engine/graphics/grDraw.h"
#include "engine/graphics/grGlobals.h"

namespace {

// Untextured shape of one colour: the colour's alpha is used only when it is below 255.
sRenderState ShapeState(uint32_t argb)
{
    // A colour of 0x80FF0000 has alpha 128 and selects the alpha operation, while 0xFFFF0000 has
    // 255 and disables it. The shift is unsigned, so the alpha comes out as 0 to 255.
    return sRenderState(RD_TOP_SELECTARG2, (argb >> 24) < 255 ? RD_TOP_SELECTARG2 : RD_TOP_DISABLE,
                        RD_TOP_DISABLE, GR_BLEND_ALPHA);
}

sVertexXYZDST1 Vertex(float x, float y, uint32_t argb)
{
    return sVertexXYZDST1{x, y, 0.0f, argb, 0, 0.0f, 0.0f};
}

} // namespace

void grFillRect(int x0, int y0, int x1, int y1, uint32_t argb)
{
    if (!gGr.sceneDepth)
        return;
    const float l = float(x0), t = float(y0), r = float(x1), b = float(y1);
    // The corners go top left, top right, bottom left, bottom right, row by row and not round the
    // edge as in grDrawRect.
    const sVertexXYZDST1 quad[4] = {Vertex(l, t, argb), Vertex(r, t, argb), Vertex(l, b, argb),
                                    Vertex(r, b, argb)};
    // One quad of four vertices is left in the batch without a flush, so it reaches the device at
    // a later flush, at the latest in grEndScene.
    gRenderBatch.AddVertices(quad, 4, GR_PT_QUADLIST, 1, ShapeState(argb), nullptr, nullptr);
}

void grDrawLine(int x0, int y0, int x1, int y1, uint32_t argb)
{
    if (!gGr.sceneDepth)
        return;
    const sVertexXYZDST1 line[2] = {Vertex(float(x0), float(y0), argb),
                                    Vertex(float(x1), float(y1), argb)};
    gRenderBatch.AddVertices(line, 2, RD_PT_LINELIST, 1, ShapeState(argb), nullptr, nullptr);
}

void grDrawRect(int x0, int y0, int x1, int y1, uint32_t argb)
{
    if (!gGr.sceneDepth)
        return;
    const float l = float(x0), t = float(y0), r = float(x1), b = float(y1);
    // The first corner is repeated at the end, since a strip of four lines needs five vertices to
    // close.
    const sVertexXYZDST1 outline[5] = {Vertex(l, t, argb), Vertex(r, t, argb), Vertex(r, b, argb),
                                       Vertex(l, b, argb), Vertex(l, t, argb)};
    gRenderBatch.AddVertices(outline, 5, RD_PT_LINESTRIP, 4, ShapeState(argb), nullptr, nullptr);
    // Drawn at once, because a line strip continued with further vertices would gain a line
    // joining the two shapes.
    gRenderBatch.Flush();
}

// A mesh as a triangle list (with indices) or a strip (without), on stage 0's texture.
void grDrawMesh(const sRenderState& state, CBaseTexture* texture, int vertexCount,
                const float* positions, const uint32_t* colours, const float* uvs,
                int triangleCount, const uint16_t* indices)
{
    // Positions hold two floats per vertex and colours one value; both are required, while the
    // texture and uvs may be null.
    if (!gGr.sceneDepth || !positions || !colours || vertexCount < 1)
        return;
    if (indices) {
        if (triangleCount < 1)
            return;
        // Every index is checked before any vertex is built, so a bad mesh is dropped whole, not
        // drawn in part. With 4 vertices the indices 0 to 3 pass.
        for (int i = 0; i < triangleCount * 3; ++i)
            if (indices[i] >= vertexCount)
                return; // an index past the vertices: nothing is drawn
        // The indices are expanded to one vertex per triangle corner: 4 vertices with 6 indices
        // become 6 vertices and 2 triangles, and shared corners are copied.
        sVertexArrayTemplate<sVertexXYZDST2> list(triangleCount * 3);
        for (int i = 0; i < triangleCount * 3; ++i) {
            const int k = indices[i];
            list[i] = sVertexXYZDST2{
                positions[2 * k],        positions[2 * k + 1],        0.0f, colours[k], 0,
                uvs ? uvs[2 * k] : 0.0f, uvs ? uvs[2 * k + 1] : 0.0f, 0.0f, 0.0f};
        }
        grDrawVertices2(list, RD_PT_TRIANGLELIST, triangleCount, state, texture, nullptr);
        return;
    }
    // The triangle count only limits a strip: its triangles are the vertices less two.
    if (triangleCount > 1024 || vertexCount > 2048 || vertexCount < 3)
        return;
    sVertexArrayTemplate<sVertexXYZDST1> strip(vertexCount);
    for (int k = 0; k < vertexCount; ++k)
        strip[k] =
            sVertexXYZDST1{positions[2 * k],        positions[2 * k + 1],       0.0f, colours[k], 0,
                           uvs ? uvs[2 * k] : 0.0f, uvs ? uvs[2 * k + 1] : 0.0f};
    // The number drawn comes from the vertices alone: 5 of them give 3 triangles, whatever
    // triangleCount says.
    gRenderBatch.AddVertices(strip.Data(), vertexCount, RD_PT_TRIANGLESTRIP, vertexCount - 2, state,
                             texture, nullptr);
    // Flushed for the same reason as the outline: vertices added to this strip would form
    // triangles linking two meshes.
    gRenderBatch.Flush();
}

void grDrawColoredMesh(const sRenderState& state, int vertexCount, const float* positions,
                       const uint32_t* colours, int triangleCount, const uint16_t* indices)
{
    // Without uvs the mesh gets texture coordinates of 0.
    grDrawMesh(state, nullptr, vertexCount, positions, colours, nullptr, triangleCount, indices);
}

void grDrawTexturedMesh(const sRenderState& state, CBaseSprite* sprite, int vertexCount,
                        const float* positions, const uint32_t* colours, const float* uvs,
                        int triangleCount, const uint16_t* indices)
{
    if (!gGr.sceneDepth || !sprite)
        return;
    // Restore runs before the frame table is read, so the page pointer is the one valid after it.
    sprite->Restore();
    const sSpriteFrameTable& frames = sprite->m_frames;
    if (frames.rowCount < 1 || frames.rows[0].count != 1)
        return; // frame 0 must be one piece of one page
    // The uvs are passed on unchanged, so they address the whole page texture and not just the
    // sprite's piece of it.
    grDrawMesh(state, frames.rows[0].pieces[0].page, vertexCount, positions, colours, uvs,
               triangleCount, indices);
}
