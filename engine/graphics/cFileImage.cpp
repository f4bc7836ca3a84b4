// The reader interface's defaults: operations a format does not offer.
#include "engine/graphics/cFileImage.h"

#include "engine/base/memAlloc.h"

// The base reads no format, so it reports failure; a reader that loads by path overrides this.
int cFileImage::Load(const char*)
{
    return -1;
}

int cFileImage::LoadFromMemory(void* buffer, int)
{
    // The caller gave the buffer away with the call, so it is freed even though nothing decodes
    // it; otherwise it would leak.
    memFree(buffer);
    return -1;
}

bool cFileImage::ReadInfo(const char*)
{
    return false;
}

int cFileImage::Save(const char*, const void*, int, int, int)
{
    return -1;
}

// Frees nothing, even when pixels are held; the readers override it and call Clear.
int cFileImage::FreePixels()
{
    return -1;
}

int cFileImage::CopyRows(void*, int)
{
    return -1;
}

const uint8_t* cFileImage::GetPalette()
{
    return nullptr;
}

int cFileImage::BlitKeyTo(const sImgRect&, const sImgTarget&, int, int)
{
    return -1;
}

int cFileImage::BlitKeyScaledTo(const sImgRect&, const sImgTarget&, int, int, int, int)
{
    return -1;
}

int cFileImage::BlitAlphaTo(const sImgRect&, const sImgTarget&, int, int)
{
    return -1;
}

int cFileImage::BlitAlphaScaledTo(const sImgRect&, const sImgTarget&, int, int, int, int)
{
    return -1;
}

int cFileImage::BlitTo(const sImgRect&, const sImgTarget&, const sTextureFormat&)
{
    return -1;
}

int cFileImage::BlitScaledTo(const sImgRect&, const sImgTarget&, int, int, const sTextureFormat&)
{
    return -1;
}

void cFileImage::Dither(int, int, int) {}

// Resets only the base's fields. A reader with more state, such as a stride or palette, must reset
// that itself.
void cFileImage::Clear()
{
    memFree(m_pixels);
    m_pixels = nullptr;
    m_width = m_height = m_bitsPerPixel = m_flags = 0;
}
