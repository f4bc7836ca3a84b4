// Drawing calls that are not sprites: clip rectangle, transforms, rectangles, lines, meshes.
// Coordinates are game coordinates of the current render target (the game screen for the back
// buffer, the target's pixels otherwise). Drawing calls do nothing outside a scene.
#pragma once

#include "platform/render/rdTypes.h"

// ---- Clip rectangle ----------------------------------------------------------------------------
// The viewport with a projection over game units (shifted by half a unit, so a unit square covers
// one pixel at scale 1). Refused (RD_ERR_INVALIDCALL, nothing changes) when left > right or
// top > bottom; otherwise flushes the batch and applies the rectangle clamped to the target.
int grSetClipRect(int left, int top, int right, int bottom);
void grGetClipRect(int* left, int* top, int* right, int* bottom);
// Stores and applies the rectangle (clamped to the target's game bounds with clamp); returns 0 or
// the device's lost-device result (the rectangle is then applied by the next grBeginScene). The
// device viewport never reaches past the target.
int grApplyViewport(int left, int top, int right, int bottom, bool clamp);
