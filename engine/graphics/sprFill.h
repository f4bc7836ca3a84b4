// Sprite pixels into texture pages: a piece's part of an image, its border, the alpha merge.
#pragma once

class CBaseSprite;
class cFileImage;
struct sSpriteFrame;
struct sTextureFormat;

// Converts the image's region (sx, sy, width, height) into locked page memory at (tx, ty) in the
// format's layout; then the alpha image's channel becomes the alpha bits, or, without one, the
// image's colour key does. A null image leaves the colours as they are.
void texBlitImage(const sTextureFormat* format, cFileImage* image, cFileImage* alpha, int sx,
                  int sy, int width, int height, void* bits, int tx, int ty, int bytesPerPixel,
                  int pitch);
// Copies the piece's part of the image (from its offset, its page rectangle's size) into its
// page, locked once; a bordered piece also gets the pixels just outside that part (or the
// part's own edge where it touches the image's edge) around its rectangle.
void sprFillFrame(CBaseSprite* sprite, const sSpriteFrame* piece, cFileImage* image,
                  cFileImage* alpha);
