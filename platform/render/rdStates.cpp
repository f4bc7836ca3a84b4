/*
 * Puts a state block back to its starting values. The block is zeroed first, then the render
 * states, the per-stage tables, the transforms and the viewport are written over the zeros.
 * Finally every dirty bit is set, so that a backend going by them applies the whole block again.
 */
#include "platform/render/rdStates.h"
#include <cstring>

void rdDefaultStates(sRenderStateBlock& s, bool depthEnabled)
{
    // States not named below rely on this to start at 0. Clearing raw bytes works because the
    // block holds plain numbers; a member with a constructor would not survive it.
    std::memset(&s, 0, sizeof s);
    uint32_t* r = s.render;
    r[RD_RS_ZENABLE] = depthEnabled ? 1 : 0;
    r[RD_RS_FILLMODE] = RD_FILL_SOLID;
    r[RD_RS_SHADEMODE] = RD_SHADE_GOURAUD;
    r[RD_RS_ZWRITEENABLE] = 1;
    r[RD_RS_LASTPIXEL] = 1;
    r[RD_RS_SRCBLEND] = RD_BLEND_ONE;
    r[RD_RS_DESTBLEND] = RD_BLEND_ZERO;
    r[RD_RS_CULLMODE] = RD_CULL_CCW;
    r[RD_RS_ZFUNC] = RD_CMP_LESSEQUAL;
    r[RD_RS_ALPHAFUNC] = RD_CMP_ALWAYS;
    r[RD_RS_FOGSTART] = 0;
    r[RD_RS_FOGEND] = 0x3F800000;           // 1.0f
    r[RD_RS_FOGDENSITY] = 0x3F800000;
    r[RD_RS_TEXTUREFACTOR] = 0xFFFFFFFF;
    r[RD_RS_CLIPPING] = 1;
    r[RD_RS_LIGHTING] = 1;
    r[RD_RS_COLORVERTEX] = 1;
    r[RD_RS_LOCALVIEWER] = 1;
    r[RD_RS_DIFFUSEMATERIALSOURCE] = RD_MCS_COLOR1;
    r[RD_RS_SPECULARMATERIALSOURCE] = RD_MCS_COLOR2;
    r[RD_RS_COLORWRITEENABLE] = 0xF;
    r[RD_RS_BLENDOP] = RD_BLENDOP_ADD;
    for (uint32_t i = 0; i < RD_MAX_STAGES; ++i) {
        uint32_t* t = s.stage[i];
        // Stage 0 alone is active; the others still get full arguments, so enabling one needs just
        // its operation.
        t[RD_TSS_COLOROP] = i == 0 ? RD_TOP_MODULATE : RD_TOP_DISABLE;
        t[RD_TSS_COLORARG1] = RD_TA_TEXTURE;
        t[RD_TSS_COLORARG2] = RD_TA_CURRENT;
        t[RD_TSS_ALPHAOP] = i == 0 ? RD_TOP_SELECTARG1 : RD_TOP_DISABLE;
        t[RD_TSS_ALPHAARG1] = RD_TA_TEXTURE;
        t[RD_TSS_ALPHAARG2] = RD_TA_CURRENT;
        // Each stage reads the coordinate set of its own number.
        t[RD_TSS_TEXCOORDINDEX] = i;
        t[RD_TSS_RESULTARG] = RD_TA_CURRENT;
        uint32_t* p = s.sampler[i];
        p[RD_SAMP_ADDRESSU] = p[RD_SAMP_ADDRESSV] = p[RD_SAMP_ADDRESSW] = RD_TADDRESS_WRAP;
        p[RD_SAMP_MAGFILTER] = p[RD_SAMP_MINFILTER] = RD_TEXF_POINT;
        p[RD_SAMP_MIPFILTER] = RD_TEXF_NONE;
    }
    s.world = s.view = s.projection = rdMatrixIdentity();
    // The size stays 0 because no target is known here; the depth range is the full 0 to 1.
    s.viewport = sRenderViewport{0, 0, 0, 0, 0.0f, 1.0f};
    s.fvf = 0;
    s.dirty = RD_DIRTY_ALL;
}
