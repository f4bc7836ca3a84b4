// The three texture-format slots and device textures.
#include "engine/graphics/grGlobals.h"

namespace {

// Chooses a pixel format for each kind of texture and creates textures in it.
// grRegisterTextureFormats tries candidates against the device and fills the slots in gGr; the
// getters return pointers into those slots, which grCreateTexture takes as its format.
// Registration therefore has to come first, and registering again changes what a pointer already
// handed out shows.
enum : int {
    SLOT_OPAQUE = 1 << GR_FORMAT_OPAQUE,
    SLOT_MASK = 1 << GR_FORMAT_MASK_ALPHA,
    SLOT_FULL = 1 << GR_FORMAT_FULL_ALPHA,
    SLOT_ALL = SLOT_OPAQUE | SLOT_MASK | SLOT_FULL,
};

// Writes the slots only when the device can make textures of the format, so a later supported
// format replaces an earlier one.
void RegisterTextureFormat(uint32_t backBufferFormat, const sTextureFormat& format, int slots)
{
    if (!gGr.system || rdFailed(gGr.system->CheckDeviceFormat(backBufferFormat, 0, RD_RTYPE_TEXTURE,
                                                              format.format)))
        return;
    for (int slot = 0; slot < GR_FORMAT_SLOTS; ++slot)
        if (slots & (1 << slot))
            gGr.formats[slot] = format;
}

// Exactly one bit set among bits 1 to 15.
bool IsTextureSide(int n)
{
    // A power of two shares no bit with its predecessor: 64 & 63 is 0, but 96 & 95 is 64. A side
    // of 1 is refused.
    return n >= 2 && n <= 32768 && (n & (n - 1)) == 0;
}

} // namespace

void grRegisterTextureFormats(uint32_t backBufferFormat)
{
    if (backBufferFormat == RD_FMT_X8R8G8B8 || backBufferFormat == RD_FMT_R8G8B8) {
        // The order sets the preference. The format with alpha goes into all slots as a fallback,
        // then the opaque slot is overwritten by each later format the device supports, so R8G8B8
        // wins there if available.
        RegisterTextureFormat(backBufferFormat, kTexFormatA8R8G8B8, SLOT_ALL);
        RegisterTextureFormat(backBufferFormat, kTexFormatX8R8G8B8, SLOT_OPAQUE);
        RegisterTextureFormat(backBufferFormat, kTexFormatR8G8B8, SLOT_OPAQUE);
    } else {
        RegisterTextureFormat(backBufferFormat, kTexFormatA4R4G4B4, SLOT_ALL);
        RegisterTextureFormat(backBufferFormat, kTexFormatA1R5G5B5, SLOT_MASK);
        RegisterTextureFormat(backBufferFormat, kTexFormatX1R5G5B5, SLOT_OPAQUE);
        RegisterTextureFormat(backBufferFormat, kTexFormatR5G6B5, SLOT_OPAQUE);
    }
}

const sTextureFormat* grGetTextureFormat(int bitsPerPixel, bool hasAlpha, bool maskAlpha,
                                         int quality)
{
    (void)bitsPerPixel;
    (void)quality;
    // Full alpha takes precedence when both flags are set.
    if (hasAlpha)
        return &gGr.formats[GR_FORMAT_FULL_ALPHA];
    if (maskAlpha)
        return &gGr.formats[GR_FORMAT_MASK_ALPHA];
    return &gGr.formats[GR_FORMAT_OPAQUE];
}

const sTextureFormat* grGetFormatSlot(int slot)
{
    return slot >= 0 && slot < GR_FORMAT_SLOTS ? &gGr.formats[slot] : nullptr;
}

IRenderTexture* grCreateTexture(int width, int height, const sTextureFormat* format)
{
    // The sides are known to be positive before the casts to unsigned, and a null format, as
    // grGetFormatSlot gives for a bad slot, ends in a null texture.
    if (!gGr.device || !format || !IsTextureSide(width) || !IsTextureSide(height) ||
        static_cast<uint32_t>(width) > gGr.caps.maxTextureWidth ||
        static_cast<uint32_t>(height) > gGr.caps.maxTextureHeight)
        return nullptr;
    IRenderTexture* texture = nullptr;
    if (rdFailed(gGr.device->CreateTexture(static_cast<uint32_t>(width),
                                           static_cast<uint32_t>(height), 1, 0, format->format,
                                           RD_POOL_MANAGED, &texture)))
        return nullptr;
    return texture;
}
