// gl device: window and context, device objects, present and read-back.
#include "platform/render/gl/cGLDevice.h"
#include "platform/render/gl/glFormats.h"
#include "platform/render/gl/glFunctions.h"
#include "platform/os/osWindowSdl.h"
#include <cstdlib>
#include <cstring>

namespace {

// Error checks after each draw: builds without NDEBUG, or BRASK_RENDER_DEBUG set.
bool glChecksWanted()
{
#ifndef NDEBUG
    return true;
#else
    const char* v = std::getenv("BRASK_RENDER_DEBUG");
    // An empty value or exactly 0 leaves the checks off; any other text turns them on.
    return v && v[0] && std::strcmp(v, "0") != 0;
#endif
}

} // namespace

cGLDevice::cGLDevice(cRenderCallLog* log) : cRenderDeviceBase(rdDefaultCaps(), log)
{
}

// Shutdown is called here and not left to the base destructor, where virtual calls would no longer
// reach this class. GL objects go before the context, because deleting them needs it current.
cGLDevice::~cGLDevice()
{
    if (mContext) {
        MakeCurrent();
        Shutdown();
        mProgram.Destroy();
        mArrays.Destroy();
        gl.DeleteFramebuffers(1, &mDrawFbo);
        gl.DeleteFramebuffers(1, &mReadFbo);
        gl.DeleteBuffers(1, &mPointIndices);
        gl.DeleteSamplers(RD_MAX_STAGES, mSamplers);
        // The context is released from the thread before it is deleted.
        SDL_GL_MakeCurrent(mWindow, nullptr);
        SDL_GL_DeleteContext(mContext);
    } else {
        // Without a context ReleaseBackend makes no GL calls and just clears the handles.
        Shutdown();
    }
    // A window supplied by the host is left open; only one created in Open is destroyed.
    if (mOwnWindow && mWindow) SDL_DestroyWindow(mWindow);
}

// Sets up in order of need: window, context, program, GL objects, then the shared Start. A failure
// returns at once and leaves what was already made in the members, where the destructor finds it.
tRenderResult cGLDevice::Open(sRenderPresentParams& params)
{
    mWindow = glHostWindow(params.window);
    if (!mWindow) {
        // 640 by 480 fills in for a size the caller left at 0, each dimension on its own.
        mWindow = glHostCreateWindow(params.backBufferWidth ? params.backBufferWidth : 640,
                                     params.backBufferHeight ? params.backBufferHeight : 480);
        mOwnWindow = mWindow != nullptr;
    }
    if (!mWindow) return RD_ERR_NOTAVAILABLE;
    mContext = glHostCreateContext(mWindow);
    if (!mContext) return RD_ERR_NOTAVAILABLE;
    mCheckErrors = glChecksWanted();
    // Must come before Build, which already works through the cache.
    mCache.Invalidate();
    std::memset(mSamplerStates, 0xFF, sizeof mSamplerStates);
    if (!mProgram.Build(mCache)) return RD_ERR_NOTAVAILABLE;
    cGLVertexArrays::SetMissingAttributes();
    gl.GenFramebuffers(1, &mDrawFbo);
    gl.GenFramebuffers(1, &mReadFbo);
    gl.GenBuffers(1, &mPointIndices);
    gl.GenSamplers(RD_MAX_STAGES, mSamplers);
    // Each texture unit gets its own sampler object. While one is bound, its filter and wrap
    // settings take the place of those stored in the texture.
    for (uint32_t i = 0; i < RD_MAX_STAGES; ++i) gl.BindSampler(i, mSamplers[i]);
    const tRenderResult r = Start(params);
    if (r == RD_OK) WarmUp();
    return r;
}

void cGLDevice::MakeCurrent()
{
    // Skips the switch when this context is already current.
    if (SDL_GL_GetCurrentContext() != mContext) SDL_GL_MakeCurrent(mWindow, mContext);
}

// Replaces zero sizes in the caller's parameters with the drawable size of the window, each
// dimension separately: 800 by 0 on a 1280 by 720 drawable becomes 800 by 720.
tRenderResult cGLDevice::PrepareBackBuffer(sRenderPresentParams& params)
{
    FlushClear();
    if (params.backBufferWidth == 0 || params.backBufferHeight == 0) {
        int w = 0, h = 0;
        osSdlDrawableSize(mWindow, w, h);
        // At least 1, so that a window without a drawable area still gives a valid size.
        if (params.backBufferWidth == 0) params.backBufferWidth = uint32_t(w > 0 ? w : 1);
        if (params.backBufferHeight == 0) params.backBufferHeight = uint32_t(h > 0 ? h : 1);
    }
    // Every interval other than immediate is treated as a wait for one refresh.
    SDL_GL_SetSwapInterval(params.presentationInterval == RD_PRESENT_INTERVAL_IMMEDIATE ? 0 : 1);
    return RD_OK;
}

// ---- Device objects ----------------------------------------------------------------------------

tRenderResult cGLDevice::CreateBackend(cRenderObject& object)
{
    FlushClear();
    MakeCurrent();
    // Reads off an error left by earlier calls, so that it is not blamed on this object by the
    // check below.
    gl.GetError();
    GLuint name = 0;
    switch (object.Kind()) {
    case RD_OBJ_TEXTURE:
        name = MakeTexture(static_cast<cRenderTexture&>(object).Desc());
        if (!name) return RD_ERR_NOTAVAILABLE;
        break;
    case RD_OBJ_SURFACE: {
        const sRenderSurfaceDesc& d = static_cast<cRenderSurface&>(object).Desc();
        // A surface without depth usage is a colour surface and gets RGBA8 storage.
        const GLenum storage = (d.usage & RD_USAGE_DEPTHSTENCIL) ? GL_DEPTH_COMPONENT16 : GL_RGBA8;
        gl.GenRenderbuffers(1, &name);
        mCache.BindRenderbuffer(name);
        gl.RenderbufferStorage(GL_RENDERBUFFER, storage, GLsizei(d.width), GLsizei(d.height));
        break;
    }
    case RD_OBJ_VERTEXBUFFER:
    case RD_OBJ_INDEXBUFFER: {
        const sRenderBufferDesc& d = static_cast<cRenderBufferData&>(object).Desc();
        gl.GenBuffers(1, &name);
        // Index buffers are also created through the array-buffer binding, which leaves the index
        // binding of the current vertex array alone.
        mCache.BindArrayBuffer(name);
        // Reserves the size without content; the bytes follow through UploadDirty.
        gl.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(d.size), nullptr, GL_DYNAMIC_DRAW);
        break;
    }
    }
    // Stored before the error check, so that ReleaseBackend can delete the name even if the
    // allocation failed.
    object.backendName = name;
    if (gl.GetError() != GL_NO_ERROR) return RD_ERR_OUTOFVIDEOMEMORY;
    // Fresh GL storage has undefined content, so colour targets are cleared here, whether they are
    // a texture's level or a standalone surface.
    if (object.Kind() == RD_OBJ_TEXTURE && static_cast<cRenderTexture&>(object).IsRenderTarget())
        ClearNewTarget(static_cast<cRenderTexture&>(object).Level());
    else if (object.Kind() == RD_OBJ_SURFACE && static_cast<cRenderSurface&>(object).IsColorTarget())
        ClearNewTarget(static_cast<cRenderSurface&>(object));
    return RD_OK;
}

// A texture of the format's GL storage, its content undefined; 0 for an unknown format.
unsigned cGLDevice::MakeTexture(const sRenderSurfaceDesc& d)
{
    sGLFormat f;
    if (!glFormatFor(d.format, f)) return 0;
    if (d.usage & RD_USAGE_RENDERTARGET) {
        // Targets are stored with alpha (RGBA8 is renderable everywhere); an X8 target keeps
        // its alpha at 1 (writes to it are masked) and reads it as 1.
        f.internalFormat = GL_RGBA8;
        // Sampling then returns alpha 1 whatever the RGBA8 storage holds.
        if (d.format == RD_FMT_X8R8G8B8) f.swizzle[3] = GL_ONE;
    }
    GLuint name = 0;
    gl.GenTextures(1, &name);
    mCache.BindTexture(0, name);
    gl.TexImage2D(GL_TEXTURE_2D, 0, f.internalFormat, GLsizei(d.width), GLsizei(d.height), 0, f.format, f.type, nullptr);
    // GL assumes a long mip chain by default. Limiting it to level 0 keeps the texture complete
    // under a mipmap filter.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    const GLenum swizzle[4] = {GL_TEXTURE_SWIZZLE_R, GL_TEXTURE_SWIZZLE_G, GL_TEXTURE_SWIZZLE_B, GL_TEXTURE_SWIZZLE_A};
    for (int i = 0; i < 4; ++i) gl.TexParameteri(GL_TEXTURE_2D, swizzle[i], f.swizzle[i]);
    return name;
}

// A new colour target starts black, with alpha 1 when its format has none.
void cGLDevice::ClearNewTarget(cRenderSurface& surface)
{
    // The clear goes through the read framebuffer, so the attachments of the draw framebuffer and
    // the ids remembered for them stay valid.
    Attach(mReadFbo, GL_COLOR_ATTACHMENT0, &surface);
    // Recorded because the attachment has just changed; otherwise AttachForReading would believe
    // the former surface is still there.
    mReadId = surface.Id();
    mReadComplete = gl.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // Scissor and colour mask both limit a clear, so they are opened to reach every texel and
    // channel.
    mCache.Enable(GL_SCISSOR_TEST, false);
    mCache.ColorMask(true, true, true, true);
    mCache.ClearColor(0.0f, 0.0f, 0.0f, rdFormatHasAlpha(surface.Desc().format) ? 0.0f : 1.0f);
    gl.Clear(GL_COLOR_BUFFER_BIT);
    mCache.BindFramebuffer(GL_FRAMEBUFFER, mDrawFbo);
    // Scissor and colour mask no longer match the state block, so they are marked to be applied
    // again.
    mStates.dirty |= RD_DIRTY_RENDER | RD_DIRTY_VIEWPORT;
}

void cGLDevice::ReleaseBackend(cRenderObject& object)
{
    FlushClear();
    GLuint name = object.backendName;
    // Cleared before any return, so a second call for the same object finds nothing to delete.
    object.backendName = 0;
    if (!name || !mContext) return;
    MakeCurrent();
    switch (object.Kind()) {
    case RD_OBJ_TEXTURE:
        gl.DeleteTextures(1, &name);
        // GL may hand out a deleted name again. The cache has to forget it, or it could take a new
        // texture for one that is already bound.
        mCache.TextureDeleted(name);
        break;
    case RD_OBJ_SURFACE:
        gl.DeleteRenderbuffers(1, &name);
        mCache.RenderbufferDeleted(name);
        break;
    default:
        gl.DeleteBuffers(1, &name);
        mCache.BufferDeleted(name);
        // The vertex arrays may refer to the buffer by name too, so they are told as well.
        mArrays.BufferDeleted(name);
        break;
    }
}

// Vertex and index data go up through the array-buffer binding (the vertex array object keeps
// the index-buffer binding, so that one is left alone).
void cGLDevice::UploadDirty(cRenderBufferData& buffer)
{
    uint32_t offset = 0, size = 0;
    // The handle is tested first, so a buffer without one is not asked for its changed range.
    if (!buffer.backendName || !buffer.TakeDirty(offset, size)) return;
    mCache.BindArrayBuffer(buffer.backendName);
    gl.BufferSubData(GL_ARRAY_BUFFER, GLintptr(offset), GLsizeiptr(size), buffer.Bytes() + offset);
}

// ---- Targets -----------------------------------------------------------------------------------

void cGLDevice::Attach(unsigned framebuffer, unsigned attachment, cRenderSurface* surface)
{
    // Binding to GL_FRAMEBUFFER sets both the draw and the read binding, so callers must put back
    // whichever they need. A null surface detaches, since renderbuffer 0 means none.
    mCache.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    if (surface && surface->Container())
        gl.FramebufferTexture2D(GL_FRAMEBUFFER, attachment, GL_TEXTURE_2D, surface->Container()->backendName, 0);
    else
        gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, surface ? surface->backendName : 0);
}

// The draw framebuffer's attachments change (and are checked) only when the target or the
// depth surface does.
bool cGLDevice::BindTarget()
{
    const uint32_t colorId = mTarget ? mTarget->Id() : 0, depthId = mDepth ? mDepth->Id() : 0;
    // Compares object ids and not GL names, because GL can reuse the name of a deleted object. Id
    // 0 stands for no surface.
    if (colorId != mColorId || depthId != mDepthId) {
        Attach(mDrawFbo, GL_COLOR_ATTACHMENT0, mTarget);
        Attach(mDrawFbo, GL_DEPTH_ATTACHMENT, mDepth);
        mColorId = colorId;
        mDepthId = depthId;
        mTargetComplete = gl.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    mCache.BindFramebuffer(GL_FRAMEBUFFER, mDrawFbo);
    // An incomplete framebuffer is remembered too, so the answer stays false until the target or
    // the depth surface changes.
    return mTargetComplete;
}

// Binds the read framebuffer holding the surface (attached when it holds another).
bool cGLDevice::AttachForReading(cRenderSurface& surface)
{
    // If the surface is already attached, the stored completeness is returned without asking GL
    // again.
    if (surface.Id() != mReadId) {
        Attach(mReadFbo, GL_COLOR_ATTACHMENT0, &surface);
        mReadId = surface.Id();
        mReadComplete = gl.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    mCache.BindFramebuffer(GL_READ_FRAMEBUFFER, mReadFbo);
    return mReadComplete;
}

tRenderResult cGLDevice::DoPresent()
{
    FlushClear();
    MakeCurrent();
    cRenderSurface* back = BackBuffer();
    if (!back) return RD_ERR_INVALIDCALL;
    if (!AttachForReading(*back)) return RD_ERR_INVALIDCALL;
    int dw = 0, dh = 0;
    osSdlDrawableSize(mWindow, dw, dh); // the display's size, not the one SDL asked for
    // Framebuffer 0 is the window. This follows AttachForReading, whose attach step may have bound
    // the draw side to the read framebuffer.
    mCache.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // The scissor also cuts blits and would leave part of the window unpainted.
    mCache.Enable(GL_SCISSOR_TEST, false);
    // The destination runs from dh down to 0: in a window 720 high, source row 0 lands at y 720,
    // the top edge, because GL counts window rows from the bottom. A back buffer of another size
    // is scaled to fit.
    gl.BlitFramebuffer(0, 0, GLint(back->Desc().width), GLint(back->Desc().height), 0, dh, dw, 0,
                       GL_COLOR_BUFFER_BIT, GL_NEAREST);             // rows top first: flip onto the window
    SDL_GL_SwapWindow(mWindow);
    mCache.BindFramebuffer(GL_FRAMEBUFFER, mDrawFbo);
    // Has the scissor, switched off above, set again before the next draw.
    mStates.dirty |= RD_DIRTY_VIEWPORT;
    return RD_OK;
}

// Rows go straight into the caller's memory when its pitch is a whole number of pixels; otherwise
// through a buffer kept between calls.
tRenderResult cGLDevice::DoReadPixels(cRenderSurface& surface, void* pixels, uint32_t pitch)
{
    FlushClear();
    MakeCurrent();
    if (!AttachForReading(surface)) {
        // Attaching may have moved the draw binding, so it is restored on failure as well.
        mCache.BindFramebuffer(GL_FRAMEBUFFER, mDrawFbo);
        return RD_ERR_INVALIDCALL;
    }
    const uint32_t w = surface.Desc().width, h = surface.Desc().height;
    gl.Finish();
    mCache.PixelStore(GL_PACK_ALIGNMENT, 4);
    // GL takes the row length in pixels of 4 bytes: a pitch of 2560 becomes 640, while 2562 cannot
    // be expressed and takes the other branch.
    if (pitch % 4 == 0) {
        mCache.PixelStore(GL_PACK_ROW_LENGTH, GLint(pitch / 4));
        // Row 0 is written first and is the top row, so no flip is needed here, unlike in
        // DoPresent.
        gl.ReadPixels(0, 0, GLsizei(w), GLsizei(h), GL_BGRA, GL_UNSIGNED_BYTE, pixels);
    } else {
        // The buffer grows but does not shrink. The size is computed as size_t so that a large
        // surface does not overflow 32 bits.
        if (mReadRows.size() < size_t(w) * h * 4) mReadRows.resize(size_t(w) * h * 4);
        // A row length of 0 means rows of exactly w pixels, which is the spacing the copy below
        // relies on; a value left from the other branch would shift them.
        mCache.PixelStore(GL_PACK_ROW_LENGTH, 0);
        gl.ReadPixels(0, 0, GLsizei(w), GLsizei(h), GL_BGRA, GL_UNSIGNED_BYTE, mReadRows.data());
        // Copies w * 4 bytes per row and leaves the padding in the caller's memory untouched.
        for (uint32_t y = 0; y < h; ++y)
            std::memcpy(static_cast<uint8_t*>(pixels) + size_t(y) * pitch, mReadRows.data() + size_t(y) * w * 4,
                        size_t(w) * 4);
    }
    mCache.BindFramebuffer(GL_FRAMEBUFFER, mDrawFbo);
    return RD_OK;
}
