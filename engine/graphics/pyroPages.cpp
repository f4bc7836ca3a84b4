// The particle page list: placing particle textures and filling their pixels.
#include "engine/graphics/pyroPages.h"

#include "engine/graphics/CBaseSprite.h"
#include "engine/graphics/CBitmapTexture.h"
#include "engine/graphics/gTextureLib.h"
#include "engine/graphics/grDevice.h"

namespace {

// Head of a list chained through m_next. The list does not own its pages; they take themselves out
// in Release and in the destructor.
CPyroBitmapTexture* gPyroPages = nullptr;

void unlinkPyroPage(CPyroBitmapTexture* page)
{
    // Walks the links rather than the pages, so removing the head needs no special case. A page
    // that is not listed changes nothing, which lets Release and the destructor both call this.
    for (CPyroBitmapTexture** at = &gPyroPages; *at; at = &(*at)->m_next) {
        if (*at == page) {
            *at = page->m_next;
            page->m_next = nullptr;
            return;
        }
    }
}

// One pixel of the source bytes in the format's layout.
uint32_t packPyroPixel(const sTextureFormat& f, const uint8_t* rgba)
{
    const uint8_t bits[4] = {f.redBits, f.greenBits, f.blueBits, f.alphaBits};
    const uint8_t shifts[4] = {f.redShift, f.greenShift, f.blueShift, f.alphaShift};
    uint32_t value = 0;
    // Channels with no bits or more than 8 are left out. The others keep their top bits: 200 in a
    // 5-bit channel becomes 200 >> 3 = 25.
    for (int c = 0; c < 4; ++c)
        if (bits[c] > 0 && bits[c] <= 8)
            value |= uint32_t(rgba[c] >> (8 - bits[c])) << shifts[c];
    return value;
}

} // namespace

CPyroBitmapTexture::~CPyroBitmapTexture()
{
    // Also covers pages deleted without Release, which would otherwise leave a dangling link in
    // the list.
    unlinkPyroPage(this);
}

void CPyroBitmapTexture::Release()
{
    // Unlinked first, so the list no longer reaches the page while the base class releases it.
    unlinkPyroPage(this);
    CBitmapTexture::Release();
}

CPyroBitmapTexture* pyroFirstPage()
{
    return gPyroPages;
}

bool pyroPlacePiece(CBaseSprite* sprite, int w, int h)
{
    const sTexRect rect{0, 0, w, h};
    // Tries the existing pages from newest to oldest and stops at the first that takes the piece.
    for (CPyroBitmapTexture* page = gPyroPages; page; page = page->m_next)
        if (PlaceFrame(page, 0, 0, sprite, page->GetFormat(), rect, 1, 1, 1))
            return true;
    const int size = grGetAtlasPageSize();
    const sTextureFormat* format = grGetTextureFormat(24, true, false, 0);
    if (size <= 0 || !format || !format->format)
        return false;
    auto* page = new CPyroBitmapTexture();
    page->m_width = page->m_height = static_cast<uint16_t>(size);
    page->m_format = format;
    // After a refusal the page must not be touched. It is linked only further down, so the list
    // never sees a page without a device texture.
    if (!texAttachDeviceTexture(page)) // deletes the page when the device refuses
        return false;
    // The occupancy map must cover the page before PlaceFrame looks for room in it.
    page->m_slotMap.Init(size, size);
    page->m_next = gPyroPages;
    gPyroPages = page;
    return PlaceFrame(page, 0, 0, sprite, format, rect, 1, 1, 1) != 0;
}

void pyroFillPiece(const sSpriteFrame& piece, const uint8_t* pixels, int w, int h)
{
    CBaseTexture* page = piece.page;
    if (!page || !pixels || w < 1 || h < 1 || !page->GetFormat())
        return;
    const sTextureFormat& format = *page->GetFormat();
    const int bpp = static_cast<int>(format.bytesPerPixel);
    int pitch = 0;
    // The packed value has 32 bits, so more than four bytes would shift past its end. Leaving
    // before texLock also means there is nothing to unlock.
    if (bpp < 1 || bpp > 4)
        return;
    auto* bits = static_cast<uint8_t*>(texLock(page, &pitch));
    if (!bits)
        return;
    // Runs one pixel past each side to write the border, clamping the source position. For w = 4,
    // tx goes from -1 to 4 and reads columns 0, 0, 1, 2, 3, 3. The piece therefore needs a free
    // pixel all round, as pyroPlacePiece reserves.
    for (int ty = -1; ty <= h; ++ty) {
        const int sy = ty < 0 ? 0 : ty >= h ? h - 1 : ty;
        uint8_t* row = bits + (piece.top + ty) * pitch;
        for (int tx = -1; tx <= w; ++tx) {
            const int sx = tx < 0 ? 0 : tx >= w ? w - 1 : tx;
            const uint32_t value = packPyroPixel(format, pixels + (size_t(sy) * w + sx) * 4);
            uint8_t* to = row + (piece.left + tx) * bpp;
            // Written byte by byte, lowest first, so the layout is little-endian on any host.
            for (int b = 0; b < bpp; ++b)
                to[b] = static_cast<uint8_t>(value >> (8 * b));
        }
    }
    texUnlock(page);
}
