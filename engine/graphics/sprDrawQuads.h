// The quads of the two sprite drawing cores, one per piece of a frame, handed to a sink
// (the draw batch when drawing). Internal to the drawing calls and their tests.
//
// Quad vertices are top-left, top-right, bottom-left, bottom-right (z 0); texture coordinates
// are page pixels divided by the page size. Pieces without a page are skipped.
#pragma once

#include "engine/base/gPoint.h"
#include "engine/graphics/CBaseSprite.h"
#include "engine/graphics/CBaseTexture.h"
#include "engine/graphics/gTextureLib.h"
#include "engine/graphics/sVertex.h"

#include <cmath>
#include <cstdint>
#include <utility>

// c moved by amount of the step from colour `from` to colour `to` (a = nearest(amount x 256);
// per byte c + (((to - from) x a) >> 8)). An amount that is not a number (a degenerate source
// quad) leaves c; a huge one is held at +-2^20 so that the integer arithmetic stays defined.
inline uint32_t colorStep(uint32_t c, uint32_t from, uint32_t to, float amount)
{
    if (!(amount == amount))
        return c;
    const float scaled = std::fmin(std::fmax(amount * 256.0f, -1048576.0f), 1048576.0f);
    const int a = static_cast<int>(std::nearbyint(scaled));
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const int start = static_cast<int>((c >> shift) & 0xFF);
        const int delta =
            static_cast<int>((to >> shift) & 0xFF) - static_cast<int>((from >> shift) & 0xFF);
        out |= (static_cast<uint32_t>(start + ((delta * a) >> 8)) & 0xFF) << shift;
    }
    return out;
}

// c moved towards c2 by amount.
inline uint32_t colorLerp(uint32_t c, uint32_t c2, float amount)
{
    return colorStep(c, c, c2, amount);
}

inline bool sprAllEqual(const uint32_t c[4])
{
    return c[0] == c[1] && c[0] == c[2] && c[0] == c[3];
}

// The rectangle core: source (sx, sy, sw, sh) of the row into (x, y, w, h), negative sizes
// mirroring; sink(const sVertexXYZDST1 quad[4], CBaseTexture* page) per visible piece.
template <class Sink>
void sprForEachRectQuad(const CBaseSprite& sprite, int row, float x, float y, float w, float h,
                        int sx, int sy, int sw, int sh, const uint32_t diffuse[4],
                        const uint32_t specular[4], Sink&& sink)
{
    if (row < 0 || row >= sprite.m_frames.rowCount || sw <= 0 || sh <= 0)
        return;
    const sSpriteFrameRow& pieces = sprite.m_frames.rows[row];
    const float aw = std::fabs(w), ah = std::fabs(h);
    const float kx = w / static_cast<float>(sw), ky = h / static_cast<float>(sh);
    const float ox = x + (w < 0 ? aw : 0.0f) - static_cast<float>(sx) * kx;
    const float oy = y + (h < 0 ? ah : 0.0f) - static_cast<float>(sy) * ky;
    const bool flatDiffuse = sprAllEqual(diffuse), flatSpecular = sprAllEqual(specular);

    for (int i = 0; i < pieces.count; ++i) {
        const sSpriteFrame& p = pieces.pieces[i];
        if (!p.page)
            continue;
        const int left = sx > p.offsetX ? sx : p.offsetX;
        const int right = sx + sw < p.offsetX + p.Width() ? sx + sw : p.offsetX + p.Width();
        const int top = sy > p.offsetY ? sy : p.offsetY;
        const int bottom = sy + sh < p.offsetY + p.Height() ? sy + sh : p.offsetY + p.Height();
        if (right <= left || bottom <= top)
            continue;
        float x0 = static_cast<float>(left) * kx + ox, x1 = static_cast<float>(right) * kx + ox;
        float y0 = static_cast<float>(top) * ky + oy, y1 = static_cast<float>(bottom) * ky + oy;
        float u0 = static_cast<float>(p.left + (left - p.offsetX));
        float u1 = static_cast<float>(p.left + (right - p.offsetX));
        float v0 = static_cast<float>(p.top + (top - p.offsetY));
        float v1 = static_cast<float>(p.top + (bottom - p.offsetY));
        if (w < 0) {
            std::swap(x0, x1);
            std::swap(u0, u1);
        }
        if (h < 0) {
            std::swap(y0, y1);
            std::swap(v0, v1);
        }
        if (p.mirrorX)
            std::swap(u0, u1);
        if (p.mirrorY)
            std::swap(v0, v1);
        const float pw = static_cast<float>(p.page->GetWidth());
        const float ph = static_cast<float>(p.page->GetHeight());
        u0 /= pw, u1 /= pw, v0 /= ph, v1 /= ph;

        uint32_t d[4], s[4]; // top-left, top-right, bottom-right, bottom-left
        if (flatDiffuse)
            d[0] = d[1] = d[2] = d[3] = diffuse[0];
        else
            grLerpCornerColors(x0, y0, x1, y1, d, x, y, aw, ah, diffuse);
        if (flatSpecular)
            s[0] = s[1] = s[2] = s[3] = specular[0];
        else
            grLerpCornerColors(x0, y0, x1, y1, s, x, y, aw, ah, specular);
        const sVertexXYZDST1 quad[4] = {{x0, y0, 0.0f, d[0], s[0], u0, v0},
                                        {x1, y0, 0.0f, d[1], s[1], u1, v0},
                                        {x0, y1, 0.0f, d[3], s[3], u0, v1},
                                        {x1, y1, 0.0f, d[2], s[2], u1, v1}};
        sink(quad, p.page);
    }
}

// The quadrilateral core: the source corners (frame pixels; top-left, top-right, bottom-right,
// bottom-left) of the row into the destination corners; each piece's quad is the caller's
// quad with its corners moved along the caller's edges onto the piece.
template <class Sink>
void sprForEachFrameQuad(const CBaseSprite& sprite, int row, const gPointF dst[4],
                         const gPointF src[4], const uint32_t diffuse[4],
                         const uint32_t specular[4], Sink&& sink)
{
    if (row < 0 || row >= sprite.m_frames.rowCount)
        return;
    const sSpriteFrameRow& pieces = sprite.m_frames.rows[row];
    for (int i = 0; i < pieces.count; ++i) {
        const sSpriteFrame& pc = pieces.pieces[i];
        if (!pc.page)
            continue;
        const float px = pc.offsetX, py = pc.offsetY;
        const float pw = static_cast<float>(pc.Width()), ph = static_cast<float>(pc.Height());
        if (!(px < src[2].x && py < src[2].y && src[0].x < px + pw && src[0].y < py + ph))
            continue;
        gPointF p[4];
        gPointF local[4];
        uint32_t d[4], s[4];
        for (int c = 0; c < 4; ++c) {
            p[c] = dst[c];
            local[c] = gPointF{src[c].x - px, src[c].y - py};
            d[c] = diffuse[c];
            s[c] = specular[c];
        }
        // Corner c moves by f along the caller's edge from corner c towards corner n; its
        // colours by the same share of the caller's colour step between the two corners.
        auto move = [&](int c, int n, float f) {
            p[c].x -= (dst[n].x - dst[c].x) * f;
            p[c].y -= (dst[n].y - dst[c].y) * f;
            d[c] = colorStep(d[c], diffuse[c], diffuse[n], -f);
            s[c] = colorStep(s[c], specular[c], specular[n], -f);
        };
        if (local[0].x < 0 && local[3].x < 0) { // left side
            move(0, 1, (src[0].x - px) / (src[1].x - src[0].x));
            local[0].x = 0;
            move(3, 2, (src[3].x - px) / (src[2].x - src[3].x));
            local[3].x = 0;
        }
        if (local[1].x > pw && local[2].x > pw) { // right side
            move(1, 0, ((src[1].x - px) - pw) / (src[0].x - src[1].x));
            local[1].x = pw;
            move(2, 3, ((src[2].x - px) - pw) / (src[3].x - src[2].x));
            local[2].x = pw;
        }
        if (local[0].y < 0 && local[1].y < 0) { // top side
            move(0, 3, (src[0].y - py) / (src[3].y - src[0].y));
            local[0].y = 0;
            move(1, 2, (src[1].y - py) / (src[2].y - src[1].y));
            local[1].y = 0;
        }
        if (local[2].y > ph && local[3].y > ph) { // bottom side
            move(2, 1, ((src[2].y - py) - ph) / (src[1].y - src[2].y));
            local[2].y = ph;
            move(3, 0, ((src[3].y - py) - ph) / (src[0].y - src[3].y));
            local[3].y = ph;
        }
        float u[4], v[4];
        for (int c = 0; c < 4; ++c) {
            u[c] = static_cast<float>(pc.left) + local[c].x;
            v[c] = static_cast<float>(pc.top) + local[c].y;
        }
        if (pc.mirrorX) {
            std::swap(u[0], u[1]);
            std::swap(u[3], u[2]);
        }
        if (pc.mirrorY) {
            std::swap(v[0], v[3]);
            std::swap(v[1], v[2]);
        }
        const float tw = static_cast<float>(pc.page->GetWidth());
        const float th = static_cast<float>(pc.page->GetHeight());
        auto vertex = [&](int c) {
            return sVertexXYZDST1{p[c].x, p[c].y, 0.0f, d[c], s[c], u[c] / tw, v[c] / th};
        };
        const sVertexXYZDST1 quad[4] = {vertex(0), vertex(1), vertex(3), vertex(2)};
        sink(quad, pc.page);
    }
}
