// The GL context's state as the gl device last set it: each setter reaches GL only when it
// changes something. One per context, and every GL state change of the device goes through it.
// Deleting a texture or buffer sends the context's bindings of it back to 0: tell the cache.
#pragma once
#include <GL/glcorearb.h>

class cGLStateCache {
public:
    static constexpr unsigned kUnits = 2;   // texture units the device uses

    void Invalidate();                      // every value unknown: the next set reaches GL

    // ---- Fixed-function state --------------------------------------------------------------
    void Enable(GLenum capability, bool on); // GL_BLEND, GL_SCISSOR_TEST, GL_DEPTH_TEST, GL_CULL_FACE
    void BlendFunc(GLenum source, GLenum destination);
    void BlendEquation(GLenum mode);
    void ColorMask(bool red, bool green, bool blue, bool alpha);
    void DepthMask(bool on);
    void DepthFunc(GLenum func);
    void CullFace(GLenum face);
    void FrontFace(GLenum direction);
    void Viewport(GLint x, GLint y, GLsizei width, GLsizei height);
    void DepthRange(float nearZ, float farZ);
    void Scissor(GLint x, GLint y, GLsizei width, GLsizei height);
    void ClearColor(float red, float green, float blue, float alpha);
    void ClearDepth(float depth);
    void PixelStore(GLenum name, GLint value); // GL_(UN)PACK_ALIGNMENT and _ROW_LENGTH

    // ---- Bindings --------------------------------------------------------------------------
    void BindFramebuffer(GLenum target, GLuint framebuffer); // GL_FRAMEBUFFER sets read and draw
    void BindTexture(unsigned unit, GLuint texture);          // makes the unit active when it binds
    void ActiveTexture(unsigned unit);
    void UseProgram(GLuint program);
    void BindVertexArray(GLuint vertexArray);
    void BindArrayBuffer(GLuint buffer);
    void BindRenderbuffer(GLuint renderbuffer);

    void TextureDeleted(GLuint texture);
    void BufferDeleted(GLuint buffer);
    void RenderbufferDeleted(GLuint renderbuffer);

private:
    enum eCap { CAP_BLEND, CAP_SCISSOR, CAP_DEPTH, CAP_CULL, CAP_COUNT };
    enum ePixelStore { PS_PACK_ALIGN, PS_PACK_ROW, PS_UNPACK_ALIGN, PS_UNPACK_ROW, PS_COUNT };

    int    mCaps[CAP_COUNT];                // 0 off, 1 on, -1 unknown
    GLenum mBlend[2], mBlendEquation, mDepthFunc, mCullFace, mFrontFace;
    int    mColorMask, mDepthMask;          // bits; -1 unknown
    GLint  mViewport[4], mScissor[4];
    float  mDepthRange[2], mClearColor[4], mClearDepth;
    GLint  mPixelStore[PS_COUNT];
    GLuint mReadFramebuffer, mDrawFramebuffer;
    GLuint mTextures[kUnits];
    unsigned mActiveUnit;
    GLuint mProgram, mVertexArray, mArrayBuffer, mRenderbuffer;
};
