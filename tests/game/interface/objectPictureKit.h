// What a map object draws, as a person sees it: the object drawn alone on the capturing recorder
// device (the wide 1366 screen, side offset 171) and its draws turned into the screen pixels a
// person sees, in map coordinates.
//   - A pixel is seen where a draw covers it at least half opaque (its texel's alpha scaled by the
//     vertex colour's), or, for a draw added as light, brightens it by at least a quarter.
//   - The picture is what the object draws over its own place (its map point): a snowball's
//     trail ahead of it or a wolf's fires lie away from it. An object that draws nothing there (a
//     swarm of flies about its point) is pictured by all it draws.
//   - Its frame is the box of those draws' quads: the picture's size as its maker cut it,
//     margins included.
#pragma once

#include "game/map/cObject.h"
#include "game/map/objectDrawAlone.h"
#include "support/rdDrawCapture.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace objectPicture {

constexpr int kSideOffset = 171;
constexpr int kScreenWidth = 1366;
constexpr int kScreenHeight = 768;
constexpr int kOpaqueAt = 128; // of 255
constexpr int kLightAt = 64;   // of 255

// A box on the screen or the map; empty while left > right.
struct sBox {
    float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
    void Add(float x, float y)
    {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    bool Holds(float x, float y) const { return left <= x && x <= right && top <= y && y <= bottom; }
    bool Empty() const { return left > right; }
};

// What one object draws, in map coordinates.
struct sPicture {
    sBox frame;                 // the box of the draws' quads
    std::vector<gPoint> seen;   // the pixels a person sees
    sBox seenBox;               // their box (the right and bottom pixels included)
};

inline float edge(const sCapturedVertex& a, const sCapturedVertex& b, float x, float y)
{
    return (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
}

// Whether a person sees the draw where it samples its texture at (u, v).
inline bool seenAt(const sCapturedDraw& draw, float u, float v, uint32_t diffuse)
{
    int alpha = 255;
    int light = 255;
    if (draw.textured && !draw.texels.empty()) {
        const uint8_t* texel = draw.TexelAt(std::max(0.0f, u), std::max(0.0f, v));
        if (!texel)
            return false;
        alpha = texel[3];
        light = std::max({texel[0], texel[1], texel[2]});
    }
    alpha = alpha * int(diffuse >> 24) / 255;
    if (draw.destBlend == RD_BLEND_ONE)
        return alpha * light / 255 >= kLightAt;
    return alpha >= kOpaqueAt;
}

// Marks the screen pixels whose centres the triangle covers where the draw is seen; grows the
// box of the pixels looked at.
inline void raster(std::vector<uint8_t>& seen, sBox& touched, const sCapturedDraw& draw,
                   const sCapturedVertex& a, const sCapturedVertex& b, const sCapturedVertex& c)
{
    const float area = edge(a, b, c.x, c.y);
    if (std::fabs(area) < 1e-6f)
        return;
    const int x0 = std::max(0, int(std::floor(std::min({a.x, b.x, c.x}))));
    const int x1 = std::min(kScreenWidth - 1, int(std::ceil(std::max({a.x, b.x, c.x}))));
    const int y0 = std::max(0, int(std::floor(std::min({a.y, b.y, c.y}))));
    const int y1 = std::min(kScreenHeight - 1, int(std::ceil(std::max({a.y, b.y, c.y}))));
    if (x0 > x1 || y0 > y1)
        return;
    touched.Add(float(x0), float(y0));
    touched.Add(float(x1), float(y1));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const float px = float(x) + 0.5f, py = float(y) + 0.5f;
            const float wa = edge(b, c, px, py) / area;
            const float wb = edge(c, a, px, py) / area;
            const float wc = 1.0f - wa - wb;
            if (wa < 0.0f || wb < 0.0f || wc < 0.0f)
                continue;
            if (seenAt(draw, wa * a.u + wb * b.u + wc * c.u, wa * a.v + wb * b.v + wc * c.v,
                       a.diffuse))
                seen[size_t(y) * kScreenWidth + x] = 1;
        }
}

// The object drawn alone, as the map draws it, and what a person sees of it.
inline sPicture pictureOf(Map::cObject& object)
{
    sPicture picture;
    const std::vector<sCapturedDraw> drawn = objectDrawAlone(&object);
    const float placeX = float(std::lrintf(object.x)) + kSideOffset + 0.5f;
    const float placeY = float(std::lrintf(object.y)) + 0.5f;
    std::vector<uint8_t> seen(size_t(kScreenWidth) * kScreenHeight, 0);
    sBox touched;
    for (const bool anywhere : {false, true}) {
        for (const sCapturedDraw& draw : drawn) {
            const std::vector<sCapturedVertex>& v = draw.vertices;
            const bool quads = draw.type == RD_PT_TRIANGLELIST && v.size() % 4 == 0;
            if (!quads && !(draw.type == RD_PT_TRIANGLESTRIP && v.size() >= 3))
                continue;
            sBox box;
            for (const sCapturedVertex& corner : v)
                box.Add(corner.x, corner.y);
            if (!anywhere && !box.Holds(placeX, placeY))
                continue;
            picture.frame.Add(box.left - kSideOffset, box.top);
            picture.frame.Add(box.right - kSideOffset, box.bottom);
            // A quad's corners come in Z order: its triangles are those of a strip of four.
            const size_t run = quads ? 4 : v.size();
            for (size_t first = 0; first < v.size(); first += run)
                for (size_t i = first; i + 2 < first + run; ++i)
                    raster(seen, touched, draw, v[i], v[i + 1], v[i + 2]);
        }
        if (!picture.frame.Empty())
            break;
    }
    for (int y = int(touched.top); !touched.Empty() && y <= int(touched.bottom); ++y)
        for (int x = int(touched.left); x <= int(touched.right); ++x)
            if (seen[size_t(y) * kScreenWidth + x]) {
                picture.seen.push_back(gPoint{x - kSideOffset, y});
                picture.seenBox.Add(float(x - kSideOffset), float(y));
            }
    return picture;
}

} // namespace objectPicture
