// The device-state cache: device states are set only when they change, on two levels. A draw
// state (sRenderState) equal to the one applied last costs one comparison; otherwise each device
// state it maps to is set only when its mirror differs. The vertex format, stream source and
// stage textures are cached the same way.
#pragma once

#include "engine/graphics/sRenderState.h"
#include "platform/render/IRenderDevice.h"

// Every mirror byte becomes 0xEF (a value no state has), the bindings unknown; then the scene
// defaults are set through the mirrors and the applied state is sRenderState(1, 1, 1, 0).
void grStateSceneDefaults();
// Forgets the vertex format, stream source and stage textures (set again at their next use).
void grStateForgetBindings();

// Applies the draw state's device states that differ from the mirrors (nothing when it equals
// the state applied last).
void grStateApply(const sRenderState& state);
const sRenderState& grStateApplied();

void grStateSetRender(eRenderState state, uint32_t value);
void grStateSetStage(uint32_t stage, eTextureStageState type, uint32_t value);
void grStateSetSampler(uint32_t sampler, eSamplerState type, uint32_t value);
void grStateSetFVF(uint32_t fvf);
void grStateSetStream(IRenderVertexBuffer* buffer, uint32_t stride);
void grStateSetTexture(uint32_t stage, IRenderTexture* texture);
void grStateForgetStream(IRenderVertexBuffer* buffer); // the buffer is going away

// Mirror values (0xEFEFEFEF for a state not set since the scene began).
uint32_t grStateGetRender(eRenderState state);
uint32_t grStateGetStage(uint32_t stage, eTextureStageState type);
uint32_t grStateGetSampler(uint32_t sampler, eSamplerState type);
