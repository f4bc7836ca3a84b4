// A texture of one level. Lockable textures keep their pixels in memory (the format's own
// layout, rows Pitch() apart) with the rectangle changed since the backend last took it.
// Render-target textures keep no pixels.
#pragma once
#include "platform/render/IRenderResource.h"
#include "platform/render/cRenderSurface.h"
#include <memory>
#include <vector>

class cRenderTexture : public IRenderTexture, public cRenderObject {
public:
    cRenderTexture(cRenderDeviceBase* device, const sRenderSurfaceDesc& desc);

    uint32_t AddRef() override { return Ref(); }
    uint32_t Release() override;
    uint32_t GetLevelCount() override { return 1; }
    tRenderResult GetLevelDesc(uint32_t level, sRenderSurfaceDesc& desc) override;
    tRenderResult GetSurfaceLevel(uint32_t level, IRenderSurface** surface) override;
    tRenderResult LockRect(uint32_t level, sRenderLockedRect& locked, const sRenderRect* rect, uint32_t flags) override;
    tRenderResult UnlockRect(uint32_t level) override;
    tRenderResult AddDirtyRect(const sRenderRect* rect) override;

    const sRenderSurfaceDesc& Desc() const { return mDesc; }
    bool            IsRenderTarget() const { return mDesc.usage & RD_USAGE_RENDERTARGET; }
    bool            IsLocked() const { return mLocked; }
    const uint8_t*  Pixels() const { return mPixels.data(); }
    uint32_t        Pitch() const { return mPitch; }
    cRenderSurface& Level() { return *mLevel; }
    // The backend takes the changed rectangle (false when nothing changed) and it is forgotten.
    bool TakeDirty(sRenderRect& rect);
    // Per block of kOpaqueBlock × kOpaqueBlock texels (rows of blocks), 1 when every texel's
    // alpha is 255 (always so without alpha in the format): kept by the backend as it uploads
    // the changed rectangles; empty before the first upload.
    static constexpr uint32_t kOpaqueBlock = 16;
    std::vector<uint8_t> opaqueBlocks;

private:
    void MarkDirty(const sRenderRect& rect);

    sRenderSurfaceDesc              mDesc;
    std::vector<uint8_t>            mPixels;
    uint32_t                        mPitch = 0;
    sRenderRect                     mDirty{0, 0, 0, 0};
    bool                            mHasDirty = false;
    bool                            mLocked = false;
    std::unique_ptr<cRenderSurface> mLevel;
};
