// Sprite pixels into texture pages.
#include "engine/graphics/sprFill.h"

#include "engine/graphics/CBaseSprite.h"
#include "engine/graphics/CBaseTexture.h"
#include "engine/graphics/cFileImage.h"
#include "engine/graphics/gTextureLib.h"

#include <cstdlib>

// Colours come first, then alpha from one source at most: the separate alpha image if given, else
// the image's colour key. With only an alpha image, just the alpha step runs.
void texBlitImage(const sTextureFormat* format, cFileImage* image, cFileImage* alpha, int sx,
                  int sy, int width, int height, void* bits, int tx, int ty, int bytesPerPixel,
                  int pitch)
{
    if (!format || !bits)
        return;
    const sImgRect region{sx, sy, width, height};
    const sImgTarget target{bits, tx, ty, bytesPerPixel, pitch};
    if (image)
        image->BlitTo(region, target, *format);
    if (alpha)
        alpha->BlitAlphaTo(region, target, format->alphaBits, format->alphaShift);
    else if (image && image->HasFlags(IMG_FLAG_COLORKEY))
        image->BlitKeyTo(region, target, format->alphaBits, format->alphaShift);
}

void sprFillFrame(CBaseSprite* sprite, const sSpriteFrame* piece, cFileImage* image,
                  cFileImage* alpha)
{
    (void)sprite;
    if (!piece || !piece->page)
        return;
    CBaseTexture* page = piece->page;
    const sTextureFormat* format = page->GetFormat();
    int pitch = 0;
    void* bits = texLock(page, &pitch);
    if (!bits)
        return;
    // The fallback of 4 only fills the argument, because texBlitImage returns at once without a
    // format.
    const int bpp = format ? static_cast<int>(format->bytesPerPixel) : 4;
    const int w = piece->Width(), h = piece->Height();
    const int ox = piece->offsetX, oy = piece->offsetY;
    auto blit = [&](int sx, int sy, int width, int height, int tx, int ty) {
        texBlitImage(format, image, alpha, sx, sy, width, height, bits, tx, ty, bpp, pitch);
    };
    blit(ox, oy, w, h, piece->left, piece->top);

    if (piece->borderX || piece->borderY) {
        // Either image can give the size for clamping the border. Sizes may be negative, so their
        // absolute value is used.
        cFileImage* size = image ? image : alpha;
        const int imageWidth = size ? std::abs(size->GetWidth()) : 0;
        const int imageHeight = size ? std::abs(size->GetHeight()) : 0;
        // The border copies the neighbouring image pixels, so filtering across the seam between
        // two pieces sees the right colours; at the image's edge it repeats the edge pixel. In a
        // 300-wide image, a piece at 0 of width 256 reads columns 0 and 256, and one at 256 of
        // width 44 reads 255 and 299.
        const int sx0 = ox == 0 ? ox : ox - 1, sy0 = oy == 0 ? oy : oy - 1;
        const int sx1 = ox + w < imageWidth - 1 ? ox + w : imageWidth - 1;
        const int sy1 = oy + h < imageHeight - 1 ? oy + h : imageHeight - 1;
        const int left = piece->left, top = piece->top, right = piece->right,
                  bottom = piece->bottom;
        if (piece->borderX) {
            // Border pixels land just outside the piece's rectangle, so the page must have kept
            // that room free.
            blit(sx0, oy, 1, h, left - 1, top);
            blit(sx1, oy, 1, h, right, top);
        }
        if (piece->borderY) {
            blit(ox, sy0, w, 1, left, top - 1);
            blit(ox, sy1, w, 1, left, bottom);
        }
        // Corners are filled only when both borders exist, since otherwise no room is marked for
        // them.
        if (piece->borderX && piece->borderY) {
            blit(sx0, sy0, 1, 1, left - 1, top - 1);
            blit(sx1, sy0, 1, 1, right, top - 1);
            blit(sx0, sy1, 1, 1, left - 1, bottom);
            blit(sx1, sy1, 1, 1, right, bottom);
        }
    }
    // Pairs with the successful texLock above; bits must not be used after this.
    texUnlock(page);
}
