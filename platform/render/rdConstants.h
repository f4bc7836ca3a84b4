// Render device constants. The numbers are the ones the engine computes with (blend bytes,
// texture-stage operations, format codes), so they keep the values of the device family the
// engine was designed for.
#pragma once
#include <cstdint>

// ---- Results -------------------------------------------------------------------------------
typedef int32_t tRenderResult;                        // negative = failure

constexpr tRenderResult RD_OK                   = 0;
// The top bit is set, so the conversion gives a negative number: 0x88760868 becomes -2005530520.
// The other error codes work the same way.
constexpr tRenderResult RD_ERR_DEVICELOST       = int32_t(0x88760868u); // lost, not yet resettable
constexpr tRenderResult RD_ERR_DEVICENOTRESET   = int32_t(0x88760869u); // lost, Reset may be called
constexpr tRenderResult RD_ERR_NOTAVAILABLE     = int32_t(0x8876086Au); // format or feature unsupported
constexpr tRenderResult RD_ERR_INVALIDCALL      = int32_t(0x8876086Cu); // bad argument or wrong moment
constexpr tRenderResult RD_ERR_NOTFOUND         = int32_t(0x88760866u); // no such object (no depth surface)
constexpr tRenderResult RD_ERR_OUTOFVIDEOMEMORY = int32_t(0x8876017Cu); // backend refused an allocation

// Looks only at the sign, so a positive code would count as success just like RD_OK.
inline bool rdFailed(tRenderResult r) { return r < 0; }

constexpr uint32_t RD_SDK_VERSION = 32;               // the version rdCreateSystem accepts

// ---- Render states (SetRenderState) ---------------------------------------------------------
enum eRenderState : uint32_t {
    // The numbers have gaps and are plain indices, not bits; they cannot be combined.
    RD_RS_ZENABLE = 7, RD_RS_FILLMODE = 8, RD_RS_SHADEMODE = 9, RD_RS_ZWRITEENABLE = 14,
    RD_RS_ALPHATESTENABLE = 15, RD_RS_LASTPIXEL = 16, RD_RS_SRCBLEND = 19, RD_RS_DESTBLEND = 20,
    RD_RS_CULLMODE = 22, RD_RS_ZFUNC = 23, RD_RS_ALPHAREF = 24, RD_RS_ALPHAFUNC = 25,
    RD_RS_DITHERENABLE = 26, RD_RS_ALPHABLENDENABLE = 27, RD_RS_FOGENABLE = 28,
    RD_RS_SPECULARENABLE = 29, RD_RS_FOGCOLOR = 34, RD_RS_FOGTABLEMODE = 35, RD_RS_FOGSTART = 36,
    RD_RS_FOGEND = 37, RD_RS_FOGDENSITY = 38, RD_RS_RANGEFOGENABLE = 48, RD_RS_STENCILENABLE = 52,
    RD_RS_TEXTUREFACTOR = 60, RD_RS_CLIPPING = 136, RD_RS_LIGHTING = 137, RD_RS_AMBIENT = 139,
    RD_RS_FOGVERTEXMODE = 140, RD_RS_COLORVERTEX = 141, RD_RS_LOCALVIEWER = 142,
    RD_RS_NORMALIZENORMALS = 143, RD_RS_DIFFUSEMATERIALSOURCE = 145,
    RD_RS_SPECULARMATERIALSOURCE = 146, RD_RS_AMBIENTMATERIALSOURCE = 147,
    RD_RS_EMISSIVEMATERIALSOURCE = 148, RD_RS_VERTEXBLEND = 151, RD_RS_CLIPPLANEENABLE = 152,
    RD_RS_COLORWRITEENABLE = 168, RD_RS_BLENDOP = 171,
};
// The highest state named above is 171, so a table of this size can be indexed directly by state
// number, gaps included.
constexpr uint32_t RD_RENDER_STATE_COUNT = 210;       // valid state numbers are below this

// Factors start at 1, so a zeroed value is no valid factor. In the blend caps, factor f uses bit
// (f - 1): RD_BLEND_SRCALPHA, 5, is bit 4, or 0x10.
enum eBlend : uint32_t {                              // RD_RS_SRCBLEND / RD_RS_DESTBLEND values
    RD_BLEND_ZERO = 1, RD_BLEND_ONE = 2, RD_BLEND_SRCCOLOR = 3, RD_BLEND_INVSRCCOLOR = 4,
    RD_BLEND_SRCALPHA = 5, RD_BLEND_INVSRCALPHA = 6, RD_BLEND_DESTALPHA = 7,
    RD_BLEND_INVDESTALPHA = 8, RD_BLEND_DESTCOLOR = 9, RD_BLEND_INVDESTCOLOR = 10,
    RD_BLEND_SRCALPHASAT = 11, RD_BLEND_BOTHSRCALPHA = 12, RD_BLEND_BOTHINVSRCALPHA = 13,
};
enum eBlendOp : uint32_t {
    RD_BLENDOP_ADD = 1, RD_BLENDOP_SUBTRACT = 2, RD_BLENDOP_REVSUBTRACT = 3,
    RD_BLENDOP_MIN = 4, RD_BLENDOP_MAX = 5,
};
// Value minus one is a mask of accepted outcomes: 1 less, 2 equal, 4 greater. RD_CMP_LESSEQUAL
// gives 3 = 1 + 2, and RD_CMP_NOTEQUAL gives 5 = 1 + 4. The order is also that of the GL
// comparison enums, from GL_NEVER to GL_ALWAYS.
enum eCompare : uint32_t {                            // RD_RS_ZFUNC / RD_RS_ALPHAFUNC values
    RD_CMP_NEVER = 1, RD_CMP_LESS = 2, RD_CMP_EQUAL = 3, RD_CMP_LESSEQUAL = 4,
    RD_CMP_GREATER = 5, RD_CMP_NOTEQUAL = 6, RD_CMP_GREATEREQUAL = 7, RD_CMP_ALWAYS = 8,
};
enum eCull : uint32_t { RD_CULL_NONE = 1, RD_CULL_CW = 2, RD_CULL_CCW = 3 };
enum eShade : uint32_t { RD_SHADE_FLAT = 1, RD_SHADE_GOURAUD = 2 };
enum eFill : uint32_t { RD_FILL_POINT = 1, RD_FILL_WIREFRAME = 2, RD_FILL_SOLID = 3 };
// Counts from 0, unlike the cull, shade and fill values, so zero is a valid choice here.
enum eMaterialSource : uint32_t { RD_MCS_MATERIAL = 0, RD_MCS_COLOR1 = 1, RD_MCS_COLOR2 = 2 };
// Bits to be combined; all four channels make 15. The bit order is the one
// cGLStateCache::ColorMask packs its arguments in.
enum eColorWrite : uint32_t {
    RD_COLORWRITE_RED = 1, RD_COLORWRITE_GREEN = 2, RD_COLORWRITE_BLUE = 4, RD_COLORWRITE_ALPHA = 8,
};

// ---- Texture stages (SetTextureStageState) --------------------------------------------------
enum eTextureStageState : uint32_t {
    RD_TSS_COLOROP = 1, RD_TSS_COLORARG1 = 2, RD_TSS_COLORARG2 = 3, RD_TSS_ALPHAOP = 4,
    RD_TSS_ALPHAARG1 = 5, RD_TSS_ALPHAARG2 = 6, RD_TSS_TEXCOORDINDEX = 11,
    RD_TSS_TEXTURETRANSFORMFLAGS = 24, RD_TSS_COLORARG0 = 26, RD_TSS_ALPHAARG0 = 27,
    RD_TSS_RESULTARG = 28, RD_TSS_CONSTANT = 32,
};
// One more than the highest stage state, RD_TSS_CONSTANT at 32, so state numbers can index a table
// directly.
constexpr uint32_t RD_TEXTURE_STAGE_STATE_COUNT = 33;
// cGLStateCache::kUnits, the hasTexture pair of cGLProgram and the two texture attribute slots
// hold the same count; a change here has to reach them too.
constexpr uint32_t RD_MAX_STAGES = 2;                 // stages and samplers 0 and 1

// Numbers, not bits. Zero is not an operation; switching a stage off takes RD_TOP_DISABLE, 1.
enum eTextureOp : uint32_t {
    RD_TOP_DISABLE = 1, RD_TOP_SELECTARG1 = 2, RD_TOP_SELECTARG2 = 3, RD_TOP_MODULATE = 4,
    RD_TOP_MODULATE2X = 5, RD_TOP_MODULATE4X = 6, RD_TOP_ADD = 7,
};
// The low four bits pick the source and the higher bits modify it, so mask before comparing. 0x12
// is the complement of the texture: 0x12 & 0x0F = 2, with 0x10 left as the modifier.
enum eTextureArg : uint32_t {
    RD_TA_DIFFUSE = 0, RD_TA_CURRENT = 1, RD_TA_TEXTURE = 2, RD_TA_TFACTOR = 3,
    RD_TA_SPECULAR = 4, RD_TA_SELECTMASK = 0x0F, RD_TA_COMPLEMENT = 0x10, RD_TA_ALPHAREPLICATE = 0x20,
};

// ---- Samplers (SetSamplerState) -------------------------------------------------------------
enum eSamplerState : uint32_t {
    RD_SAMP_ADDRESSU = 1, RD_SAMP_ADDRESSV = 2, RD_SAMP_ADDRESSW = 3, RD_SAMP_BORDERCOLOR = 4,
    RD_SAMP_MAGFILTER = 5, RD_SAMP_MINFILTER = 6, RD_SAMP_MIPFILTER = 7,
};
// Above the highest state named here, 7, so those numbers all fit a table of this size.
constexpr uint32_t RD_SAMPLER_STATE_COUNT = 14;

enum eTextureAddress : uint32_t {
    RD_TADDRESS_WRAP = 1, RD_TADDRESS_MIRROR = 2, RD_TADDRESS_CLAMP = 3, RD_TADDRESS_BORDER = 4,
};
// Zero is a real value here, whereas the address modes above start at 1.
enum eTextureFilter : uint32_t { RD_TEXF_NONE = 0, RD_TEXF_POINT = 1, RD_TEXF_LINEAR = 2 };

// ---- Formats, pools, usage, locks -----------------------------------------------------------
enum eRenderFormat : uint32_t {
    RD_FMT_UNKNOWN = 0, RD_FMT_R8G8B8 = 20, RD_FMT_A8R8G8B8 = 21, RD_FMT_X8R8G8B8 = 22,
    RD_FMT_R5G6B5 = 23, RD_FMT_X1R5G5B5 = 24, RD_FMT_A1R5G5B5 = 25, RD_FMT_A4R4G4B4 = 26,
    RD_FMT_A8 = 28, RD_FMT_D16 = 80, RD_FMT_INDEX16 = 101, RD_FMT_INDEX32 = 102,
};
// Pools exclude each other: these are numbers, so test with equality, not with a mask.
// RD_POOL_DEFAULT is 0 and has no bit to test.
enum eRenderPool : uint32_t {
    RD_POOL_DEFAULT = 0, RD_POOL_MANAGED = 1, RD_POOL_SYSTEMMEM = 2, RD_POOL_SCRATCH = 3,
};
// Bits to be combined: a write-only dynamic buffer has 0x8 + 0x200 = 0x208.
enum eRenderUsage : uint32_t {
    RD_USAGE_RENDERTARGET = 0x1, RD_USAGE_DEPTHSTENCIL = 0x2, RD_USAGE_WRITEONLY = 0x8,
    RD_USAGE_DYNAMIC = 0x200,
};
// Separate bits, so one lock can carry several; test each with a mask.
enum eRenderLock : uint32_t {
    RD_LOCK_READONLY = 0x10, RD_LOCK_NOSYSLOCK = 0x800, RD_LOCK_NOOVERWRITE = 0x1000,
    RD_LOCK_DISCARD = 0x2000, RD_LOCK_NO_DIRTY_UPDATE = 0x8000,
};
enum eResourceType : uint32_t { RD_RTYPE_SURFACE = 1, RD_RTYPE_TEXTURE = 3 };

// ---- Geometry -------------------------------------------------------------------------------
enum ePrimitiveType : uint32_t {
    // For n primitives a line list reads 2n vertices and a line strip n + 1; a triangle list reads
    // 3n and a triangle strip n + 2.
    RD_PT_LINELIST = 2, RD_PT_LINESTRIP = 3, RD_PT_TRIANGLELIST = 4, RD_PT_TRIANGLESTRIP = 5,
};
enum eVertexFormatBits : uint32_t {                   // flexible vertex format (SetFVF)
    // The position type is a field: mask it, then compare for equality. Format 0x144 & 0x400E
    // gives 0x004, RD_FVF_XYZRHW.
    RD_FVF_XYZ = 0x002, RD_FVF_XYZRHW = 0x004, RD_FVF_POSITION_MASK = 0x400E,
    RD_FVF_NORMAL = 0x010, RD_FVF_PSIZE = 0x020, RD_FVF_DIFFUSE = 0x040, RD_FVF_SPECULAR = 0x080,
    // The texture count is a number held in bits 8 to 11, not a flag per set: 0x144 gives (0x144 &
    // 0xF00) >> 8 = 1. Combining RD_FVF_TEX1 with RD_FVF_TEX2 would give 0x300, a count of 3.
    RD_FVF_TEXCOUNT_MASK = 0xF00, RD_FVF_TEXCOUNT_SHIFT = 8, RD_FVF_TEX1 = 0x100, RD_FVF_TEX2 = 0x200,
};
enum eTransformType : uint32_t {
    // The world transform lies far from the other two, so these numbers suit a switch better than
    // a small table.
    RD_TS_VIEW = 2, RD_TS_PROJECTION = 3, RD_TS_WORLD = 256,
};
// Bits to be combined: colour and depth together are 3.
enum eClearFlags : uint32_t { RD_CLEAR_TARGET = 1, RD_CLEAR_ZBUFFER = 2, RD_CLEAR_STENCIL = 4 };

// ---- Device creation and presentation -------------------------------------------------------
enum eCreateFlags : uint32_t {
    RD_CREATE_FPU_PRESERVE = 0x02, RD_CREATE_SOFTWARE_VERTEXPROCESSING = 0x20,
    RD_CREATE_HARDWARE_VERTEXPROCESSING = 0x40, RD_CREATE_MIXED_VERTEXPROCESSING = 0x80,
};
enum eSwapEffect : uint32_t { RD_SWAPEFFECT_DISCARD = 1, RD_SWAPEFFECT_FLIP = 2, RD_SWAPEFFECT_COPY = 3 };
constexpr uint32_t RD_PRESENT_INTERVAL_DEFAULT   = 0;
// Unsigned, because the value does not fit a positive int32_t; keep intervals in uint32_t.
constexpr uint32_t RD_PRESENT_INTERVAL_IMMEDIATE = 0x80000000u;

// ---- Capability bits (sRenderCaps) ----------------------------------------------------------
enum eTextureCaps : uint32_t { RD_PTEXTURECAPS_PERSPECTIVE = 0x1, RD_PTEXTURECAPS_POW2 = 0x2, RD_PTEXTURECAPS_ALPHA = 0x4 };
// A texture operation op is supported when bit (op - 1) of textureOpCaps is set.
enum eTextureOpCaps : uint32_t {
    // For example, RD_TOP_MODULATE4X is 6, so its bit is 5 and its mask 1 << 5 = 0x20.
    RD_TEXOPCAPS_DISABLE = 0x1, RD_TEXOPCAPS_SELECTARG1 = 0x2, RD_TEXOPCAPS_SELECTARG2 = 0x4,
    RD_TEXOPCAPS_MODULATE = 0x8, RD_TEXOPCAPS_MODULATE2X = 0x10, RD_TEXOPCAPS_MODULATE4X = 0x20,
    RD_TEXOPCAPS_ADD = 0x40,
};
// A blend factor f is supported when bit (f - 1) of the blend caps is set.
enum ePrimitiveMiscCaps : uint32_t { RD_PMISCCAPS_CULLNONE = 0x10, RD_PMISCCAPS_COLORWRITEENABLE = 0x80 };
