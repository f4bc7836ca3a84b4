/*
 * Answers questions about pixel formats, vertex declarations and draw sizes with switches and bit
 * tests. Nothing is kept between calls, so they may come in any order. rdFormatSupported picks a
 * rule by usage and hands render-target and texture questions to the two narrower tests.
 * rdVertexLayout walks the fvf bits in memory order, adding up field sizes to get offsets, and
 * rdDefaultCaps fills a capability record from constants.
 */
#include "platform/render/rdFormat.h"

uint32_t rdFormatBytes(uint32_t format)
{
    switch (format) {
    case RD_FMT_A8R8G8B8: case RD_FMT_X8R8G8B8: return 4;
    case RD_FMT_R8G8B8: return 3;
    case RD_FMT_R5G6B5: case RD_FMT_X1R5G5B5: case RD_FMT_A1R5G5B5: case RD_FMT_A4R4G4B4:
    case RD_FMT_D16: case RD_FMT_INDEX16: return 2;
    case RD_FMT_A8: return 1;
    case RD_FMT_INDEX32: return 4;
    default: return 0;
    }
}

bool rdIsTextureFormat(uint32_t format)
{
    switch (format) {
    case RD_FMT_A8R8G8B8: case RD_FMT_X8R8G8B8: case RD_FMT_R5G6B5: case RD_FMT_X1R5G5B5:
    case RD_FMT_A1R5G5B5: case RD_FMT_A4R4G4B4: case RD_FMT_A8:
        return true;
    default:
        return false;
    }
}

bool rdIsRenderTargetFormat(uint32_t format)
{
    return format == RD_FMT_A8R8G8B8 || format == RD_FMT_X8R8G8B8;
}

bool rdFormatHasAlpha(uint32_t format)
{
    return format == RD_FMT_A8R8G8B8 || format == RD_FMT_A1R5G5B5 || format == RD_FMT_A4R4G4B4 ||
           format == RD_FMT_A8;
}

bool rdFormatSupported(uint32_t usage, uint32_t resourceType, uint32_t format)
{
    // The depth bit is tested first, so a usage with both bits set is judged as depth. For these
    // two usages resourceType plays no part; it counts only for plain textures.
    if (usage & RD_USAGE_DEPTHSTENCIL) return format == RD_FMT_D16;
    if (usage & RD_USAGE_RENDERTARGET) return rdIsRenderTargetFormat(format);
    return resourceType == RD_RTYPE_TEXTURE && rdIsTextureFormat(format);
}

sRenderVertexLayout rdVertexLayout(uint32_t fvf)
{
    // Each field's offset is the stride reached so far, so the order of the tests below is the
    // order of the fields in memory. XYZ with diffuse and one 2D set gives diffuse 12, tex[0] 16
    // and stride 24.
    sRenderVertexLayout l{0, -1, -1, {-1, -1}, true};
    const uint32_t position = fvf & RD_FVF_POSITION_MASK;
    // A layout that can't be drawn still has its known fields counted into the stride.
    if (position == RD_FVF_XYZ) l.stride = 12;
    else if (position == RD_FVF_XYZRHW) l.stride = 16, l.drawable = false;
    else l.drawable = false;                             // blend weights or no position
    if (fvf & RD_FVF_NORMAL) l.stride += 12, l.drawable = false;
    if (fvf & RD_FVF_PSIZE) l.stride += 4, l.drawable = false;
    if (fvf & RD_FVF_DIFFUSE) l.diffuse = int32_t(l.stride), l.stride += 4;
    if (fvf & RD_FVF_SPECULAR) l.specular = int32_t(l.stride), l.stride += 4;
    const uint32_t sets = (fvf & RD_FVF_TEXCOUNT_MASK) >> RD_FVF_TEXCOUNT_SHIFT;
    for (uint32_t i = 0; i < sets; ++i) {
        // Coordinate-size bits (two per set from bit 16): 0 = 2D, 1 = 3D, 2 = 4D, 3 = 1D.
        const uint32_t size = (fvf >> (16 + 2 * i)) & 3;
        const uint32_t floats = size == 0 ? 2 : size == 1 ? 3 : size == 2 ? 4 : 1;
        // Just the first two sets get an offset, and only when 2D. A third set, or a 3D one, still
        // adds its bytes but makes the layout undrawable.
        if (i < 2 && size == 0) l.tex[i] = int32_t(l.stride);
        else l.drawable = false;
        l.stride += floats * 4;
    }
    // The upper 16 bits hold the coordinate sizes read above, so they are masked out here; any
    // other leftover bit is a field with no known size.
    if (fvf & ~(RD_FVF_POSITION_MASK | RD_FVF_NORMAL | RD_FVF_PSIZE | RD_FVF_DIFFUSE | RD_FVF_SPECULAR |
                RD_FVF_TEXCOUNT_MASK | 0xFFFF0000u))
        l.drawable = false;
    return l;
}

uint32_t rdPrimitiveVertexCount(uint32_t type, uint32_t count)
{
    // Strips share vertices between neighbours: 10 triangles take 30 vertices as a list but 12 as
    // a strip.
    switch (type) {
    case RD_PT_LINELIST: return count * 2;
    case RD_PT_LINESTRIP: return count + 1;
    case RD_PT_TRIANGLELIST: return count * 3;
    case RD_PT_TRIANGLESTRIP: return count + 2;
    default: return 0;
    }
}

sRenderCaps rdDefaultCaps()
{
    sRenderCaps c{};
    c.maxTextureWidth = 4096;
    c.maxTextureHeight = 4096;
    c.textureCaps = RD_PTEXTURECAPS_PERSPECTIVE | RD_PTEXTURECAPS_ALPHA;
    c.textureOpCaps = RD_TEXOPCAPS_DISABLE | RD_TEXOPCAPS_SELECTARG1 | RD_TEXOPCAPS_SELECTARG2 |
                      RD_TEXOPCAPS_MODULATE | RD_TEXOPCAPS_MODULATE2X | RD_TEXOPCAPS_MODULATE4X |
                      RD_TEXOPCAPS_ADD;
    // Bit (factor - 1) stands for a factor, so the thirteen factors together are 0x1FFF.
    c.srcBlendCaps = c.destBlendCaps = (1u << RD_BLEND_BOTHINVSRCALPHA) - 1;   // factors 1 to 13
    c.primitiveMiscCaps = RD_PMISCCAPS_CULLNONE | RD_PMISCCAPS_COLORWRITEENABLE;
    c.maxTextureBlendStages = RD_MAX_STAGES;
    c.maxSimultaneousTextures = RD_MAX_STAGES;
    c.maxPrimitiveCount = 0xFFFFF;
    c.maxVertexIndex = 0xFFFF;
    return c;
}
