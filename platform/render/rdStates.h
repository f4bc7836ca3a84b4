// The state a device keeps between calls, with the defaults of a new or reset device.
#pragma once
#include "platform/render/rdTypes.h"

enum eRenderDirty : uint32_t {          // what changed since the backend last applied it
    RD_DIRTY_RENDER = 1, RD_DIRTY_STAGES = 2, RD_DIRTY_SAMPLERS = 4, RD_DIRTY_TRANSFORM = 8,
    RD_DIRTY_VIEWPORT = 16, RD_DIRTY_TARGET = 32, RD_DIRTY_TEXTURES = 64, RD_DIRTY_ALL = 127,
};

struct sRenderStateBlock {
    uint32_t        render[RD_RENDER_STATE_COUNT];
    uint32_t        stage[RD_MAX_STAGES][RD_TEXTURE_STAGE_STATE_COUNT];
    uint32_t        sampler[RD_MAX_STAGES][RD_SAMPLER_STATE_COUNT];
    sRenderMatrix   world, view, projection;
    sRenderViewport viewport;
    uint32_t        fvf;
    uint32_t        dirty;              // eRenderDirty bits
};

// Defaults: no blending (one, zero), depth test on only with an automatic depth surface
// (less-or-equal, writes on), culling counter-clockwise, last pixel on, lighting on, colour
// writes all, texture factor white; stage 0 modulates texture by current colour and selects
// texture alpha, stage 1 disabled; samplers wrap with point filtering; identity transforms.
void rdDefaultStates(sRenderStateBlock& s, bool depthEnabled);
