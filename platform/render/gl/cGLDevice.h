// The gl device. Every target (the back buffer too) is drawn into through one framebuffer
// object with rows stored top first; Present copies the back buffer flipped to the window.
// Lockable textures upload their changed rectangle, and buffers their changed range, before a
// draw that uses them.
//
// A draw sends GL only what changed since the last one: the device's states are turned into GL
// state by group (render states, viewport, samplers, combiner) only when their group changed,
// and the GL state cache drops calls that would set what GL already has. Each vertex format has
// its vertex array object; every usual program is made when the device is. A draw whose
// vertices have no specular colour uses the program without the specular sum. A draw whose
// normal blend would give its fragments unchanged (their alpha is 1: opaque vertices, no texture
// or only opaque texels where its texture coordinates reach) goes without blending, so the rasterizer need not read the target; one whose
// fragments all have alpha 0 (transparent vertices) is left out, as it would change nothing.
// A linear filter samples as nearest for a draw whose triangles each put texel centres on pixel
// centres (moved by whole texels, not scaled), where the two give the same texels.
// A colour clear is put off while only opaque rectangles are drawn (the frame's background):
// the pixels they write are not cleared, and once they cover the whole area no clear is done. GL errors are checked
// after each draw only in builds without NDEBUG, or when BRASK_RENDER_DEBUG is set (not empty,
// not 0) when the device is made.
#pragma once
#include "platform/render/cRenderDeviceBase.h"
#include "platform/render/gl/glHost.h"
#include "platform/render/gl/glProgram.h"
#include "platform/render/gl/glStateCache.h"
#include "platform/render/gl/glVertexArrays.h"
#include <vector>

class cGLDevice : public cRenderDeviceBase {
public:
    explicit cGLDevice(cRenderCallLog* log = nullptr);
    ~cGLDevice() override;
    tRenderResult Open(sRenderPresentParams& params);        // window, context, then the device

protected:
    tRenderResult PrepareBackBuffer(sRenderPresentParams& params) override;
    tRenderResult CreateBackend(cRenderObject& object) override;
    void          ReleaseBackend(cRenderObject& object) override;
    tRenderResult DoClear(uint32_t flags, uint32_t argb, float z, uint32_t stencil, const sRenderRect& area) override;
    tRenderResult DoDraw(const sRenderDraw& draw) override;
    tRenderResult DoPresent() override;
    tRenderResult DoReadPixels(cRenderSurface& surface, void* pixels, uint32_t pitch) override;

private:
    void MakeCurrent();
    bool BindTarget();                                        // false when the framebuffer is incomplete
    void Attach(unsigned framebuffer, unsigned attachment, cRenderSurface* surface);
    bool AttachForReading(cRenderSurface& surface);           // false when incomplete
    void ClearNewTarget(cRenderSurface& surface);
    unsigned MakeTexture(const sRenderSurfaceDesc& desc);
    void WarmUp();
    void ApplyRenderStates();
    void ApplyViewport();
    void ApplySamplers();
    void ApplyFilters(const sRenderDraw& draw);               // nearest where texels fall 1:1 on pixels
    bool TexelsOneToOne(const sRenderDraw& draw, uint32_t stage) const;
    void BindTextures();
    void UploadDirty(cRenderBufferData& buffer);              // the changed range, if any
    bool HasSpecular(const sRenderDraw& draw) const;          // a vertex it reads has some
    bool NormalBlend() const;
    bool FragmentAlphaIs(const sRenderDraw& draw, bool one) const;
    bool DiffuseAlphaIs(const sRenderDraw& draw, bool one) const;
    bool TextureOpaque(const sRenderDraw& draw, uint32_t stage) const;
    void DrawLastPixels(const sRenderDraw& draw);
    void FlushClear();                                        // the colour clear put off, if any
    // How a rectangle draw writes its pixels: not whole, whole whatever the target held, or whole
    // only over the put-off clear's black (an added blend: source plus black is the source).
    enum class eCover { None, Whole, OverBlack };
    eCover ClearCovered(const sRenderDraw& draw);             // the draw takes over pixels of the clear
    eCover OpaqueRectangle(const sRenderDraw& draw, sRenderRect& pixels) const;
    bool SourceOverBlack(const sRenderDraw& draw) const;

    SDL_Window*     mWindow = nullptr;
    bool            mOwnWindow = false;
    SDL_GLContext   mContext = nullptr;
    bool            mCheckErrors = false;
    cGLStateCache   mCache;
    cGLProgram      mProgram;
    cGLVertexArrays mArrays;
    unsigned        mDrawFbo = 0, mReadFbo = 0, mPointIndices = 0;
    unsigned        mSamplers[RD_MAX_STAGES] = {0, 0};
    uint32_t        mSamplerStates[RD_MAX_STAGES][RD_SAMPLER_STATE_COUNT]; // as last applied
    uint32_t        mColorId = 0, mDepthId = 0;               // what the draw framebuffer holds
    bool            mTargetComplete = false;
    uint32_t        mReadId = 0;                              // what the read framebuffer holds
    bool            mReadComplete = false;
    sRenderMatrix   mTransform;                               // world · view · projection
    int             mSpecular = -1;                           // of the program selected last
    struct sPendingClear {
        bool        pending = false;
        uint32_t    targetId = 0;                             // attached to the draw framebuffer
        uint32_t    argb = 0;
        bool        alpha = false;                            // the target has an alpha channel
        sRenderRect area{};
        std::vector<sRenderRect> drawn;                       // pixels opaque draws wrote since
    } mClear;
    std::vector<uint32_t> mLastPixels;
    std::vector<uint8_t>  mReadRows;                          // read-back of an odd pitch, kept
};
