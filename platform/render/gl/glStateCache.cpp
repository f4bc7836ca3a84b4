/*
 * Filters GL state changes: a setter compares its arguments with a remembered copy, returns if
 * they match, and otherwise records the new values and calls GL through gl. The members have no
 * initial values, so Invalidate must run before the first setter; it fills the copy with values
 * chosen to match no normal argument. BindTexture goes through ActiveTexture, so both share the
 * remembered unit. The three Deleted methods make no GL call and only bring the copy back in line
 * with what a deletion did to the bindings.
 */
#include "platform/render/gl/glStateCache.h"
#include "platform/render/gl/glFunctions.h"
#include <cmath>

namespace {

// Not 0, because 0 is a real request (nothing bound) that must still reach GL after Invalidate.
constexpr GLuint kUnknownName = ~0u;
constexpr GLenum kUnknownEnum = ~0u;
// Not -1, because viewport and scissor origins may be negative.
constexpr GLint kUnknownInt = -0x7FFFFFFF;

// NaN never compares equal, so an unknown float is always set.
const float kUnknownFloat = std::nanf("");

// The indices follow the order of eCap. Any capability outside the four would share the slot of
// GL_CULL_FACE, so pass only those four.
int glCapIndex(GLenum capability)
{
    switch (capability) {
    case GL_BLEND: return 0;
    case GL_SCISSOR_TEST: return 1;
    case GL_DEPTH_TEST: return 2;
    default: return 3; // GL_CULL_FACE
    }
}

// The indices follow the order of ePixelStore; pass only the four names listed there.
int glPixelStoreIndex(GLenum name)
{
    switch (name) {
    case GL_PACK_ALIGNMENT: return 0;
    case GL_PACK_ROW_LENGTH: return 1;
    case GL_UNPACK_ALIGNMENT: return 2;
    default: return 3; // GL_UNPACK_ROW_LENGTH
    }
}

} // namespace

// Forgets the copy without touching GL. Needed whenever GL state may have changed behind the
// cache, since a stale match would suppress a call that is needed.
void cGLStateCache::Invalidate()
{
    for (int& c : mCaps) c = -1;
    mBlend[0] = mBlend[1] = mBlendEquation = mDepthFunc = mCullFace = mFrontFace = kUnknownEnum;
    mColorMask = mDepthMask = -1;
    for (int i = 0; i < 4; ++i) {
        mViewport[i] = mScissor[i] = kUnknownInt;
        mClearColor[i] = kUnknownFloat;
    }
    mDepthRange[0] = mDepthRange[1] = mClearDepth = kUnknownFloat;
    for (GLint& p : mPixelStore) p = kUnknownInt;
    mReadFramebuffer = mDrawFramebuffer = kUnknownName;
    for (GLuint& t : mTextures) t = kUnknownName;
    mActiveUnit = ~0u;
    mProgram = mVertexArray = mArrayBuffer = mRenderbuffer = kUnknownName;
}

// ---- Fixed-function state ----------------------------------------------------------------------

void cGLStateCache::Enable(GLenum capability, bool on)
{
    // A reference, so the assignment below updates the remembered slot itself.
    int& known = mCaps[glCapIndex(capability)];
    if (known == int(on)) return;
    known = int(on);
    if (on) gl.Enable(capability);
    else gl.Disable(capability);
}

void cGLStateCache::BlendFunc(GLenum source, GLenum destination)
{
    if (mBlend[0] == source && mBlend[1] == destination) return;
    mBlend[0] = source;
    mBlend[1] = destination;
    gl.BlendFunc(source, destination);
}

void cGLStateCache::BlendEquation(GLenum mode)
{
    if (mBlendEquation == mode) return;
    mBlendEquation = mode;
    gl.BlendEquation(mode);
}

void cGLStateCache::ColorMask(bool red, bool green, bool blue, bool alpha)
{
    // One bit per channel: red, green and blue without alpha give 1 + 2 + 4 = 7. The range is 0 to
    // 15, so -1 never matches.
    const int bits = int(red) | int(green) << 1 | int(blue) << 2 | int(alpha) << 3;
    if (mColorMask == bits) return;
    mColorMask = bits;
    gl.ColorMask(red, green, blue, alpha);
}

void cGLStateCache::DepthMask(bool on)
{
    if (mDepthMask == int(on)) return;
    mDepthMask = int(on);
    gl.DepthMask(on ? GL_TRUE : GL_FALSE);
}

void cGLStateCache::DepthFunc(GLenum func)
{
    if (mDepthFunc == func) return;
    mDepthFunc = func;
    gl.DepthFunc(func);
}

void cGLStateCache::CullFace(GLenum face)
{
    if (mCullFace == face) return;
    mCullFace = face;
    gl.CullFace(face);
}

void cGLStateCache::FrontFace(GLenum direction)
{
    if (mFrontFace == direction) return;
    mFrontFace = direction;
    gl.FrontFace(direction);
}

void cGLStateCache::Viewport(GLint x, GLint y, GLsizei width, GLsizei height)
{
    if (mViewport[0] == x && mViewport[1] == y && mViewport[2] == width && mViewport[3] == height) return;
    mViewport[0] = x, mViewport[1] = y, mViewport[2] = width, mViewport[3] = height;
    gl.Viewport(x, y, width, height);
}

void cGLStateCache::DepthRange(float nearZ, float farZ)
{
    if (mDepthRange[0] == nearZ && mDepthRange[1] == farZ) return;
    mDepthRange[0] = nearZ;
    mDepthRange[1] = farZ;
    gl.DepthRange(nearZ, farZ);
}

void cGLStateCache::Scissor(GLint x, GLint y, GLsizei width, GLsizei height)
{
    if (mScissor[0] == x && mScissor[1] == y && mScissor[2] == width && mScissor[3] == height) return;
    mScissor[0] = x, mScissor[1] = y, mScissor[2] = width, mScissor[3] = height;
    gl.Scissor(x, y, width, height);
}

void cGLStateCache::ClearColor(float red, float green, float blue, float alpha)
{
    if (mClearColor[0] == red && mClearColor[1] == green && mClearColor[2] == blue && mClearColor[3] == alpha)
        return;
    mClearColor[0] = red, mClearColor[1] = green, mClearColor[2] = blue, mClearColor[3] = alpha;
    gl.ClearColor(red, green, blue, alpha);
}

void cGLStateCache::ClearDepth(float depth)
{
    if (mClearDepth == depth) return;
    mClearDepth = depth;
    gl.ClearDepth(depth);
}

void cGLStateCache::PixelStore(GLenum name, GLint value)
{
    GLint& known = mPixelStore[glPixelStoreIndex(name)];
    if (known == value) return;
    known = value;
    gl.PixelStorei(name, value);
}

// ---- Bindings ----------------------------------------------------------------------------------

void cGLStateCache::BindFramebuffer(GLenum target, GLuint framebuffer)
{
    // GL_FRAMEBUFFER makes both flags true; either of the other two targets makes just one true.
    const bool read = target != GL_DRAW_FRAMEBUFFER, draw = target != GL_READ_FRAMEBUFFER;
    // Returns only when each binding point asked for already holds the framebuffer.
    if ((!read || mReadFramebuffer == framebuffer) && (!draw || mDrawFramebuffer == framebuffer)) return;
    // When just one of the two points differs, the target is narrowed to it. With read 3 and draw
    // 5, binding 5 to GL_FRAMEBUFFER becomes a GL_READ_FRAMEBUFFER bind.
    if (read && draw && (mReadFramebuffer != framebuffer) != (mDrawFramebuffer != framebuffer))
        target = mReadFramebuffer != framebuffer ? GL_READ_FRAMEBUFFER : GL_DRAW_FRAMEBUFFER;
    if (read) mReadFramebuffer = framebuffer;
    if (draw) mDrawFramebuffer = framebuffer;
    gl.BindFramebuffer(target, framebuffer);
}

void cGLStateCache::ActiveTexture(unsigned unit)
{
    if (mActiveUnit == unit) return;
    mActiveUnit = unit;
    gl.ActiveTexture(GL_TEXTURE0 + unit);
}

void cGLStateCache::BindTexture(unsigned unit, GLuint texture)
{
    // A match returns without making the unit active, so code that goes on to edit the texture
    // must call ActiveTexture itself. Units from kUnits up are not remembered and bind every time.
    if (unit < kUnits && mTextures[unit] == texture) return;
    // Must come before the bind, because glBindTexture acts on the active unit.
    ActiveTexture(unit);
    if (unit < kUnits) mTextures[unit] = texture;
    gl.BindTexture(GL_TEXTURE_2D, texture);
}

void cGLStateCache::UseProgram(GLuint program)
{
    if (mProgram == program) return;
    mProgram = program;
    gl.UseProgram(program);
}

void cGLStateCache::BindVertexArray(GLuint vertexArray)
{
    // The index buffer binding belongs to the vertex array object and changes with it, so it is
    // not remembered in this class.
    if (mVertexArray == vertexArray) return;
    mVertexArray = vertexArray;
    gl.BindVertexArray(vertexArray);
}

void cGLStateCache::BindArrayBuffer(GLuint buffer)
{
    if (mArrayBuffer == buffer) return;
    mArrayBuffer = buffer;
    gl.BindBuffer(GL_ARRAY_BUFFER, buffer);
}

void cGLStateCache::BindRenderbuffer(GLuint renderbuffer)
{
    if (mRenderbuffer == renderbuffer) return;
    mRenderbuffer = renderbuffer;
    gl.BindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
}

void cGLStateCache::TextureDeleted(GLuint texture)
{
    // Checks every unit, as one texture can be bound to both. Without this, a new texture given
    // the same name by GL would look bound already and its bind would be skipped.
    for (GLuint& t : mTextures)
        if (t == texture) t = 0;
}

void cGLStateCache::BufferDeleted(GLuint buffer)
{
    // Vertex array objects keep their own references to the buffer; cGLVertexArrays::BufferDeleted
    // deals with those.
    if (mArrayBuffer == buffer) mArrayBuffer = 0;
}

void cGLStateCache::RenderbufferDeleted(GLuint renderbuffer)
{
    if (mRenderbuffer == renderbuffer) mRenderbuffer = 0;
}
