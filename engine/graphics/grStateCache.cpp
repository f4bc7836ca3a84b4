// Mirrors of the device states and the draw state applied last.
#include "engine/graphics/grStateCache.h"

#include "engine/graphics/grGlobals.h"

#include <cstring>

namespace {

// Filters device state changes so that only real changes reach the device. Each setter compares
// the new value with a mirror, then updates the mirror, calls the device and, for most kinds,
// counts the call. grStateApply translates a whole draw state into such calls and remembers it as
// the one applied last. grStateSceneDefaults marks every mirror unknown and then sends a fixed set
// of defaults; grStateForgetBindings does the marking for vertex format, stream and textures
// alone.
constexpr uint32_t kUnknown = 0xEFEFEFEFu;

struct sStateCache {
    sStateCache()
    {
        // Filling bytes with 0xEF makes each 32-bit entry 0xEFEFEFEF, which equals kUnknown, so
        // the first set of any other value goes through to the device.
        std::memset(render, 0xEF, sizeof(render));
        std::memset(stage, 0xEF, sizeof(stage));
        std::memset(sampler, 0xEF, sizeof(sampler));
    }
    sRenderState applied{1, 1, 1, 0};
    uint32_t render[RD_RENDER_STATE_COUNT];
    uint32_t stage[RD_MAX_STAGES][RD_TEXTURE_STAGE_STATE_COUNT];
    uint32_t sampler[RD_MAX_STAGES][RD_SAMPLER_STATE_COUNT];
    // Bindings; each known flag clear means "set it at its next use".
    bool fvfKnown = false, streamKnown = false;
    // A separate flag is needed because null is a valid binding (no texture) and so cannot stand
    // for unknown.
    bool textureKnown[RD_MAX_STAGES] = {false, false};
    uint32_t fvf = 0;
    IRenderVertexBuffer* stream = nullptr;
    IRenderTexture* textures[RD_MAX_STAGES] = {nullptr, nullptr};
};

sStateCache gCache;

// {0: wrap, 1: clamp} and {0: point, 1: linear}.
uint32_t AddressMode(uint32_t mode)
{
    // Any mode other than clamp gives wrap.
    return mode == GR_ADDRESS_CLAMP ? RD_TADDRESS_CLAMP : RD_TADDRESS_WRAP;
}
uint32_t FilterMode(uint8_t filter)
{
    return filter == GR_FILTER_LINEAR ? RD_TEXF_LINEAR : RD_TEXF_POINT;
}

void SamplerDefaults(uint32_t sampler, uint32_t address)
{
    grStateSetSampler(sampler, RD_SAMP_ADDRESSU, address);
    grStateSetSampler(sampler, RD_SAMP_ADDRESSV, address);
    grStateSetSampler(sampler, RD_SAMP_MINFILTER, RD_TEXF_LINEAR);
    grStateSetSampler(sampler, RD_SAMP_MAGFILTER, RD_TEXF_LINEAR);
    grStateSetSampler(sampler, RD_SAMP_MIPFILTER, RD_TEXF_NONE);
}

void StageDefaults(uint32_t stage, uint32_t op, uint32_t arg1, uint32_t arg2)
{
    grStateSetStage(stage, RD_TSS_COLOROP, op);
    grStateSetStage(stage, RD_TSS_COLORARG1, arg1);
    grStateSetStage(stage, RD_TSS_COLORARG2, arg2);
    grStateSetStage(stage, RD_TSS_ALPHAOP, op);
    grStateSetStage(stage, RD_TSS_ALPHAARG1, arg1);
    grStateSetStage(stage, RD_TSS_ALPHAARG2, arg2);
}

} // namespace

void grStateForgetBindings()
{
    // Only the flags are cleared; the stored values stay but are not trusted until the next set.
    // Render, stage and sampler mirrors are not affected.
    gCache.fvfKnown = gCache.streamKnown = false;
    gCache.textureKnown[0] = gCache.textureKnown[1] = false;
}

void grStateSceneDefaults()
{
    // The mirrors must be wiped before the defaults are sent; otherwise a default equal to a stale
    // entry would be skipped and the device would keep whatever it has.
    std::memset(gCache.render, 0xEF, sizeof(gCache.render));
    std::memset(gCache.stage, 0xEF, sizeof(gCache.stage));
    std::memset(gCache.sampler, 0xEF, sizeof(gCache.sampler));
    grStateForgetBindings();

    grStateSetTexture(0, nullptr);
    grStateSetTexture(1, nullptr);
    SamplerDefaults(0, RD_TADDRESS_CLAMP);
    StageDefaults(0, RD_TOP_MODULATE, RD_TA_TEXTURE, RD_TA_DIFFUSE);
    SamplerDefaults(1, RD_TADDRESS_WRAP);
    // The second stage starts disabled, leaving the first one alone to colour the pixels until a
    // draw state with another colorOp1 is applied.
    StageDefaults(1, RD_TOP_DISABLE, RD_TA_CURRENT, RD_TA_TEXTURE);

    static const struct {
        eRenderState state;
        uint32_t value;
    } kRenderDefaults[] = {
        {RD_RS_ZENABLE, 0},
        {RD_RS_SHADEMODE, RD_SHADE_GOURAUD},
        {RD_RS_ZWRITEENABLE, 0},
        {RD_RS_ALPHATESTENABLE, 0},
        {RD_RS_LASTPIXEL, 1},
        {RD_RS_SRCBLEND, RD_BLEND_SRCALPHA},
        {RD_RS_DESTBLEND, RD_BLEND_INVSRCALPHA},
        {RD_RS_CULLMODE, RD_CULL_NONE},
        {RD_RS_ZFUNC, RD_CMP_ALWAYS},
        {RD_RS_ALPHAREF, 1},
        {RD_RS_ALPHAFUNC, RD_CMP_GREATER},
        {RD_RS_DITHERENABLE, 1},
        {RD_RS_ALPHABLENDENABLE, 0},
        {RD_RS_SPECULARENABLE, 1},
        {RD_RS_TEXTUREFACTOR, 0xFFFFFFFFu},
        {RD_RS_CLIPPING, 1},
        {RD_RS_LIGHTING, 0},
        {RD_RS_AMBIENT, 0xFFFFFFFFu},
        {RD_RS_COLORVERTEX, 0},
        {RD_RS_LOCALVIEWER, 0},
        {RD_RS_DIFFUSEMATERIALSOURCE, RD_MCS_COLOR1},
        {RD_RS_SPECULARMATERIALSOURCE, RD_MCS_COLOR2},
        {RD_RS_AMBIENTMATERIALSOURCE, RD_MCS_MATERIAL},
        {RD_RS_EMISSIVEMATERIALSOURCE, RD_MCS_MATERIAL},
        {RD_RS_VERTEXBLEND, 0},
        {RD_RS_CLIPPLANEENABLE, 0},
        {RD_RS_FOGENABLE, 0},
        {RD_RS_RANGEFOGENABLE, 0},
        {RD_RS_FOGDENSITY, 0},
        {RD_RS_FOGSTART, 0},
        {RD_RS_FOGEND, 0},
        {RD_RS_FOGTABLEMODE, 0},
        {RD_RS_FOGVERTEXMODE, 0},
    };
    for (const auto& d : kRenderDefaults)
        grStateSetRender(d.state, d.value);
    gCache.applied = sRenderState(1, 1, 1, 0);
}

void grStateApply(const sRenderState& s)
{
    // The comparison is with the draw state applied last, not with the mirrors; past it, each
    // setter still drops the single values that have not changed.
    if (!s.IsDifferent(gCache.applied))
        return;
    grStateSetStage(0, RD_TSS_COLOROP, s.colorOp);
    grStateSetStage(0, RD_TSS_ALPHAOP, s.alphaOp);
    grStateSetStage(1, RD_TSS_COLOROP, s.colorOp1);
    // The draw state has no alpha operation for the second stage, so it follows the colour
    // operation: disabled together with it, otherwise modulate.
    grStateSetStage(1, RD_TSS_ALPHAOP,
                    s.colorOp1 == RD_TOP_DISABLE ? RD_TOP_DISABLE : RD_TOP_MODULATE);
    // One byte packs both factors: blend 0x65 turns blending on with source factor 5 (low four
    // bits) and destination factor 6 (the rest). A blend of 0 turns it off.
    grStateSetRender(RD_RS_ALPHABLENDENABLE, s.blend != 0 ? 1 : 0);
    grStateSetRender(RD_RS_SRCBLEND, s.blend & 15u);
    grStateSetRender(RD_RS_DESTBLEND, s.blend >> 4);
    grStateSetSampler(0, RD_SAMP_ADDRESSU, AddressMode(s.addressU0));
    grStateSetSampler(0, RD_SAMP_ADDRESSV, AddressMode(s.addressV0));
    grStateSetSampler(1, RD_SAMP_ADDRESSU, AddressMode(s.addressU1));
    grStateSetSampler(1, RD_SAMP_ADDRESSV, AddressMode(s.addressV1));
    grStateSetSampler(0, RD_SAMP_MAGFILTER, FilterMode(s.magFilter0));
    grStateSetSampler(0, RD_SAMP_MINFILTER, FilterMode(s.minFilter0));
    grStateSetSampler(1, RD_SAMP_MAGFILTER, FilterMode(s.magFilter1));
    grStateSetSampler(1, RD_SAMP_MINFILTER, FilterMode(s.minFilter1));
    grStateSetRender(RD_RS_COLORWRITEENABLE, s.colorWrite & 15u);
    gCache.applied = s;
}

const sRenderState& grStateApplied()
{
    // The reference is to the cache itself, so its contents change with the next apply; copy it to
    // restore the state later.
    return gCache.applied;
}

void grStateSetRender(eRenderState state, uint32_t value)
{
    // The range test comes first because it guards the array index. Without a device the mirror is
    // left alone, so the same value is still sent once there is one.
    if (state >= RD_RENDER_STATE_COUNT || gCache.render[state] == value || !gGr.device)
        return;
    gCache.render[state] = value;
    gGr.device->SetRenderState(state, value);
    ++gGr.stats.setRenderState;
}

void grStateSetStage(uint32_t stage, eTextureStageState type, uint32_t value)
{
    if (stage >= RD_MAX_STAGES || type >= RD_TEXTURE_STAGE_STATE_COUNT ||
        gCache.stage[stage][type] == value || !gGr.device)
        return;
    gCache.stage[stage][type] = value;
    gGr.device->SetTextureStageState(stage, type, value);
    ++gGr.stats.setTextureStageState;
}

void grStateSetSampler(uint32_t sampler, eSamplerState type, uint32_t value)
{
    // Same tests as for stage states, but sampler changes are not counted in the statistics.
    if (sampler >= RD_MAX_STAGES || type >= RD_SAMPLER_STATE_COUNT ||
        gCache.sampler[sampler][type] == value || !gGr.device)
        return;
    gCache.sampler[sampler][type] = value;
    gGr.device->SetSamplerState(sampler, type, value);
}

void grStateSetFVF(uint32_t fvf)
{
    if ((gCache.fvfKnown && gCache.fvf == fvf) || !gGr.device)
        return;
    gCache.fvfKnown = true;
    gCache.fvf = fvf;
    gGr.device->SetFVF(fvf); // no vertex shader: the format alone
    ++gGr.stats.setVertexShader;
}

void grStateSetStream(IRenderVertexBuffer* buffer, uint32_t stride)
{
    if ((gCache.streamKnown && gCache.stream == buffer) || !gGr.device)
        return;
    gCache.streamKnown = true;
    gCache.stream = buffer;
    gGr.device->SetStreamSource(0, buffer, 0, stride);
}

void grStateForgetStream(IRenderVertexBuffer* buffer)
{
    // Needed before a buffer goes away: a later one could get the same address and would be taken
    // for already bound. Another buffer's binding is left as it is.
    if (gCache.stream == buffer)
        gCache.streamKnown = false;
}

void grStateSetTexture(uint32_t stage, IRenderTexture* texture)
{
    if (stage >= RD_MAX_STAGES ||
        (gCache.textureKnown[stage] && gCache.textures[stage] == texture) || !gGr.device)
        return;
    gCache.textureKnown[stage] = true;
    gCache.textures[stage] = texture;
    gGr.device->SetTexture(stage, texture);
    ++gGr.stats.setTexture;
}

uint32_t grStateGetRender(eRenderState state)
{
    // An index out of range gives the same value as an entry not set since the last wipe, so
    // callers cannot tell the two apart.
    return state < RD_RENDER_STATE_COUNT ? gCache.render[state] : kUnknown;
}

uint32_t grStateGetStage(uint32_t stage, eTextureStageState type)
{
    return stage < RD_MAX_STAGES && type < RD_TEXTURE_STAGE_STATE_COUNT ? gCache.stage[stage][type]
                                                                        : kUnknown;
}

uint32_t grStateGetSampler(uint32_t sampler, eSamplerState type)
{
    return sampler < RD_MAX_STAGES && type < RD_SAMPLER_STATE_COUNT ? gCache.sampler[sampler][type]
                                                                    : kUnknown;
}
