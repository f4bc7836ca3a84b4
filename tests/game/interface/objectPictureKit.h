// What a map object draws, as a person sees it: the object drawn alone on the capturing recorder
// device (the wide 1366 screen, side offset 171) and its draws turned into the screen pixels a
// person sees, in map coordinates.
//   - A pixel is seen where a textured quad shows it at the alpha the press-only player takes for
//     a picture (personPress.h: e2eQuadAlpha, kE2eSeenAlpha).
//   - The picture is what the object draws over its own place (its map point): a snowball's
//     trail ahead of it or a wolf's fires lie away from it. An object that draws nothing there is
//     pictured by all it draws.
//   - Its frame is the box of those draws' quads: the picture's size as its maker cut it,
//     margins included; what is drawn is the box of the seen pixels.
#pragma once

#include "e2e/campaign/personPress.h"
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

// Marks the screen pixels of the draw's quads that a person sees; grows the box of the pixels
// looked at.
inline void raster(std::vector<uint8_t>& seen, sBox& touched, const sCapturedDraw& draw)
{
    for (size_t q = 0; q + 3 < draw.vertices.size(); q += 4) {
        sBox quad;
        for (size_t i = q; i < q + 4; ++i)
            quad.Add(draw.vertices[i].x, draw.vertices[i].y);
        const int x0 = std::max(0, int(std::floor(quad.left)));
        const int x1 = std::min(kScreenWidth - 1, int(std::ceil(quad.right)));
        const int y0 = std::max(0, int(std::floor(quad.top)));
        const int y1 = std::min(kScreenHeight - 1, int(std::ceil(quad.bottom)));
        if (x0 > x1 || y0 > y1)
            continue;
        touched.Add(float(x0), float(y0));
        touched.Add(float(x1), float(y1));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                if (e2eQuadAlpha(draw, q, x, y) >= kE2eSeenAlpha)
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
            if (!e2eIsPicture(draw))
                continue;
            sBox box;
            for (const sCapturedVertex& corner : draw.vertices)
                box.Add(corner.x, corner.y);
            if (!anywhere && !box.Holds(placeX, placeY))
                continue;
            picture.frame.Add(box.left - kSideOffset, box.top);
            picture.frame.Add(box.right - kSideOffset, box.bottom);
            raster(seen, touched, draw);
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
