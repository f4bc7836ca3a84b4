// The OpenGL 3.3 core functions the gl backend calls, loaded through SDL_GL_GetProcAddress.
// Call as gl.Viewport(...). Valid once glLoadFunctions succeeded with a current context.
#pragma once
#include <GL/glcorearb.h>

// The one list of functions: it applies X to pairs of pointer type and name without the gl prefix.
// The table's members and the loader's lookups both expand from it, so a new entry serves both:
// X(PFNGLVIEWPORTPROC, Viewport) gives the member gl.Viewport and the lookup of glViewport. The
// name is used as text in that lookup, so it must match OpenGL's spelling exactly. Each line
// except the last must end in its backslash, and a // comment inside would swallow the entries
// after it.
#define RD_GL_FUNCTIONS(X)                                                                        \
    X(PFNGLGETERRORPROC, GetError) X(PFNGLGETSTRINGPROC, GetString)                               \
    X(PFNGLGETINTEGERVPROC, GetIntegerv) X(PFNGLENABLEPROC, Enable) X(PFNGLDISABLEPROC, Disable)  \
    X(PFNGLVIEWPORTPROC, Viewport) X(PFNGLSCISSORPROC, Scissor) X(PFNGLDEPTHRANGEPROC, DepthRange) \
    X(PFNGLCLEARCOLORPROC, ClearColor) X(PFNGLCLEARDEPTHPROC, ClearDepth) X(PFNGLCLEARPROC, Clear) \
    X(PFNGLCOLORMASKPROC, ColorMask) X(PFNGLDEPTHMASKPROC, DepthMask)                              \
    X(PFNGLDEPTHFUNCPROC, DepthFunc) X(PFNGLBLENDFUNCPROC, BlendFunc)                              \
    X(PFNGLBLENDEQUATIONPROC, BlendEquation) X(PFNGLCULLFACEPROC, CullFace)                        \
    X(PFNGLFRONTFACEPROC, FrontFace) X(PFNGLFINISHPROC, Finish) X(PFNGLREADPIXELSPROC, ReadPixels) \
    X(PFNGLPIXELSTOREIPROC, PixelStorei) X(PFNGLGENTEXTURESPROC, GenTextures)                      \
    X(PFNGLDELETETEXTURESPROC, DeleteTextures) X(PFNGLBINDTEXTUREPROC, BindTexture)                \
    X(PFNGLTEXIMAGE2DPROC, TexImage2D) X(PFNGLTEXSUBIMAGE2DPROC, TexSubImage2D)                    \
    X(PFNGLTEXPARAMETERIPROC, TexParameteri) X(PFNGLACTIVETEXTUREPROC, ActiveTexture)              \
    X(PFNGLGENSAMPLERSPROC, GenSamplers) X(PFNGLDELETESAMPLERSPROC, DeleteSamplers)                \
    X(PFNGLBINDSAMPLERPROC, BindSampler) X(PFNGLSAMPLERPARAMETERIPROC, SamplerParameteri)          \
    X(PFNGLSAMPLERPARAMETERFVPROC, SamplerParameterfv) X(PFNGLGENBUFFERSPROC, GenBuffers)          \
    X(PFNGLDELETEBUFFERSPROC, DeleteBuffers) X(PFNGLBINDBUFFERPROC, BindBuffer)                    \
    X(PFNGLBUFFERDATAPROC, BufferData) X(PFNGLBUFFERSUBDATAPROC, BufferSubData)                    \
    X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays) X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays) \
    X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)                                                  \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray)                                  \
    X(PFNGLDISABLEVERTEXATTRIBARRAYPROC, DisableVertexAttribArray)                                \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer) X(PFNGLVERTEXATTRIB4FPROC, VertexAttrib4f) \
    X(PFNGLDRAWARRAYSPROC, DrawArrays) X(PFNGLDRAWELEMENTSPROC, DrawElements)                      \
    X(PFNGLDRAWELEMENTSBASEVERTEXPROC, DrawElementsBaseVertex)                                    \
    X(PFNGLCREATESHADERPROC, CreateShader) X(PFNGLSHADERSOURCEPROC, ShaderSource)                  \
    X(PFNGLCOMPILESHADERPROC, CompileShader) X(PFNGLGETSHADERIVPROC, GetShaderiv)                  \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog) X(PFNGLDELETESHADERPROC, DeleteShader)          \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram) X(PFNGLATTACHSHADERPROC, AttachShader)                \
    X(PFNGLDETACHSHADERPROC, DetachShader)                                                        \
    X(PFNGLBINDATTRIBLOCATIONPROC, BindAttribLocation) X(PFNGLLINKPROGRAMPROC, LinkProgram)        \
    X(PFNGLGETPROGRAMIVPROC, GetProgramiv) X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)        \
    X(PFNGLDELETEPROGRAMPROC, DeleteProgram) X(PFNGLUSEPROGRAMPROC, UseProgram)                    \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation) X(PFNGLUNIFORM1IPROC, Uniform1i) X(PFNGLUNIFORM1FPROC, Uniform1f)            \
    X(PFNGLUNIFORM1IVPROC, Uniform1iv) X(PFNGLUNIFORM2FPROC, Uniform2f)                            \
    X(PFNGLUNIFORM4FVPROC, Uniform4fv) X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv)              \
    X(PFNGLBINDFRAGDATALOCATIONPROC, BindFragDataLocation)                                        \
    X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers) X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers) \
    X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer) X(PFNGLFRAMEBUFFERTEXTURE2DPROC, FramebufferTexture2D) \
    X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, FramebufferRenderbuffer)                                  \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus)                                    \
    X(PFNGLGENRENDERBUFFERSPROC, GenRenderbuffers) X(PFNGLDELETERENDERBUFFERSPROC, DeleteRenderbuffers) \
    X(PFNGLBINDRENDERBUFFERPROC, BindRenderbuffer) X(PFNGLRENDERBUFFERSTORAGEPROC, RenderbufferStorage) \
    X(PFNGLBLITFRAMEBUFFERPROC, BlitFramebuffer)

// The pointers are null until glLoadFunctions fills them, and calling through one before that is
// undefined. After a failed load some may be set and others null, so the table must not be used
// then. On some platforms the addresses depend on the current context, which is why
// glHostCreateContext loads them again for each context it makes.
struct sGLFunctions {
// The semicolon belongs to this macro because the list puts nothing between its entries. The macro
// is undefined again after use, so it does not spread to the files that include this header.
#define RD_GL_MEMBER(type, name) type name = nullptr;
    // Members follow the order of the list, but both the loader and the callers reach them by
    // name, so entries can be reordered freely.
    RD_GL_FUNCTIONS(RD_GL_MEMBER)
#undef RD_GL_MEMBER
};

// One table for the whole process, defined in glFunctions.cpp. Loading for another context
// overwrites the pointers for everyone who uses it.
extern sGLFunctions gl;

// Loads every function; false when one is missing (the context is then unusable).
bool glLoadFunctions();
