// gl device: first draws of state combinations, made with the device into the top-left pixel of
// the new back buffer (cleared again afterwards). A software driver compiles its pixel code for
// each combination of program, blending and texture format at the first draw that uses it; drawn
// here, that work is not left to the frame that first needs it.
#include "platform/render/gl/cGLDevice.h"
#include "platform/render/gl/glFunctions.h"

namespace {

// State combinations that first appear in the middle of a level: the engine's tinted texture
// state (stage 0 modulates texture and diffuse) with additive blending (blend byte: source |
// destination << 4), on an A8R8G8B8 texture.
const uint32_t kGLWarmBlends[] = {0x25, 0x22};

// One quad over the whole viewport, in the engine's vertex format (0x2C2).
struct sGLWarmVertex {
    float x, y, z;
    uint32_t diffuse, specular;
    float u0, v0, u1, v1;
};

} // namespace

void cGLDevice::WarmUp()
{
    cRenderSurface* back = BackBuffer();
    if (!back || !BindTarget()) return;
    const sRenderStateBlock saved = mStates;
    sRenderStateBlock& s = mStates;
    s.stage[0][RD_TSS_COLORARG1] = s.stage[0][RD_TSS_ALPHAARG1] = RD_TA_TEXTURE;
    s.stage[0][RD_TSS_COLORARG2] = s.stage[0][RD_TSS_ALPHAARG2] = RD_TA_DIFFUSE;
    s.stage[1][RD_TSS_COLOROP] = s.stage[1][RD_TSS_ALPHAOP] = RD_TOP_DISABLE;
    s.sampler[0][RD_SAMP_ADDRESSU] = s.sampler[0][RD_SAMP_ADDRESSV] = RD_TADDRESS_CLAMP;
    s.sampler[0][RD_SAMP_MAGFILTER] = s.sampler[0][RD_SAMP_MINFILTER] = RD_TEXF_LINEAR;
    s.render[RD_RS_ZENABLE] = s.render[RD_RS_ZWRITEENABLE] = 0;
    s.render[RD_RS_CULLMODE] = RD_CULL_NONE;
    s.render[RD_RS_COLORWRITEENABLE] = 0xF;
    s.viewport = sRenderViewport{0, 0, 1, 1, 0.0f, 1.0f};   // the top-left pixel only
    mTransform = rdMatrixIdentity();

    const sGLWarmVertex quad[4] = {{-1, -1, 0, 0x80FFFFFF, 0, 0, 0, 0, 0}, {1, -1, 0, 0x80FFFFFF, 0, 1, 0, 0, 0},
                                   {-1, 1, 0, 0x80FFFFFF, 0, 0, 1, 0, 0}, {1, 1, 0, 0x80FFFFFF, 0, 1, 1, 0, 0}};
    GLuint buffer = 0;
    gl.GenBuffers(1, &buffer);
    mCache.BindArrayBuffer(buffer);
    gl.BufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
    const uint32_t fvf = RD_FVF_XYZ | RD_FVF_DIFFUSE | RD_FVF_SPECULAR | (2u << RD_FVF_TEXCOUNT_SHIFT);
    const sRenderVertexLayout layout = rdVertexLayout(fvf);
    const GLuint texture = MakeTexture(sRenderSurfaceDesc{RD_FMT_A8R8G8B8, RD_RTYPE_TEXTURE, 0, RD_POOL_MANAGED, 2, 2});
    mCache.BindTexture(1, 0);
    mCache.BindTexture(0, texture);
    s.stage[0][RD_TSS_COLOROP] = s.stage[0][RD_TSS_ALPHAOP] = RD_TOP_MODULATE;
    s.render[RD_RS_ALPHABLENDENABLE] = 1;
    for (uint32_t blend : kGLWarmBlends) {
        s.render[RD_RS_SRCBLEND] = blend & 15;
        s.render[RD_RS_DESTBLEND] = blend >> 4;
        ApplyRenderStates();
        ApplyViewport();
        ApplySamplers();
        const bool hasTexture[2] = {true, false};
        if (!mProgram.Select(mCache, s, hasTexture, false)) break;
        mProgram.SetUniforms(mTransform, s);
        mArrays.Bind(mCache, fvf, layout, buffer, 0, sizeof(sGLWarmVertex));
        gl.DrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    }

    gl.DeleteTextures(1, &texture);
    mCache.TextureDeleted(texture);
    gl.DeleteBuffers(1, &buffer);
    mCache.BufferDeleted(buffer);
    mArrays.BufferDeleted(buffer);
    mStates = saved;
    mStates.dirty = RD_DIRTY_ALL;
    mSpecular = -1;
    ClearNewTarget(*back);                                   // the back buffer as it was made
    gl.GetError();                                           // nothing of this reaches a later check
}
