/*
 * Holds a texture's pixels in memory and tracks which part of them has changed. A caller locks a
 * rectangle, writes through the returned pointer and unlocks; LockRect and AddDirtyRect feed
 * MarkDirty, and TakeDirty hands the collected rectangle on and clears it. One lock can be open at
 * a time. The single level surface is owned by the texture and shares its reference count.
 */
#include "platform/render/cRenderTexture.h"
#include "platform/render/rdFormat.h"
#include <algorithm>

cRenderTexture::cRenderTexture(cRenderDeviceBase* device, const sRenderSurfaceDesc& desc)
    : cRenderObject(device, RD_OBJ_TEXTURE, desc.pool), mDesc(desc)
{
    mDesc.type = RD_RTYPE_TEXTURE;
    if (!IsRenderTarget()) {
        mPitch = desc.width * rdFormatBytes(desc.format);
        mPixels.assign(size_t(mPitch) * desc.height, 0);
        // All of a new texture counts as changed, so the first TakeDirty yields the full size.
        MarkDirty(sRenderRect{0, 0, int32_t(desc.width), int32_t(desc.height)});
    }
    // Comes last because the level copies the finished descriptor from this object.
    mLevel = std::make_unique<cRenderSurface>(this);
}

uint32_t cRenderTexture::Release()
{
    Log("Texture.Release", {double(Id())}, RD_OK);
    return Unref();
}

tRenderResult cRenderTexture::GetLevelDesc(uint32_t level, sRenderSurfaceDesc& desc)
{
    if (level != 0) return RD_ERR_INVALIDCALL;
    desc = mLevel->Desc();
    return RD_OK;
}

tRenderResult cRenderTexture::GetSurfaceLevel(uint32_t level, IRenderSurface** surface)
{
    tRenderResult r = RD_OK;
    if (!surface || level != 0) r = RD_ERR_INVALIDCALL;
    else {
        // The reference is taken on the texture, since the level has no lifetime of its own.
        Ref();
        *surface = mLevel.get();
    }
    Log("Texture.GetSurfaceLevel", {double(Id()), double(level), double(r == RD_OK ? mLevel->Id() : 0)}, r);
    return r;
}

// Right and bottom are exclusive: in 64 by 64, the rectangle 0, 0, 64, 64 fits. Empty and inverted
// rectangles are refused.
static bool rdRectInside(const sRenderRect& r, uint32_t w, uint32_t h)
{
    return r.left >= 0 && r.top >= 0 && r.left < r.right && r.top < r.bottom &&
           r.right <= int32_t(w) && r.bottom <= int32_t(h);
}

tRenderResult cRenderTexture::LockRect(uint32_t level, sRenderLockedRect& locked, const sRenderRect* rect,
                                       uint32_t flags)
{
    const sRenderRect all{0, 0, int32_t(mDesc.width), int32_t(mDesc.height)};
    const sRenderRect r = rect ? *rect : all;
    tRenderResult result = RD_OK;
    // Tested first so that a lost texture reports the lost device and not an invalid call.
    if (IsLost()) result = RD_ERR_DEVICELOST;
    else if (level != 0 || IsRenderTarget() || mLocked || !rdRectInside(r, mDesc.width, mDesc.height))
        result = RD_ERR_INVALIDCALL;
    Log("Texture.LockRect", {double(Id()), double(r.left), double(r.top), double(r.right), double(r.bottom),
                             double(flags)}, result);
    if (result != RD_OK) {
        // A failed lock clears the output, so no old pointer is left in it.
        locked = sRenderLockedRect{0, nullptr};
        return result;
    }
    const uint32_t bpp = rdFormatBytes(mDesc.format);
    locked.pitch = int32_t(mPitch);
    // With 4 bytes per texel and a width of 64 the pitch is 256, so left 2 and top 3 start at byte
    // 3 * 256 + 2 * 4 = 776.
    locked.bits = mPixels.data() + size_t(r.top) * mPitch + size_t(r.left) * bpp;
    mLocked = true;
    // The area is marked at lock time, and unlocking adds nothing. A caller that writes with
    // RD_LOCK_NO_DIRTY_UPDATE has to report its changes through AddDirtyRect.
    if (!(flags & (RD_LOCK_READONLY | RD_LOCK_NO_DIRTY_UPDATE))) MarkDirty(r);
    return RD_OK;
}

tRenderResult cRenderTexture::UnlockRect(uint32_t level)
{
    const tRenderResult r = (level == 0 && mLocked) ? RD_OK : RD_ERR_INVALIDCALL;
    if (r == RD_OK) mLocked = false;
    Log("Texture.UnlockRect", {double(Id())}, r);
    return r;
}

tRenderResult cRenderTexture::AddDirtyRect(const sRenderRect* rect)
{
    const sRenderRect all{0, 0, int32_t(mDesc.width), int32_t(mDesc.height)};
    tRenderResult r = RD_OK;
    if (IsRenderTarget()) r = RD_ERR_INVALIDCALL;
    else if (rect && !rdRectInside(*rect, mDesc.width, mDesc.height)) r = RD_ERR_INVALIDCALL;
    if (r == RD_OK) MarkDirty(rect ? *rect : all);
    const sRenderRect& d = rect ? *rect : all;
    Log("Texture.AddDirtyRect", {double(Id()), double(d.left), double(d.top), double(d.right), double(d.bottom)}, r);
    return r;
}

// Keeps one bounding rectangle, not a list. 0, 0, 16, 16 joined with 48, 48, 64, 64 becomes 0, 0,
// 64, 64, which includes texels nobody changed.
void cRenderTexture::MarkDirty(const sRenderRect& r)
{
    if (!mHasDirty) {
        mDirty = r;
        mHasDirty = true;
        return;
    }
    mDirty.left = std::min(mDirty.left, r.left);
    mDirty.top = std::min(mDirty.top, r.top);
    mDirty.right = std::max(mDirty.right, r.right);
    mDirty.bottom = std::max(mDirty.bottom, r.bottom);
}

bool cRenderTexture::TakeDirty(sRenderRect& rect)
{
    if (!mHasDirty) return false;
    rect = mDirty;
    mHasDirty = false;
    return true;
}
