// The gl device. Every target (the back buffer too) is drawn into through one framebuffer
// object with rows stored top first; Present copies the back buffer flipped to the window.
// Lockable textures upload their changed rectangle, and buffers their changed range, before a
// draw that uses them.
#pragma once
#include "platform/render/cRenderDeviceBase.h"
#include "platform/render/gl/glHost.h"
#include "platform/render/gl/glProgram.h"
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
    void ClearNewTarget(cRenderSurface& surface);
    void ApplyStates();
    void ApplySamplers();
    void BindTextures(bool hasTexture[2]);
    void SetVertexInput(const sRenderVertexLayout& layout);
    void UploadDirty(cRenderBufferData& buffer, unsigned target); // the changed range, if any
    void DrawLastPixels(const sRenderDraw& draw);

    SDL_Window*   mWindow = nullptr;
    bool          mOwnWindow = false;
    SDL_GLContext mContext = nullptr;
    cGLProgram    mProgram;
    unsigned      mVao = 0, mDrawFbo = 0, mReadFbo = 0, mPointIndices = 0;
    unsigned      mSamplers[RD_MAX_STAGES] = {0, 0};
    uint32_t      mColorId = 0, mDepthId = 0;                 // what the draw framebuffer holds
    std::vector<uint32_t> mLastPixels;
};
