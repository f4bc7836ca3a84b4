// Image files of sprites.
#include "engine/graphics/sprImage.h"

#include "engine/app/appMessageBox.h"
#include "engine/base/logMessage.h"
#include "engine/base/memAlloc.h"
#include "engine/files/fileApi.h"
#include "engine/files/filePath.h"
#include "engine/graphics/CBaseSprite.h"
#include "engine/graphics/CCachedTexture.h"
#include "engine/graphics/cFileImage.h"
#include "engine/graphics/gTextureLib.h"
#include "engine/graphics/grDevice.h"
#include "engine/graphics/imgFactory.h"
#include "engine/graphics/sprFill.h"
#include "engine/graphics/sprPath.h"
#include "platform/os/osMessageBox.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// gfx/tree.png -> gfx/_tree.tga; a name without a folder: "/_" and the name.
std::string AlphaPath(const char* name)
{
    // A name without a usable file part (empty, or ending in a separator) leaves folder empty and
    // file null, which is why file is tested below.
    std::string folder;
    strFolderPart(name, folder);
    const char* file = strFileNamePart(name);
    return folder + "/_" + strReplaceExtension(file ? file : "", "tga").c_str();
}

// The piece shows the whole texture (from 0, 0 to width, height) and holds it.
void ShowTexture(sSpriteFrame* piece, CBaseTexture* texture, int width, int height)
{
    piece->left = piece->top = 0;
    piece->right = static_cast<uint16_t>(width);
    piece->bottom = static_cast<uint16_t>(height);
    piece->offsetX = piece->offsetY = 0;
    // The new reference is taken before the old one is dropped. If the piece already holds this
    // same texture, dropping first could free it while it is being assigned.
    CBaseTexture* previous = piece->page;
    piece->page = texAddRef(texture);
    texDropRef(previous);
}

} // namespace

// Builds the final name, reads the whole file and hands the bytes to the image factory, which gets
// the name as well.
cFileImage* sprOpenImage(const char* path, const char* extension)
{
    std::string name = path ? path : "";
    if (extension)
        name = strReplaceExtension(name.c_str(), extension).c_str();
    void* bytes = nullptr;
    const int size = name.empty() ? 0 : fileReadAll(name.c_str(), &bytes);
    // A failed or empty read ends here unless the name contains ".xpm", compared with case. Such a
    // name goes on to the factory with null bytes and size 0.
    if (size <= 0 && name.find(".xpm") == std::string::npos)
        return nullptr;
    return imgOpenFromMemory(name.c_str(), size > 0 ? bytes : nullptr, size > 0 ? size : 0);
}

// Both outputs are nulled first, so the caller can delete them whatever the result. The picture is
// searched before the alpha image because its bit depth decides whether an alpha image is looked
// for at all.
int sprLoadImagePair(const char* name, const char* alphaName, cFileImage** image,
                     cFileImage** alpha)
{
    *image = nullptr;
    *alpha = nullptr;
    // A "pvr" name is not opened under its own extension; the search goes straight to the
    // fallbacks.
    if (!strMatchExtension(name, "pvr"))
        *image = sprOpenImage(name, nullptr);
    // The first hit wins, and the extension already tried is skipped: "tree.jpg" is tried as
    // tree.jpg, tree.png, then tree.tga.
    for (const char* extension : {"png", "jpg", "tga"})
        if (!*image && !strMatchExtension(name, extension))
            *image = sprOpenImage(name, extension);
    if (*image && (*image)->GetBitsPerPixel() == 32)
        return 0;
    const std::string alphaPath =
        alphaName && *alphaName ? std::string(alphaName) : AlphaPath(name);
    *alpha = sprOpenImage(alphaPath.c_str(), nullptr);
    // Only magnitudes are compared, since a width or height may carry a sign.
    if (*image && *alpha &&
        (std::abs((*image)->GetWidth()) != std::abs((*alpha)->GetWidth()) ||
         std::abs((*image)->GetHeight()) != std::abs((*alpha)->GetHeight()))) {
        appMessageBox(fsPathForMessage(name).c_str(), "size of texture != size of alpha", OS_MB_OK);
        // The pointer is nulled after the delete because the caller deletes it too.
        delete *alpha;
        *alpha = nullptr;
    }
    // An alpha image alone counts as success, so callers must expect a null picture.
    return *image || *alpha ? 0 : 1;
}

int sprLoadPageFile(const char* path, sSpriteFrame* piece, int grow)
{
    if (CBaseTexture* known = texFind(path)) {
        ShowTexture(piece, known, known->GetWidth(), known->GetHeight());
        return 1;
    }
    cFileImage* image = nullptr;
    cFileImage* alpha = nullptr;
    if (sprLoadImagePair(path, nullptr, &image, &alpha) != 0)
        return 0;
    // At least one of the two is set after a result of 0, so size is not null here.
    cFileImage* size = image ? image : alpha;
    const int width = std::abs(size->GetWidth()), height = std::abs(size->GetHeight());
    const sTextureFormat* format =
        grGetTextureFormat(size->GetBitsPerPixel(), size->GetBitsPerPixel() == 32,
                           image && image->HasFlags(IMG_FLAG_COLORKEY), 0);
    CRegularTexture* texture = texCreateRegular(path, width, height, format, 0);
    if (texture) {
        ShowTexture(piece, texture, texture->GetWidth(), texture->GetHeight());
    } else if (grow) {
        // Only the texture grows. A 100x60 image gets a 128x64 texture, while the piece's
        // rectangle stays 100x60.
        const int grownWidth = mathNextPowerOfTwo(width), grownHeight = mathNextPowerOfTwo(height);
        texture = texCreateRegular(path, grownWidth, grownHeight, format, 0);
        if (texture) {
            ShowTexture(piece, texture, width, height);
            dbgPrintf("Growing regular texture '%s' size from %dx%d to %dx%d",
                      fsPathForMessage(path).c_str(), width, height, grownWidth, grownHeight);
        }
    }
    if (texture) {
        // ShowTexture must have run by now, because the fill takes the page and the rectangle size
        // from the piece.
        sprFillFrame(nullptr, piece, image, alpha);
        texture->MarkLoaded();
    }
    delete image;
    delete alpha;
    return texture ? 1 : 0;
}
