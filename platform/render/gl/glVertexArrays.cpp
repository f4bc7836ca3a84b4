/*
 * Finds or makes the vertex array object of a format and respecifies its pointers only when the
 * stream changed. Bind stores the position of its entry in mBound, and BindIndices works on that
 * entry, so it must follow Bind while the object is still bound. Buffer name 0 in an entry forces
 * the next real buffer to be set.
 */
#include "platform/render/gl/glVertexArrays.h"
#include "platform/render/gl/glFunctions.h"
#include "platform/render/gl/glProgram.h"

void cGLVertexArrays::SetMissingAttributes()
{
    // These values belong to the context, not to a vertex array object, so they serve all formats.
    gl.VertexAttrib4f(GLA_DIFFUSE, 1.0f, 1.0f, 1.0f, 1.0f);
    gl.VertexAttrib4f(GLA_SPECULAR, 0.0f, 0.0f, 0.0f, 0.0f);
    gl.VertexAttrib4f(GLA_TEX0, 0.0f, 0.0f, 0.0f, 1.0f);
    gl.VertexAttrib4f(GLA_TEX1, 0.0f, 0.0f, 0.0f, 1.0f);
}

void cGLVertexArrays::Bind(cGLStateCache& cache, uint32_t fvf, const sRenderVertexLayout& l, GLuint buffer,
                           uint32_t offset, uint32_t stride)
{
    size_t index = 0;
    while (index < mArrays.size() && mArrays[index].fvf != fvf) ++index;
    if (index == mArrays.size()) {
        sArray made{fvf, 0, 0, 0, 0, 0};
        gl.GenVertexArrays(1, &made.name);
        // Bound before the enables, because the enabled flags are stored in the bound object.
        cache.BindVertexArray(made.name);
        gl.EnableVertexAttribArray(GLA_POSITION);
        const int32_t present[4] = {l.diffuse, l.specular, l.tex[0], l.tex[1]};
        const GLuint slots[4] = {GLA_DIFFUSE, GLA_SPECULAR, GLA_TEX0, GLA_TEX1};
        for (int i = 0; i < 4; ++i)
            if (present[i] >= 0) gl.EnableVertexAttribArray(slots[i]);
        mArrays.push_back(made);
    }
    sArray& a = mArrays[index];
    mBound = index;
    cache.BindVertexArray(a.name);
    if (a.buffer == buffer && a.offset == offset && a.stride == stride) return;
    a.buffer = buffer;
    a.offset = offset;
    a.stride = stride;
    // glVertexAttribPointer captures the buffer bound here, so this must come first.
    cache.BindArrayBuffer(buffer);
    // With a buffer bound, the pointer is a byte offset: offset 1024 and field 12 give 1036.
    auto at = [offset](int32_t field) { return reinterpret_cast<const void*>(uintptr_t(offset) + uintptr_t(field)); };
    const GLsizei s = GLsizei(stride);
    gl.VertexAttribPointer(GLA_POSITION, 3, GL_FLOAT, GL_FALSE, s, at(0));
    // Colours are 32-bit ARGB: bytes B, G, R, A.
    if (l.diffuse >= 0) gl.VertexAttribPointer(GLA_DIFFUSE, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, s, at(l.diffuse));
    if (l.specular >= 0) gl.VertexAttribPointer(GLA_SPECULAR, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, s, at(l.specular));
    if (l.tex[0] >= 0) gl.VertexAttribPointer(GLA_TEX0, 2, GL_FLOAT, GL_FALSE, s, at(l.tex[0]));
    if (l.tex[1] >= 0) gl.VertexAttribPointer(GLA_TEX1, 2, GL_FLOAT, GL_FALSE, s, at(l.tex[1]));
}

void cGLVertexArrays::BindIndices(GLuint buffer)
{
    // Before any Bind, mBound is the largest size_t, so this returns.
    if (mBound >= mArrays.size() || mArrays[mBound].indices == buffer) return;
    mArrays[mBound].indices = buffer;
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer);
}

void cGLVertexArrays::BufferDeleted(GLuint buffer)
{
    // Names can be reused by GL, so an old match must not survive.
    for (sArray& a : mArrays) {
        if (a.buffer == buffer) a.buffer = 0;
        if (a.indices == buffer) a.indices = 0;
    }
}

void cGLVertexArrays::Destroy()
{
    for (sArray& a : mArrays) gl.DeleteVertexArrays(1, &a.name);
    mArrays.clear();
    mBound = ~size_t(0);
}
