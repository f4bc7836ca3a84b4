// Image files of sprites: opening by name with the extension fallbacks, the alpha image beside
// a picture, and page images of sprite descriptions.
#pragma once

class cFileImage;
struct sSpriteFrame;

// An image decoded from the file (extension, when given, replacing the path's own), or null
// when the file is missing, has no reader or does not decode. The built-in "*.xpm" page needs
// no file.
cFileImage* sprOpenImage(const char* path, const char* extension);
// The picture (the name, else the name with "png", "jpg", "tga") and, unless it has 32 bits per
// pixel, its alpha image (alphaName, else "folder/_file.tga"). An alpha image of another size
// is dropped after the box "size of texture != size of alpha". 0, or 1 when neither exists.
// The caller deletes both.
int sprLoadImagePair(const char* name, const char* alphaName, cFileImage** image,
                     cFileImage** alpha);
// The piece shows the whole page texture of that path: the registered one, else a new texture
// filled from the image (sizes raised to powers of two when grow is set and they are not).
// 1 when the piece got a page, 0 when not.
int sprLoadPageFile(const char* path, sSpriteFrame* piece, int grow);
