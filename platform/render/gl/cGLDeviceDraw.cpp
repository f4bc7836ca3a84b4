// gl device: states, Clear and draw calls.
#include "platform/render/gl/cGLDevice.h"
#include "platform/render/gl/glFormats.h"
#include "platform/render/gl/glFunctions.h"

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

} // namespace

void cGLDevice::ApplyStates()
{
    const uint32_t* rs = mStates.render;
    if (mStates.dirty & (RD_DIRTY_RENDER | RD_DIRTY_TARGET)) {
        if (rs[RD_RS_ALPHABLENDENABLE]) gl.Enable(GL_BLEND);
        else gl.Disable(GL_BLEND);
        // Colour and alpha blend with the same factors.
        GLenum src = glBlendFactor(rs[RD_RS_SRCBLEND]), dst = glBlendFactor(rs[RD_RS_DESTBLEND]);
        if (rs[RD_RS_SRCBLEND] == RD_BLEND_BOTHSRCALPHA) src = GL_SRC_ALPHA, dst = GL_ONE_MINUS_SRC_ALPHA;
        if (rs[RD_RS_SRCBLEND] == RD_BLEND_BOTHINVSRCALPHA) src = GL_ONE_MINUS_SRC_ALPHA, dst = GL_SRC_ALPHA;
        gl.BlendFunc(src, dst);
        gl.BlendEquation(glBlendEquationFor(rs[RD_RS_BLENDOP]));
        // A target without alpha keeps the 1 it was cleared with.
        const uint32_t mask = rs[RD_RS_COLORWRITEENABLE];
        gl.ColorMask(mask & RD_COLORWRITE_RED, mask & RD_COLORWRITE_GREEN, mask & RD_COLORWRITE_BLUE,
                     (mask & RD_COLORWRITE_ALPHA) && rdFormatHasAlpha(mTarget->Desc().format));
        gl.DepthMask(rs[RD_RS_ZWRITEENABLE] ? GL_TRUE : GL_FALSE);
        gl.DepthFunc(glCompareFor(rs[RD_RS_ZFUNC]));
        // Rows are stored top first, so a triangle clockwise on screen is counter-clockwise to GL.
        if (rs[RD_RS_CULLMODE] == RD_CULL_CW || rs[RD_RS_CULLMODE] == RD_CULL_CCW) {
            gl.Enable(GL_CULL_FACE);
            gl.CullFace(GL_BACK);
            gl.FrontFace(rs[RD_RS_CULLMODE] == RD_CULL_CW ? GL_CW : GL_CCW);
        } else {
            gl.Disable(GL_CULL_FACE);
        }
    }
    if (rs[RD_RS_ZENABLE] && mDepth) gl.Enable(GL_DEPTH_TEST);
    else gl.Disable(GL_DEPTH_TEST);
    if (mStates.dirty & (RD_DIRTY_VIEWPORT | RD_DIRTY_TARGET)) {
        const sRenderViewport& v = mStates.viewport;
        gl.Viewport(v.x, v.y, GLsizei(v.width), GLsizei(v.height));
        gl.DepthRange(v.minZ, v.maxZ);
    }
    const sRenderRect area = ClipArea();
    gl.Enable(GL_SCISSOR_TEST);
    gl.Scissor(area.left, area.top, area.right - area.left, area.bottom - area.top);
    if (mStates.dirty & RD_DIRTY_SAMPLERS) ApplySamplers();
}

void cGLDevice::ApplySamplers()
{
    for (uint32_t i = 0; i < RD_MAX_STAGES; ++i) {
        const uint32_t* ss = mStates.sampler[i];
        const GLuint s = mSamplers[i];
        gl.SamplerParameteri(s, GL_TEXTURE_WRAP_S, glAddressFor(ss[RD_SAMP_ADDRESSU]));
        gl.SamplerParameteri(s, GL_TEXTURE_WRAP_T, glAddressFor(ss[RD_SAMP_ADDRESSV]));
        gl.SamplerParameteri(s, GL_TEXTURE_MAG_FILTER, ss[RD_SAMP_MAGFILTER] >= RD_TEXF_LINEAR ? GL_LINEAR : GL_NEAREST);
        gl.SamplerParameteri(s, GL_TEXTURE_MIN_FILTER, ss[RD_SAMP_MINFILTER] >= RD_TEXF_LINEAR ? GL_LINEAR : GL_NEAREST);
        const uint32_t b = ss[RD_SAMP_BORDERCOLOR];
        const float border[4] = {float((b >> 16) & 255) / 255.0f, float((b >> 8) & 255) / 255.0f,
                                 float(b & 255) / 255.0f, float(b >> 24) / 255.0f};
        gl.SamplerParameterfv(s, GL_TEXTURE_BORDER_COLOR, border);
        gl.BindSampler(i, s);
    }
}

void cGLDevice::BindTextures(bool hasTexture[2])
{
    for (uint32_t i = 0; i < RD_MAX_STAGES; ++i) {
        cRenderTexture* t = mTextures[i];
        hasTexture[i] = t != nullptr;
        gl.ActiveTexture(GL_TEXTURE0 + i);
        gl.BindTexture(GL_TEXTURE_2D, t ? t->backendName : 0);
        sRenderRect r;
        if (t && t->TakeDirty(r)) {
            sGLFormat f;
            glFormatFor(t->Desc().format, f);
            const uint32_t bpp = rdFormatBytes(t->Desc().format);
            gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
            gl.PixelStorei(GL_UNPACK_ROW_LENGTH, GLint(t->Desc().width));
            gl.TexSubImage2D(GL_TEXTURE_2D, 0, r.left, r.top, r.right - r.left, r.bottom - r.top, f.format, f.type,
                             t->Pixels() + size_t(r.top) * t->Pitch() + size_t(r.left) * bpp);
            gl.PixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        }
    }
}

void cGLDevice::SetVertexInput(const sRenderVertexLayout& l)
{
    gl.BindVertexArray(mVao);
    gl.BindBuffer(GL_ARRAY_BUFFER, mStream->backendName);
    const GLsizei stride = GLsizei(mStreamStride);
    auto at = [this](int32_t offset) { return reinterpret_cast<const void*>(uintptr_t(mStreamOffset) + uintptr_t(offset)); };
    gl.EnableVertexAttribArray(GLA_POSITION);
    gl.VertexAttribPointer(GLA_POSITION, 3, GL_FLOAT, GL_FALSE, stride, at(0));
    // Colours are 32-bit ARGB: bytes B, G, R, A. Missing diffuse is white, missing specular black.
    const struct { GLuint slot; int32_t offset; bool color; float fallback; } fields[4] = {
        {GLA_DIFFUSE, l.diffuse, true, 1.0f}, {GLA_SPECULAR, l.specular, true, 0.0f},
        {GLA_TEX0, l.tex[0], false, 0.0f}, {GLA_TEX1, l.tex[1], false, 0.0f}};
    for (const auto& f : fields) {
        if (f.offset < 0) {
            gl.DisableVertexAttribArray(f.slot);
            gl.VertexAttrib4f(f.slot, f.fallback, f.fallback, f.fallback, f.color ? f.fallback : 1.0f);
            continue;
        }
        gl.EnableVertexAttribArray(f.slot);
        if (f.color) gl.VertexAttribPointer(f.slot, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(f.offset));
        else gl.VertexAttribPointer(f.slot, 2, GL_FLOAT, GL_FALSE, stride, at(f.offset));
    }
}

tRenderResult cGLDevice::DoClear(uint32_t flags, uint32_t argb, float z, uint32_t, const sRenderRect& area)
{
    MakeCurrent();
    if (!BindTarget()) return RD_ERR_INVALIDCALL;
    gl.Enable(GL_SCISSOR_TEST);
    gl.Scissor(area.left, area.top, area.right - area.left, area.bottom - area.top);
    GLbitfield mask = 0;
    if (flags & RD_CLEAR_TARGET) {
        gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        const float alpha = rdFormatHasAlpha(mTarget->Desc().format) ? float(argb >> 24) / 255.0f : 1.0f;
        gl.ClearColor(float((argb >> 16) & 255) / 255.0f, float((argb >> 8) & 255) / 255.0f, float(argb & 255) / 255.0f,
                      alpha);
        mask |= GL_COLOR_BUFFER_BIT;
    }
    if (flags & RD_CLEAR_ZBUFFER) {
        gl.DepthMask(GL_TRUE);
        gl.ClearDepth(z);
        mask |= GL_DEPTH_BUFFER_BIT;
    }
    gl.Clear(mask);
    mStates.dirty |= RD_DIRTY_RENDER;       // masks changed above
    return RD_OK;
}

tRenderResult cGLDevice::DoDraw(const sRenderDraw& d)
{
    MakeCurrent();
    if (!BindTarget()) return RD_ERR_INVALIDCALL;
    ApplyStates();
    bool hasTexture[2];
    BindTextures(hasTexture);
    if (!mProgram.Apply(mStates, hasTexture)) return RD_ERR_INVALIDCALL;
    mStates.dirty = 0;
    UploadDirty(*mStream, GL_ARRAY_BUFFER);
    SetVertexInput(d.layout);
    const GLenum mode = glPrimitiveFor(d.type);
    if (d.indexed) {
        UploadDirty(*mIndices, GL_ELEMENT_ARRAY_BUFFER);
        gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, mIndices->backendName);
        gl.DrawElementsBaseVertex(mode, GLsizei(d.vertexCount), GL_UNSIGNED_SHORT,
                                  reinterpret_cast<const void*>(uintptr_t(d.startIndex) * 2), d.baseVertex);
    } else {
        gl.DrawArrays(mode, GLint(d.startVertex), GLsizei(d.vertexCount));
    }
    if (mStates.render[RD_RS_LASTPIXEL] && (d.type == RD_PT_LINELIST || d.type == RD_PT_LINESTRIP)) DrawLastPixels(d);
    return gl.GetError() == GL_NO_ERROR ? RD_OK : RD_ERR_INVALIDCALL;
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
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, mPointIndices);
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mLastPixels.size() * 4), mLastPixels.data(), GL_STREAM_DRAW);
    gl.DrawElements(GL_POINTS, GLsizei(mLastPixels.size()), GL_UNSIGNED_INT, nullptr);
}
