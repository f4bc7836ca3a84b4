// gl device: Clear, and the colour clear put off while opaque rectangles are drawn over it.
// Every other call that touches GL targets (another draw, a draw elsewhere, a clear, present,
// read-back, objects made or released) first clears the pixels those rectangles left.
#include "platform/render/gl/cGLDevice.h"
#include "platform/render/gl/glFunctions.h"
#include "platform/render/rdFormat.h"
#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// An edge closer than this to a pixel centre (pixels) leaves the pixel to the rasterizer's edge
// rule and rounding: such a rectangle is not taken.
constexpr float kClearEdgeMargin = 1.0f / 64.0f;
constexpr size_t kClearMaxDrawn = 32;

// Window position of a vertex as the vertex shader places it (pixel centres at .5), false when
// it lies behind the eye.
bool glWindowPosition(const sRenderMatrix& m, const float p[3], const sRenderViewport& v, float& x, float& y)
{
    float c[4];
    for (int i = 0; i < 4; ++i) c[i] = p[0] * m.m[0][i] + p[1] * m.m[1][i] + p[2] * m.m[2][i] + m.m[3][i];
    if (!(c[3] > 0.0f)) return false;
    x = float(v.x) + (c[0] / c[3] + 1.0f) * 0.5f * float(v.width) + 0.5f;
    y = float(v.y) + (1.0f - c[1] / c[3]) * 0.5f * float(v.height) + 0.5f;
    return true;
}

// The pixels whose centres lie inside an edge pair: first .. end - 1; false when an edge lies
// on or too near a centre.
bool glCoveredPixels(float from, float to, int32_t& first, int32_t& end)
{
    const float a = from - 0.5f, b = to - 0.5f;
    if (std::fabs(a - std::round(a)) < kClearEdgeMargin || std::fabs(b - std::round(b)) < kClearEdgeMargin)
        return false;
    if (!(std::fabs(a) < 1e6f && std::fabs(b) < 1e6f)) return false;
    first = int32_t(std::ceil(a));
    end = int32_t(std::floor(b)) + 1;
    return true;
}

bool glInside(int32_t x, int32_t y, const sRenderRect& r)
{
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// Calls run(left, top, right, bottom) for the parts of the area no drawn rectangle covers: the
// area is cut into cells by the rectangles' edges, and each run of uncovered cells along a band
// is one part.
template <typename Run>
void glUncoveredParts(const sRenderRect& a, const std::vector<sRenderRect>& drawn, Run run)
{
    std::vector<int32_t> xs{a.left, a.right}, ys{a.top, a.bottom};
    for (const sRenderRect& r : drawn) {
        xs.push_back(r.left), xs.push_back(r.right), ys.push_back(r.top), ys.push_back(r.bottom);
    }
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    for (size_t j = 0; j + 1 < ys.size(); ++j) {
        auto uncovered = [&](size_t k) {
            return std::none_of(drawn.begin(), drawn.end(), [&](const sRenderRect& r) { return glInside(xs[k], ys[j], r); });
        };
        for (size_t i = 0; i + 1 < xs.size();) {
            if (!uncovered(i)) { ++i; continue; }
            size_t end = i + 1;
            while (end + 1 < xs.size() && uncovered(end)) ++end;
            run(xs[i], ys[j], xs[end], ys[j + 1]);
            i = end;
        }
    }
}

} // namespace

tRenderResult cGLDevice::DoClear(uint32_t flags, uint32_t argb, float z, uint32_t, const sRenderRect& area)
{
    MakeCurrent();
    FlushClear();
    if (!BindTarget()) return RD_ERR_INVALIDCALL;
    if (flags & RD_CLEAR_TARGET) {
        mClear.pending = true;
        mClear.targetId = mColorId;
        mClear.argb = argb;
        mClear.alpha = mTarget && rdFormatHasAlpha(mTarget->Desc().format);
        mClear.area = area;
        mClear.drawn.clear();
    }
    if (flags & RD_CLEAR_ZBUFFER) {
        mCache.Enable(GL_SCISSOR_TEST, true);
        mCache.Scissor(area.left, area.top, area.right - area.left, area.bottom - area.top);
        mCache.DepthMask(true);
        mCache.ClearDepth(z);
        gl.Clear(GL_DEPTH_BUFFER_BIT);
        mStates.dirty |= RD_DIRTY_RENDER | RD_DIRTY_VIEWPORT;   // mask and scissor changed above
    }
    return RD_OK;
}

// The put-off clear into the draw framebuffer, which still holds its target, over the pixels
// no opaque rectangle wrote.
void cGLDevice::FlushClear()
{
    if (!mClear.pending || !mContext) return;
    mClear.pending = false;
    if (mColorId != mClear.targetId || !mTargetComplete) return;
    MakeCurrent();
    mCache.BindFramebuffer(GL_FRAMEBUFFER, mDrawFbo);
    const uint32_t argb = mClear.argb;
    mCache.Enable(GL_SCISSOR_TEST, true);
    mCache.ColorMask(true, true, true, true);
    const float alpha = mClear.alpha ? float(argb >> 24) / 255.0f : 1.0f;
    mCache.ClearColor(float((argb >> 16) & 255) / 255.0f, float((argb >> 8) & 255) / 255.0f,
                      float(argb & 255) / 255.0f, alpha);
    glUncoveredParts(mClear.area, mClear.drawn, [&](int32_t left, int32_t top, int32_t right, int32_t bottom) {
        mCache.Scissor(left, top, right - left, bottom - top);
        gl.Clear(GL_COLOR_BUFFER_BIT);
    });
    mStates.dirty |= RD_DIRTY_RENDER | RD_DIRTY_VIEWPORT;
}

// Whether the draw is a rectangle that writes its pixels whole: they are kept out of the put-off
// clear, which is dropped once they cover the whole area. A rectangle whole only over the clear's
// black must lie on pixels still waiting for it; the caller then draws it without blending.
cGLDevice::eCover cGLDevice::ClearCovered(const sRenderDraw& d)
{
    sRenderRect r;
    if (mClear.drawn.size() >= kClearMaxDrawn) return eCover::None;
    const eCover cover = OpaqueRectangle(d, r);
    if (cover == eCover::None) return cover;
    const sRenderRect& a = mClear.area;
    const sRenderRect clip = ClipArea();
    r.left = std::max(r.left, clip.left), r.right = std::min(r.right, clip.right);
    r.top = std::max(r.top, clip.top), r.bottom = std::min(r.bottom, clip.bottom);
    if (r.left >= r.right || r.top >= r.bottom) return cover;
    if (cover == eCover::OverBlack) {
        const auto overlaps = [&r](const sRenderRect& o) {
            return r.left < o.right && o.left < r.right && r.top < o.bottom && o.top < r.bottom;
        };
        if (r.left < a.left || r.right > a.right || r.top < a.top || r.bottom > a.bottom ||
            std::any_of(mClear.drawn.begin(), mClear.drawn.end(), overlaps))
            return eCover::None;
    }
    r.left = std::max(r.left, a.left), r.right = std::min(r.right, a.right);
    r.top = std::max(r.top, a.top), r.bottom = std::min(r.bottom, a.bottom);
    if (r.left >= r.right || r.top >= r.bottom) return cover;
    mClear.drawn.push_back(r);
    bool left = false;
    glUncoveredParts(a, mClear.drawn, [&](int32_t, int32_t, int32_t, int32_t) { left = true; });
    mClear.pending = left;
    return cover;
}

// Whether the blend adds the source at full strength to what the target holds: over the clear's
// black that gives the source itself (black times any factor is 0; an alpha of 1 clamps, an alpha
// below 1 needs the clear's alpha 0 or a target without one).
bool cGLDevice::SourceOverBlack(const sRenderDraw& d) const
{
    const uint32_t* rs = mStates.render;
    if ((mClear.argb & 0xFFFFFFu) != 0 || rs[RD_RS_BLENDOP] != RD_BLENDOP_ADD) return false;
    const uint32_t source = rs[RD_RS_SRCBLEND];
    if (source == RD_BLEND_ONE && (!mClear.alpha || (mClear.argb >> 24) == 0)) return true;
    return (source == RD_BLEND_ONE || source == RD_BLEND_SRCALPHA) && FragmentAlphaIs(d, true);
}

// One rectangle of two triangles (list or strip), axis-aligned on the target, whose fragments are
// written whole: no depth or alpha test, no culling, every channel written, no blending or a blend
// that gives the source (Whole), or one that gives it over black (OverBlack). pixels: those
// whose centres it covers.
cGLDevice::eCover cGLDevice::OpaqueRectangle(const sRenderDraw& d, sRenderRect& pixels) const
{
    const uint32_t* rs = mStates.render;
    const bool strip = d.type == RD_PT_TRIANGLESTRIP;
    if (mClear.targetId != mColorId || (!strip && d.type != RD_PT_TRIANGLELIST) || d.primitiveCount != 2)
        return eCover::None;
    if ((rs[RD_RS_ZENABLE] && mDepth) || rs[RD_RS_ALPHATESTENABLE] || rs[RD_RS_CULLMODE] != RD_CULL_NONE)
        return eCover::None;
    const uint32_t all = RD_COLORWRITE_RED | RD_COLORWRITE_GREEN | RD_COLORWRITE_BLUE |
                         (mClear.alpha ? RD_COLORWRITE_ALPHA : 0u);
    if ((rs[RD_RS_COLORWRITEENABLE] & all) != all) return eCover::None;
    const bool replaces = rs[RD_RS_BLENDOP] == RD_BLENDOP_ADD && rs[RD_RS_SRCBLEND] == RD_BLEND_ONE &&
                          rs[RD_RS_DESTBLEND] == RD_BLEND_ZERO;
    eCover cover = eCover::Whole;
    if (rs[RD_RS_ALPHABLENDENABLE] && !replaces && !(NormalBlend() && FragmentAlphaIs(d, true))) {
        if (!SourceOverBlack(d)) return eCover::None;
        cover = eCover::OverBlack;
    }
    // The six corners: two triangles over four distinct positions split along a diagonal.
    const uint32_t kStripCorner[6] = {0, 1, 2, 1, 2, 3};
    float x[6], y[6];
    for (uint32_t k = 0; k < 6; ++k) {
        const uint32_t at = strip ? kStripCorner[k] : k;
        uint32_t vertex = d.startVertex + at;
        if (d.indexed) {
            const uint8_t* b = mIndices->Bytes() + (size_t(d.startIndex) + at) * 2;
            vertex = uint32_t(d.baseVertex + int32_t(b[0] | (b[1] << 8)));
        }
        float p[3];
        std::memcpy(p, mStream->Bytes() + mStreamOffset + size_t(vertex) * mStreamStride, sizeof p);
        if (!glWindowPosition(mTransform, p, mStates.viewport, x[k], y[k])) return eCover::None;
    }
    float x0 = x[0], x1 = x[0], y0 = y[0], y1 = y[0];
    for (uint32_t k = 1; k < 6; ++k)
        x0 = std::min(x0, x[k]), x1 = std::max(x1, x[k]), y0 = std::min(y0, y[k]), y1 = std::max(y1, y[k]);
    if (!(x0 < x1 && y0 < y1)) return eCover::None;
    bool corner[2][2][2] = {};                             // triangle, right, bottom
    for (uint32_t k = 0; k < 6; ++k) {
        const bool left = x[k] == x0, right = x[k] == x1, top = y[k] == y0, bottom = y[k] == y1;
        if (!(left || right) || !(top || bottom)) return eCover::None;
        if (corner[k / 3][right][bottom]) return eCover::None;    // a corner twice in one triangle
        corner[k / 3][right][bottom] = true;
    }
    // Each triangle leaves one corner out; they cover the rectangle when those are opposite.
    int missing[2] = {-1, -1};
    for (int t = 0; t < 2; ++t)
        for (int c = 0; c < 4; ++c)
            if (!corner[t][c >> 1][c & 1]) missing[t] = c;
    if (missing[0] < 0 || missing[1] != 3 - missing[0]) return eCover::None;
    const bool whole = glCoveredPixels(x0, x1, pixels.left, pixels.right) &&
                       glCoveredPixels(y0, y1, pixels.top, pixels.bottom);
    return whole ? cover : eCover::None;
}
