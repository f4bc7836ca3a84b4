// Drawing calls that are not sprites: clip rectangle, transforms, rectangles, lines, meshes.
// Coordinates are game coordinates of the current render target (the game screen for the back
// buffer, the target's pixels otherwise). Drawing calls do nothing outside a scene.
#pragma once

#include "platform/render/rdTypes.h"

#include <cstdint>

// ---- Clip rectangle ----------------------------------------------------------------------------
// The viewport with a projection over game units (shifted by half a unit, so a unit square covers
// one pixel at scale 1). Refused (RD_ERR_INVALIDCALL, nothing changes) when left > right or
// top > bottom; otherwise flushes the batch and applies the rectangle clamped to the target.
int grSetClipRect(int left, int top, int right, int bottom);
void grGetClipRect(int* left, int* top, int* right, int* bottom);
// Whether a rectangle of game coordinates lies wholly outside the clip rectangle, a unit to spare
// on each side (the projection's half-unit shift at any scale): a draw there adds no pixel. Never
// under a world transform other than the identity.
bool grRectOffClip(float left, float top, float right, float bottom);
// Stores and applies the rectangle (clamped to the target's game bounds with clamp); returns 0 or
// the device's lost-device result (the rectangle is then applied by the next grBeginScene). The
// device viewport never reaches past the target.
int grApplyViewport(int left, int top, int right, int bottom, bool clamp);

// ---- World transform ---------------------------------------------------------------------------
// Only while a scene is open: flushes the batch, makes the matrix current and sets it on the
// device (the device's result); outside a scene nothing happens and 0 is returned.
int grSetTransform(const sRenderMatrix& matrix);
int grLoadTransform(const sRenderMatrix& matrix); // the same as grSetTransform
void grGetTransform(sRenderMatrix* matrix);
void grMultTransform(const sRenderMatrix& matrix); // current = matrix x current (matrix acts first)
// A stack of 16 matrices: a push beyond 16 and a pop of an empty stack are ignored.
void grPushMatrix();
void grPopMatrix(); // loads the matrix popped
int grGetMatrixDepth();

// ---- Primitives (game coordinates, colours 32-bit ARGB) ----------------------------------------
void grFillRect(int x0, int y0, int x1, int y1, uint32_t argb); // one quad, no flush
void grDrawLine(int x0, int y0, int x1, int y1, uint32_t argb); // one line segment, no flush
void grDrawRect(int x0, int y0, int x1, int y1, uint32_t argb); // closed outline, flushed at once
struct sRenderState;
class CBaseSprite;
// Triangles of coloured vertices (positions: x, y pairs). With indices (three per triangle, each
// below vertexCount, else nothing is drawn) a triangle list; without, the vertices as a strip of
// vertexCount - 2 triangles (only up to 1024 triangles and 2048 vertices), flushed at once.
void grDrawColoredMesh(const sRenderState& state, int vertexCount, const float* positions,
                       const uint32_t* colours, int triangleCount, const uint16_t* indices);
// The same textured from frame 0 of a one-piece sprite (uvs: page coordinates 0 to 1); nothing
// when frame 0 has more than one piece.
void grDrawTexturedMesh(const sRenderState& state, CBaseSprite* sprite, int vertexCount,
                        const float* positions, const uint32_t* colours, const float* uvs,
                        int triangleCount, const uint16_t* indices);
