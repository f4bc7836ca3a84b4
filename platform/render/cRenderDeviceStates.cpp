// State setters and getters of the shared device part.
#include "platform/render/cRenderDeviceBase.h"

// Checks the index but stores the value as given. The call writes to the state block and raises a
// dirty flag; it does not touch the backend itself. A refused call changes nothing but is still
// logged.
tRenderResult cRenderDeviceBase::SetRenderState(eRenderState state, uint32_t value)
{
    const tRenderResult r = state < RD_RENDER_STATE_COUNT ? RD_OK : RD_ERR_INVALIDCALL;
    if (r == RD_OK) {
        mStates.render[state] = value;
        // The flag covers the whole group of render states and is raised even when the value is
        // the same as before.
        mStates.dirty |= RD_DIRTY_RENDER;
    }
    Log("SetRenderState", {double(state), double(value)}, r);
    return r;
}

// Answers from the state block without asking the backend. The getters in this group are not
// logged, and on a bad index they leave the caller's value as it was.
tRenderResult cRenderDeviceBase::GetRenderState(eRenderState state, uint32_t& value)
{
    if (state >= RD_RENDER_STATE_COUNT) return RD_ERR_INVALIDCALL;
    value = mStates.render[state];
    return RD_OK;
}

tRenderResult cRenderDeviceBase::SetTextureStageState(uint32_t stage, eTextureStageState type, uint32_t value)
{
    // Both indices address a two-dimensional array, so each needs its own bound before the write
    // below.
    const tRenderResult r = stage < RD_MAX_STAGES && type < RD_TEXTURE_STAGE_STATE_COUNT ? RD_OK : RD_ERR_INVALIDCALL;
    if (r == RD_OK) {
        mStates.stage[stage][type] = value;
        mStates.dirty |= RD_DIRTY_STAGES;
    }
    Log("SetTextureStageState", {double(stage), double(type), double(value)}, r);
    return r;
}

tRenderResult cRenderDeviceBase::GetTextureStageState(uint32_t stage, eTextureStageState type, uint32_t& value)
{
    if (stage >= RD_MAX_STAGES || type >= RD_TEXTURE_STAGE_STATE_COUNT) return RD_ERR_INVALIDCALL;
    value = mStates.stage[stage][type];
    return RD_OK;
}

tRenderResult cRenderDeviceBase::SetSamplerState(uint32_t sampler, eSamplerState type, uint32_t value)
{
    const tRenderResult r = sampler < RD_MAX_STAGES && type < RD_SAMPLER_STATE_COUNT ? RD_OK : RD_ERR_INVALIDCALL;
    if (r == RD_OK) {
        mStates.sampler[sampler][type] = value;
        mStates.dirty |= RD_DIRTY_SAMPLERS;
    }
    Log("SetSamplerState", {double(sampler), double(type), double(value)}, r);
    return r;
}

tRenderResult cRenderDeviceBase::GetSamplerState(uint32_t sampler, eSamplerState type, uint32_t& value)
{
    if (sampler >= RD_MAX_STAGES || type >= RD_SAMPLER_STATE_COUNT) return RD_ERR_INVALIDCALL;
    value = mStates.sampler[sampler][type];
    return RD_OK;
}

// Maps a transform type to its matrix in the block, or null for any other type. SetTransform and
// GetTransform both go through it, so they accept the same types.
static sRenderMatrix* rdTransformSlot(sRenderStateBlock& s, eTransformType type)
{
    switch (type) {
    case RD_TS_WORLD: return &s.world;
    case RD_TS_VIEW: return &s.view;
    case RD_TS_PROJECTION: return &s.projection;
    default: return nullptr;
    }
}

tRenderResult cRenderDeviceBase::SetTransform(eTransformType type, const sRenderMatrix& matrix)
{
    sRenderMatrix* slot = rdTransformSlot(mStates, type);
    const tRenderResult r = slot ? RD_OK : RD_ERR_INVALIDCALL;
    if (slot) {
        *slot = matrix;
        mStates.dirty |= RD_DIRTY_TRANSFORM;
    }
    // The log is tested here so that the argument list is built only when somebody records it. It
    // holds the type, then the matrix elements row by row.
    if (mLog) {
        std::vector<double> args{double(type)};
        for (const auto& row : matrix.m)
            for (float v : row) args.push_back(v);
        mLog->Add("SetTransform", args, r);
    }
    return r;
}

tRenderResult cRenderDeviceBase::GetTransform(eTransformType type, sRenderMatrix& matrix)
{
    sRenderMatrix* slot = rdTransformSlot(mStates, type);
    if (!slot) return RD_ERR_INVALIDCALL;
    matrix = *slot;
    return RD_OK;
}

tRenderResult cRenderDeviceBase::SetViewport(const sRenderViewport& v)
{
    // Only the depth range is checked. For example 0.5 to 0.25 is refused because it is reversed,
    // and a NaN fails the comparisons. Position and size may reach past the target; ClipArea cuts
    // them later.
    const bool depthOk = v.minZ >= 0.0f && v.maxZ <= 1.0f && v.minZ <= v.maxZ;
    const tRenderResult r = depthOk ? RD_OK : RD_ERR_INVALIDCALL;
    if (r == RD_OK) {
        mStates.viewport = v;
        mStates.dirty |= RD_DIRTY_VIEWPORT;
    }
    Log("SetViewport", {double(v.x), double(v.y), double(v.width), double(v.height), v.minZ, v.maxZ}, r);
    return r;
}

tRenderResult cRenderDeviceBase::GetViewport(sRenderViewport& viewport)
{
    viewport = mStates.viewport;
    return RD_OK;
}

// Needs a bound target, as mTarget is used without a test. Both flags are raised because the
// target and the viewport change together.
void cRenderDeviceBase::ViewportToTarget()
{
    const sRenderSurfaceDesc& d = mTarget->Desc();
    mStates.viewport = sRenderViewport{0, 0, d.width, d.height, 0.0f, 1.0f};
    mStates.dirty |= RD_DIRTY_VIEWPORT | RD_DIRTY_TARGET;
}

// Intersects the viewport with the target. On a target 640 wide, x 600 with width 100 gives left
// 600 and right 640, as 700 is clamped. Without a target both limits are 0 and the rectangle is
// empty.
sRenderRect cRenderDeviceBase::ClipArea() const
{
    const sRenderViewport& v = mStates.viewport;
    const int64_t w = mTarget ? mTarget->Desc().width : 0, h = mTarget ? mTarget->Desc().height : 0;
    // Works in 64 bits so that position plus size cannot wrap before it is clamped.
    auto clampTo = [](int64_t x, int64_t hi) { return int32_t(x < 0 ? 0 : x > hi ? hi : x); };
    sRenderRect r{clampTo(v.x, w), clampTo(v.y, h), clampTo(int64_t(v.x) + v.width, w),
                  clampTo(int64_t(v.y) + v.height, h)};
    // Keeps the rectangle from being inverted: at worst it is empty.
    if (r.right < r.left) r.right = r.left;
    if (r.bottom < r.top) r.bottom = r.top;
    return r;
}

tRenderResult cRenderDeviceBase::SetTexture(uint32_t stage, IRenderTexture* texture)
{
    cRenderTexture* own = Own<cRenderTexture>(texture);
    tRenderResult r = RD_OK;
    // Null clears the stage. A texture that Own does not yield, or one that is lost, is refused
    // and the stage keeps what it had.
    if (stage >= RD_MAX_STAGES || (texture && (!own || own->IsLost()))) r = RD_ERR_INVALIDCALL;
    if (r == RD_OK) {
        // The slot still holds the old texture at this point, so both the new and the old one can
        // be passed before it is overwritten.
        Bind(own, mTextures[stage]);
        mTextures[stage] = own;
        mStates.dirty |= RD_DIRTY_TEXTURES;
    }
    Log("SetTexture", {double(stage), double(own ? own->Id() : 0)}, r);
    return r;
}

// Stores any value and raises no dirty flag, unlike the render, stage and sampler setters.
tRenderResult cRenderDeviceBase::SetFVF(uint32_t fvf)
{
    mStates.fvf = fvf;
    Log("SetFVF", {double(fvf)}, RD_OK);
    return RD_OK;
}

tRenderResult cRenderDeviceBase::GetFVF(uint32_t& fvf)
{
    fvf = mStates.fvf;
    return RD_OK;
}

tRenderResult cRenderDeviceBase::SetStreamSource(uint32_t stream, IRenderVertexBuffer* buffer, uint32_t offset,
                                                 uint32_t stride)
{
    cRenderVertexBuffer* own = Own<cRenderVertexBuffer>(buffer);
    tRenderResult r = RD_OK;
    // Stream 0 is the only one there is. Offset and stride are not checked against the buffer, and
    // they are stored even when a null buffer clears the stream.
    if (stream != 0 || (buffer && (!own || own->IsLost()))) r = RD_ERR_INVALIDCALL;
    if (r == RD_OK) {
        Bind(own, mStream);
        mStream = own;
        mStreamOffset = offset;
        mStreamStride = stride;
    }
    Log("SetStreamSource", {double(stream), double(own ? own->Id() : 0), double(offset), double(stride)}, r);
    return r;
}

tRenderResult cRenderDeviceBase::SetIndices(IRenderIndexBuffer* buffer)
{
    cRenderIndexBuffer* own = Own<cRenderIndexBuffer>(buffer);
    // Null is valid and removes the index buffer; a lost buffer leaves the current one bound.
    const tRenderResult r = buffer && (!own || own->IsLost()) ? RD_ERR_INVALIDCALL : RD_OK;
    if (r == RD_OK) {
        Bind(own, mIndices);
        mIndices = own;
    }
    Log("SetIndices", {double(own ? own->Id() : 0)}, r);
    return r;
}
