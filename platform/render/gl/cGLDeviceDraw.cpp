// gl device: states and draw calls.
#include "platform/render/gl/cGLDevice.h"
#include "platform/render/gl/glFormats.h"
#include "platform/render/gl/glFunctions.h"
#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

GLenum glBlendFactor(uint32_t factor)
{
    switch (factor) {
    case RD_BLEND_ZERO: return GL_ZERO;
    case RD_BLEND_ONE: return GL_ONE;
    case RD_BLEND_SRCCOLOR: return GL_SRC_COLOR;
    case RD_BLEND_INVSRCCOLOR: return GL_ONE_MINUS_SRC_COLOR;
    case RD_BLEND_SRCALPHA: return GL_SRC_ALPHA;
    case RD_BLEND_INVSRCALPHA: return GL_ONE_MINUS_SRC_ALPHA;
    case RD_BLEND_DESTALPHA: return GL_DST_ALPHA;
    case RD_BLEND_INVDESTALPHA: return GL_ONE_MINUS_DST_ALPHA;
    case RD_BLEND_DESTCOLOR: return GL_DST_COLOR;
    case RD_BLEND_INVDESTCOLOR: return GL_ONE_MINUS_DST_COLOR;
    case RD_BLEND_SRCALPHASAT: return GL_SRC_ALPHA_SATURATE;
    default: return GL_ONE;
    }
}

GLenum glBlendEquationFor(uint32_t op)
{
    switch (op) {
    case RD_BLENDOP_SUBTRACT: return GL_FUNC_SUBTRACT;
    case RD_BLENDOP_REVSUBTRACT: return GL_FUNC_REVERSE_SUBTRACT;
    case RD_BLENDOP_MIN: return GL_MIN;
    case RD_BLENDOP_MAX: return GL_MAX;
    default: return GL_FUNC_ADD;
    }
}

GLenum glCompareFor(uint32_t cmp)
{
    return cmp >= RD_CMP_NEVER && cmp <= RD_CMP_ALWAYS ? GL_NEVER + (cmp - RD_CMP_NEVER) : GL_ALWAYS;
}

GLint glAddressFor(uint32_t mode)
{
    switch (mode) {
    case RD_TADDRESS_MIRROR: return GL_MIRRORED_REPEAT;
    case RD_TADDRESS_CLAMP: return GL_CLAMP_TO_EDGE;
    case RD_TADDRESS_BORDER: return GL_CLAMP_TO_BORDER;
    default: return GL_REPEAT;
    }
}

GLenum glPrimitiveFor(uint32_t type)
{
    switch (type) {
    case RD_PT_LINELIST: return GL_LINES;
    case RD_PT_LINESTRIP: return GL_LINE_STRIP;
    case RD_PT_TRIANGLESTRIP: return GL_TRIANGLE_STRIP;
    default: return GL_TRIANGLES;
    }
}

// The opaque flags of the texture's blocks that the rectangle touches, from their texels: alpha
// 255 everywhere (formats with alpha other than A8R8G8B8 are not looked at).
void glUpdateOpaqueBlocks(cRenderTexture& t, const sRenderRect& r)
{
    const uint32_t format = t.Desc().format, width = t.Desc().width, height = t.Desc().height;
    const uint32_t block = cRenderTexture::kOpaqueBlock;
    const uint32_t columns = (width + block - 1) / block, rows = (height + block - 1) / block;
    t.opaqueBlocks.resize(size_t(columns) * rows, 0);
    for (uint32_t by = uint32_t(r.top) / block; by * block < uint32_t(r.bottom); ++by)
        for (uint32_t bx = uint32_t(r.left) / block; bx * block < uint32_t(r.right); ++bx) {
            bool opaque = !rdFormatHasAlpha(format);
            if (format == RD_FMT_A8R8G8B8) {
                opaque = true;
                for (uint32_t y = by * block; opaque && y < std::min(height, (by + 1) * block); ++y) {
                    const uint8_t* alpha = t.Pixels() + size_t(y) * t.Pitch() + size_t(bx) * block * 4 + 3;
                    for (uint32_t x = bx * block; x < std::min(width, (bx + 1) * block); ++x, alpha += 4)
                        if (*alpha != 255) { opaque = false; break; }
                }
            }
            t.opaqueBlocks[size_t(by) * columns + bx] = opaque;
        }
}

// One axis of the texels that sampling reads between two texture coordinates (linear filtering
// one texel more each side); false when that reaches past the texture and the address mode
// does not clamp it to the edge.
bool glTexelSpan(float c0, float c1, int32_t size, bool linear, uint32_t address, int32_t& first, int32_t& last)
{
    if (!(c0 >= 0.0f && c1 <= 1.0f)) return false;
    first = int32_t(std::floor(c0 * float(size))) - (linear ? 1 : 0);
    last = int32_t(std::floor(c1 * float(size))) + (linear ? 1 : 0);
    if ((first < 0 || last >= size) && address != RD_TADDRESS_CLAMP) return false;
    first = std::max(first, 0);
    last = std::min(last, size - 1);
    return true;
}

// Whether the combiner's alpha is known to be 1 (one) or 0 (!one) in every fragment, from what
// is known of its inputs.
struct sAlphaKnown {
    bool one;
    bool diffuse, texture[RD_MAX_STAGES], tFactor;

    bool Argument(uint32_t arg, bool current, uint32_t stage) const
    {
        if (arg & RD_TA_COMPLEMENT) return false;
        switch (arg & RD_TA_SELECTMASK) {
        case RD_TA_DIFFUSE: return diffuse;
        case RD_TA_TEXTURE: return texture[stage];
        case RD_TA_TFACTOR: return tFactor;
        case RD_TA_SPECULAR: return false;
        default: return current;
        }
    }

    // The alpha after the stages, as the shader combines it (glProgram.cpp; results clamped).
    bool Result(const sRenderStateBlock& s) const
    {
        bool current = diffuse;
        for (uint32_t i = 0; i < RD_MAX_STAGES; ++i) {
            const uint32_t* t = s.stage[i];
            if (t[RD_TSS_COLOROP] == RD_TOP_DISABLE) break;
            const uint32_t op = t[RD_TSS_ALPHAOP];
            if (op == RD_TOP_DISABLE) continue;
            const bool a = Argument(t[RD_TSS_ALPHAARG1], current, i);
            const bool b = Argument(t[RD_TSS_ALPHAARG2], current, i);
            if (op == RD_TOP_SELECTARG2) current = b;
            else if (op >= RD_TOP_MODULATE && op <= RD_TOP_MODULATE4X) current = one ? a && b : a || b;
            else if (op == RD_TOP_ADD) current = one ? a || b : a && b;
            else current = a;
        }
        return current;
    }
};

} // namespace

// Blending, masks, depth and culling: after a render state, the target or the depth surface
// changed.
void cGLDevice::ApplyRenderStates()
{
    const uint32_t* rs = mStates.render;
    mCache.Enable(GL_BLEND, rs[RD_RS_ALPHABLENDENABLE] != 0);
    // Colour and alpha blend with the same factors.
    GLenum src = glBlendFactor(rs[RD_RS_SRCBLEND]), dst = glBlendFactor(rs[RD_RS_DESTBLEND]);
    if (rs[RD_RS_SRCBLEND] == RD_BLEND_BOTHSRCALPHA) src = GL_SRC_ALPHA, dst = GL_ONE_MINUS_SRC_ALPHA;
    if (rs[RD_RS_SRCBLEND] == RD_BLEND_BOTHINVSRCALPHA) src = GL_ONE_MINUS_SRC_ALPHA, dst = GL_SRC_ALPHA;
    mCache.BlendFunc(src, dst);
    mCache.BlendEquation(glBlendEquationFor(rs[RD_RS_BLENDOP]));
    // A target without alpha keeps the 1 it was cleared with.
    const uint32_t mask = rs[RD_RS_COLORWRITEENABLE];
    mCache.ColorMask(mask & RD_COLORWRITE_RED, mask & RD_COLORWRITE_GREEN, mask & RD_COLORWRITE_BLUE,
                     (mask & RD_COLORWRITE_ALPHA) && rdFormatHasAlpha(mTarget->Desc().format));
    mCache.DepthMask(rs[RD_RS_ZWRITEENABLE] != 0);
    mCache.DepthFunc(glCompareFor(rs[RD_RS_ZFUNC]));
    mCache.Enable(GL_DEPTH_TEST, rs[RD_RS_ZENABLE] && mDepth);
    // Rows are stored top first, so a triangle clockwise on screen is counter-clockwise to GL.
    const bool cull = rs[RD_RS_CULLMODE] == RD_CULL_CW || rs[RD_RS_CULLMODE] == RD_CULL_CCW;
    mCache.Enable(GL_CULL_FACE, cull);
    if (cull) {
        mCache.CullFace(GL_BACK);
        mCache.FrontFace(rs[RD_RS_CULLMODE] == RD_CULL_CW ? GL_CW : GL_CCW);
    }
}

// Viewport, depth range and the scissor of the viewport within the target.
void cGLDevice::ApplyViewport()
{
    const sRenderViewport& v = mStates.viewport;
    mCache.Viewport(v.x, v.y, GLsizei(v.width), GLsizei(v.height));
    mCache.DepthRange(v.minZ, v.maxZ);
    const sRenderRect area = ClipArea();
    mCache.Enable(GL_SCISSOR_TEST, true);
    mCache.Scissor(area.left, area.top, area.right - area.left, area.bottom - area.top);
}

void cGLDevice::ApplySamplers()
{
    const eSamplerState used[5] = {RD_SAMP_ADDRESSU, RD_SAMP_ADDRESSV, RD_SAMP_MAGFILTER, RD_SAMP_MINFILTER,
                                   RD_SAMP_BORDERCOLOR};
    for (uint32_t i = 0; i < RD_MAX_STAGES; ++i) {
        const uint32_t* ss = mStates.sampler[i];
        uint32_t* applied = mSamplerStates[i];
        const GLuint s = mSamplers[i];
        for (eSamplerState state : used) {
            const uint32_t value = ss[state];
            if (applied[state] == value) continue;
            applied[state] = value;
            switch (state) {
            case RD_SAMP_ADDRESSU: gl.SamplerParameteri(s, GL_TEXTURE_WRAP_S, glAddressFor(value)); break;
            case RD_SAMP_ADDRESSV: gl.SamplerParameteri(s, GL_TEXTURE_WRAP_T, glAddressFor(value)); break;
            case RD_SAMP_MAGFILTER:
                gl.SamplerParameteri(s, GL_TEXTURE_MAG_FILTER, value >= RD_TEXF_LINEAR ? GL_LINEAR : GL_NEAREST);
                break;
            case RD_SAMP_MINFILTER:
                gl.SamplerParameteri(s, GL_TEXTURE_MIN_FILTER, value >= RD_TEXF_LINEAR ? GL_LINEAR : GL_NEAREST);
                break;
            default: {
                const float border[4] = {float((value >> 16) & 255) / 255.0f, float((value >> 8) & 255) / 255.0f,
                                         float(value & 255) / 255.0f, float(value >> 24) / 255.0f};
                gl.SamplerParameterfv(s, GL_TEXTURE_BORDER_COLOR, border);
                break;
            }
            }
        }
    }
}

// Binds the stage textures and uploads the rectangle of each that changed since.
void cGLDevice::BindTextures()
{
    for (uint32_t i = 0; i < RD_MAX_STAGES; ++i) {
        cRenderTexture* t = mTextures[i];
        mCache.BindTexture(i, t ? t->backendName : 0);
        sRenderRect r;
        if (t && t->TakeDirty(r)) {
            sGLFormat f;
            glFormatFor(t->Desc().format, f);
            const uint32_t bpp = rdFormatBytes(t->Desc().format);
            mCache.ActiveTexture(i);
            mCache.PixelStore(GL_UNPACK_ALIGNMENT, 1);
            mCache.PixelStore(GL_UNPACK_ROW_LENGTH, GLint(t->Desc().width));
            gl.TexSubImage2D(GL_TEXTURE_2D, 0, r.left, r.top, r.right - r.left, r.bottom - r.top, f.format, f.type,
                             t->Pixels() + size_t(r.top) * t->Pitch() + size_t(r.left) * bpp);
            glUpdateOpaqueBlocks(*t, r);
        }
    }
}

tRenderResult cGLDevice::DoDraw(const sRenderDraw& d)
{
    MakeCurrent();
    if (mClear.pending && mTarget && mTarget->Id() != mClear.targetId) FlushClear();
    if (!BindTarget()) return RD_ERR_INVALIDCALL;
    const uint32_t dirty = mStates.dirty;
    if (dirty & (RD_DIRTY_RENDER | RD_DIRTY_TARGET)) ApplyRenderStates();
    if (dirty & (RD_DIRTY_VIEWPORT | RD_DIRTY_TARGET)) ApplyViewport();
    if (dirty & RD_DIRTY_SAMPLERS) ApplySamplers();
    BindTextures();                                     // textures' opaque flags up to date
    const bool normalBlend = NormalBlend();
    const bool blend = normalBlend ? !FragmentAlphaIs(d, true) : mStates.render[RD_RS_ALPHABLENDENABLE] != 0;
    mCache.Enable(GL_BLEND, blend);
    const int specular = mStates.render[RD_RS_SPECULARENABLE] && HasSpecular(d) ? 1 : 0;
    if ((dirty & (RD_DIRTY_STAGES | RD_DIRTY_RENDER | RD_DIRTY_TEXTURES)) || specular != mSpecular) {
        const bool hasTexture[2] = {mTextures[0] != nullptr, mTextures[1] != nullptr};
        mSpecular = -1;
        if (!mProgram.Select(mCache, mStates, hasTexture, specular == 1)) return RD_ERR_INVALIDCALL;
        mSpecular = specular;
    }
    if (dirty & RD_DIRTY_TRANSFORM)
        mTransform = rdMatrixMultiply(rdMatrixMultiply(mStates.world, mStates.view), mStates.projection);
    ApplyFilters(d);
    if (mClear.pending) {
        const eCover cover = ClearCovered(d);
        if (cover == eCover::None) {
            FlushClear();
            ApplyRenderStates();                        // the clear set its own mask and scissor
            ApplyViewport();
            mCache.Enable(GL_BLEND, blend);
        } else if (cover == eCover::OverBlack) {
            mCache.Enable(GL_BLEND, false);             // its pixels still wait for the black
        }
    }
    mProgram.SetUniforms(mTransform, mStates);
    mStates.dirty = 0;
    UploadDirty(*mStream);
    // Fragments of alpha 0 under the normal blend change no pixel (nor depth, when it is not written).
    const bool depthWrites = mStates.render[RD_RS_ZENABLE] && mDepth && mStates.render[RD_RS_ZWRITEENABLE];
    if (normalBlend && !depthWrites && FragmentAlphaIs(d, false))
        return RD_OK;
    mArrays.Bind(mCache, mStates.fvf, d.layout, mStream->backendName, mStreamOffset, mStreamStride);
    const GLenum mode = glPrimitiveFor(d.type);
    if (d.indexed) {
        UploadDirty(*mIndices);
        mArrays.BindIndices(mIndices->backendName);
        gl.DrawElementsBaseVertex(mode, GLsizei(d.vertexCount), GL_UNSIGNED_SHORT,
                                  reinterpret_cast<const void*>(uintptr_t(d.startIndex) * 2), d.baseVertex);
    } else {
        gl.DrawArrays(mode, GLint(d.startVertex), GLsizei(d.vertexCount));
    }
    if (mStates.render[RD_RS_LASTPIXEL] && (d.type == RD_PT_LINELIST || d.type == RD_PT_LINESTRIP)) DrawLastPixels(d);
    return !mCheckErrors || gl.GetError() == GL_NO_ERROR ? RD_OK : RD_ERR_INVALIDCALL;
}

// Whether every vertex the draw reads has diffuse alpha 255 (0 for !one).
bool cGLDevice::DiffuseAlphaIs(const sRenderDraw& d, bool one) const
{
    if (d.layout.diffuse < 0) return one;               // a missing diffuse reads white
    const uint8_t alpha = one ? 255 : 0;
    const uint8_t* v = mStream->Bytes() + mStreamOffset + size_t(d.firstVertex) * mStreamStride + d.layout.diffuse;
    for (uint32_t i = 0; i < d.vertexSpan; ++i, v += mStreamStride)
        if (v[3] != alpha) return false;                // bytes B, G, R, A
    return true;
}

// The normal blend (source alpha, inverse source alpha, added): true when on.
bool cGLDevice::NormalBlend() const
{
    const uint32_t* rs = mStates.render;
    return rs[RD_RS_ALPHABLENDENABLE] && rs[RD_RS_BLENDOP] == RD_BLENDOP_ADD &&
           ((rs[RD_RS_SRCBLEND] == RD_BLEND_SRCALPHA && rs[RD_RS_DESTBLEND] == RD_BLEND_INVSRCALPHA) ||
            rs[RD_RS_SRCBLEND] == RD_BLEND_BOTHSRCALPHA);
}

// Whether every fragment's alpha is 1 (one) or 0 (!one): the normal blend then gives the
// fragment itself, or leaves the target as it was.
bool cGLDevice::FragmentAlphaIs(const sRenderDraw& d, bool one) const
{
    const uint32_t* rs = mStates.render;
    sAlphaKnown known{};
    known.one = one;
    known.tFactor = (rs[RD_RS_TEXTUREFACTOR] >> 24) == (one ? 255u : 0u);
    for (uint32_t i = 0; i < RD_MAX_STAGES && one; ++i)
        known.texture[i] = TextureOpaque(d, i);
    known.diffuse = DiffuseAlphaIs(d, one);
    return known.diffuse || one ? known.Result(mStates) : false;
}

// Whether every texel the stage's texture gives the draw has alpha 255 (a missing texture reads
// white), from the rectangle its vertices' texture coordinates span.
bool cGLDevice::TextureOpaque(const sRenderDraw& d, uint32_t stage) const
{
    const cRenderTexture* t = mTextures[stage];
    if (!t) return true;
    if (mStates.stage[stage][RD_TSS_TEXTURETRANSFORMFLAGS] != 0) return false;
    const int32_t at = d.layout.tex[(mStates.stage[stage][RD_TSS_TEXCOORDINDEX] & 0xFFFF) == 1 ? 1 : 0];
    float u0 = 0.0f, v0 = 0.0f, u1 = 0.0f, v1 = 0.0f;    // a missing set reads (0, 0)
    if (at >= 0) {
        const uint8_t* v = mStream->Bytes() + mStreamOffset + size_t(d.firstVertex) * mStreamStride + at;
        u0 = v0 = INFINITY;
        u1 = v1 = -INFINITY;
        for (uint32_t i = 0; i < d.vertexSpan; ++i, v += mStreamStride) {
            float uv[2];
            std::memcpy(uv, v, sizeof uv);
            u0 = std::min(u0, uv[0]), u1 = std::max(u1, uv[0]);
            v0 = std::min(v0, uv[1]), v1 = std::max(v1, uv[1]);
        }
    }
    if (t->opaqueBlocks.empty()) return false;
    const uint32_t* ss = mStates.sampler[stage];
    const bool linear = ss[RD_SAMP_MAGFILTER] >= RD_TEXF_LINEAR || ss[RD_SAMP_MINFILTER] >= RD_TEXF_LINEAR;
    const int32_t width = int32_t(t->Desc().width), height = int32_t(t->Desc().height);
    int32_t x0, x1, y0, y1;
    if (!glTexelSpan(u0, u1, width, linear, ss[RD_SAMP_ADDRESSU], x0, x1) ||
        !glTexelSpan(v0, v1, height, linear, ss[RD_SAMP_ADDRESSV], y0, y1))
        return false;
    const int32_t block = int32_t(cRenderTexture::kOpaqueBlock);
    const int32_t columns = (width + block - 1) / block;
    for (int32_t by = y0 / block; by <= y1 / block; ++by)
        for (int32_t bx = x0 / block; bx <= x1 / block; ++bx)
            if (!t->opaqueBlocks[size_t(by) * columns + bx]) return false;
    return true;
}

bool cGLDevice::HasSpecular(const sRenderDraw& d) const
{
    if (d.layout.specular < 0) return false;            // missing specular reads black
    const uint8_t* v = mStream->Bytes() + mStreamOffset + size_t(d.firstVertex) * mStreamStride + d.layout.specular;
    for (uint32_t i = 0; i < d.vertexSpan; ++i, v += mStreamStride)
        if (v[0] | v[1] | v[2]) return true;            // bytes B, G, R (alpha is not added)
    return false;
}

// GL leaves out the end pixel of every line; a line drawn with the last-pixel state on gets it
// as a one-pixel point at each segment's end (list) or at the final vertex (strip).
void cGLDevice::DrawLastPixels(const sRenderDraw& d)
{
    mLastPixels.clear();
    auto vertexAt = [&](uint32_t k) {
        if (!d.indexed) return uint32_t(d.startVertex + k);
        const uint8_t* b = mIndices->Bytes() + (size_t(d.startIndex) + k) * 2;
        return uint32_t(d.baseVertex + int32_t(b[0] | (b[1] << 8)));
    };
    if (d.type == RD_PT_LINELIST)
        for (uint32_t i = 0; i < d.primitiveCount; ++i) mLastPixels.push_back(vertexAt(2 * i + 1));
    else
        mLastPixels.push_back(vertexAt(d.primitiveCount));
    mCache.BindArrayBuffer(mPointIndices);
    gl.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(mLastPixels.size() * 4), mLastPixels.data(), GL_STREAM_DRAW);
    mArrays.BindIndices(mPointIndices);
    gl.DrawElements(GL_POINTS, GLsizei(mLastPixels.size()), GL_UNSIGNED_INT, nullptr);
}
