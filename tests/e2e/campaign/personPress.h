// Where a person can press a map object. The object is drawn alone between two frames (its draws
// captured with their textures' pixels) and a press is made only where
//  - the object's sprites (its textured quads drawn one at a time: its frames and signs; the
//    particle batches of its effects are left out) stand whole on the game screen and clear of
//    the level interface (the game's own hit test of its panels): a person sees what they press;
//  - the point is on the game screen, over the object's picture (at an alpha a person sees),
//    clear of the level interface, and the game's pick under the pointer finds that object.
// The object's map point when it serves, else the point of the picture nearest to it that does.
// An object with no picture in any animation slot (an invisible area of the map, such as a
// highlighter) is pressed at its map point, where the map under it shows.
#pragma once

#include "core/util/gameScreen.h"
#include "engine/graphics/grDevice.h"
#include "game/interface/UIInterface.h"
#include "game/map/cMap.h"
#include "game/map/cObject.h"
#include "game/map/objectDrawAlone.h"
#include "game/model/cGameView.h"
#include "support/rdDrawCapture.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

// The least alpha a person takes for the object's picture (a quarter: the faint edges of its
// shadow and glow are not).
constexpr int kE2eSeenAlpha = 64;

// Where the pixel's centre falls in the quad of a draw from vertex q (top left, top right,
// bottom left, bottom right): the corners of the quad's triangle that holds it and its weights
// there.
struct sE2eQuadPoint {
    const sCapturedVertex *a = nullptr, *b = nullptr, *c = nullptr;
    float wa = 0.0f, wb = 0.0f, wc = 0.0f;

    float U() const { return wa * a->u + wb * b->u + wc * c->u; }
    float V() const { return wa * a->v + wb * b->v + wc * c->v; }
    // A byte of the corners' diffuse colours (diffuse >> shift), interpolated: 0..255.
    float Diffuse(int shift) const
    {
        return wa * static_cast<float>((a->diffuse >> shift) & 0xFF) +
               wb * static_cast<float>((b->diffuse >> shift) & 0xFF) +
               wc * static_cast<float>((c->diffuse >> shift) & 0xFF);
    }
};

// False when the pixel's centre lies outside the quad.
inline bool e2eQuadPoint(const sCapturedDraw& draw, size_t q, int px, int py, sE2eQuadPoint& at)
{
    const float x = static_cast<float>(px) + 0.5f, y = static_cast<float>(py) + 0.5f;
    const sCapturedVertex* v = &draw.vertices[q];
    for (const auto& t : {std::array<int, 3>{0, 1, 2}, std::array<int, 3>{1, 3, 2}}) {
        const sCapturedVertex &a = v[t[0]], &b = v[t[1]], &c = v[t[2]];
        const float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
        if (std::fabs(area) < 1e-6f)
            continue;
        const float wb = ((x - a.x) * (c.y - a.y) - (c.x - a.x) * (y - a.y)) / area;
        const float wc = ((b.x - a.x) * (y - a.y) - (x - a.x) * (b.y - a.y)) / area;
        const float wa = 1.0f - wb - wc;
        if (wa < 0.0f || wb < 0.0f || wc < 0.0f)
            continue;
        at = sE2eQuadPoint{&a, &b, &c, wa, wb, wc};
        return true;
    }
    return false;
}

// The alpha the quad of a textured draw from vertex q shows at the pixel's centre (0..255): the
// texel's alpha (a texture kept without pixels: opaque) times the vertices' alpha; 0 outside it.
// A draw added as light shows as much as it brightens: that alpha times the texel's brightest
// channel (black adds nothing).
inline int e2eQuadAlpha(const sCapturedDraw& draw, size_t q, int px, int py)
{
    sE2eQuadPoint at;
    if (!e2eQuadPoint(draw, q, px, py, at))
        return 0;
    int texel = 255;
    if (!draw.texels.empty()) {
        const uint8_t* t = draw.TexelAt(at.U(), at.V());
        texel = !t                                  ? 0
                : draw.destBlend == RD_BLEND_ONE ? t[3] * std::max({t[0], t[1], t[2]}) / 255
                                                  : t[3];
    }
    return static_cast<int>(at.Diffuse(24) * static_cast<float>(texel) / 255.0f);
}

// Whether the draw is a picture: textured quads. Untextured draws (tints, fills) are not.
inline bool e2eIsPicture(const sCapturedDraw& draw)
{
    return draw.textured && (draw.type == RD_PT_TRIANGLELIST || draw.type == RD_PT_TRIANGLESTRIP);
}

// The alpha a draw shows at the pixel's centre (0..255): the most of its quads' (0 for a draw
// that is no picture).
inline int e2eDrawAlpha(const sCapturedDraw& draw, int px, int py)
{
    if (!e2eIsPicture(draw))
        return 0;
    int seen = 0;
    for (size_t q = 0; q + 3 < draw.vertices.size(); q += 4)
        seen = std::max(seen, e2eQuadAlpha(draw, q, px, py));
    return seen;
}

// The alpha the whole picture shows at the pixel: the most of its draws'.
inline int e2ePictureAlpha(const std::vector<sCapturedDraw>& picture, int px, int py)
{
    int seen = 0;
    for (const sCapturedDraw& draw : picture)
        seen = std::max(seen, e2eDrawAlpha(draw, px, py));
    return seen;
}

// The pixels a draw covers, as whole pixels from its vertices' extremes (clipped to a band
// around the screen).
struct sE2eArea {
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    void Add(const sCapturedDraw& draw)
    {
        for (const sCapturedVertex& v : draw.vertices) {
            left = std::min(left, static_cast<int>(std::floor(v.x)));
            top = std::min(top, static_cast<int>(std::floor(v.y)));
            right = std::max(right, static_cast<int>(std::ceil(v.x)));
            bottom = std::max(bottom, static_cast<int>(std::ceil(v.y)));
        }
        left = std::max(left, -gameScreenWidth());
        top = std::max(top, -gameScreenHeight());
        right = std::min(right, 2 * gameScreenWidth());
        bottom = std::min(bottom, 2 * gameScreenHeight());
    }
};

// Whether any animation slot of the object holds a picture.
inline bool e2eHasPicture(const Map::cObject* object)
{
    for (const Core::cAnimationPlayer& player : object->anims)
        if (player.sprite)
            return true;
    return false;
}

// Whether something of the object is drawn now at an alpha a person sees (an object without any
// picture counts as drawn).
inline bool e2eDrawnNow(const Map::cObject* object)
{
    if (!e2eHasPicture(object))
        return true;
    for (const sCapturedDraw& draw : objectDrawAlone(object, false))
        if (draw.textured)
            for (const sCapturedVertex& vertex : draw.vertices)
                if (static_cast<int>(vertex.diffuse >> 24) >= kE2eSeenAlpha)
                    return true;
    return false;
}

inline std::string e2eObjectText(const Map::cObject* object)
{
    return object ? std::string(object->name.c_str()) : std::string("nothing");
}

// What covers the game-screen point for a person: "off the game screen", the level interface
// (with the first of its windows that takes the point), or nothing (empty).
inline std::string e2eScreenFault(int px, int py)
{
    std::ostringstream why;
    if (px < 0 || py < 0 || px >= gameScreenWidth() || py >= gameScreenHeight()) {
        why << "off the " << gameScreenWidth() << " x " << gameScreenHeight() << " game screen";
    } else if (gInterface && gInterface->HitTest(px, py)) {
        why << "under the level interface";
        for (int i = 0; UIWnd* panel = gInterface->ChildAt(i); ++i)
            if (std::string(panel->GetName()) != "Fade" && panel->HitTest(px, py)) {
                why << " (" << panel->GetName() << ")";
                break;
            }
    }
    return why.str();
}

// Calls seen(px, py) for each screen pixel a person sees of a textured draw (alpha at least
// kE2eSeenAlpha), row by row; a call that returns false ends the walk, and the walk returns false.
template <class Seen>
bool e2eForEachSeenPixel(const sCapturedDraw& draw, Seen seen)
{
    if (!draw.textured)
        return true;
    sE2eArea area;
    area.Add(draw);
    for (int py = area.top; py <= area.bottom; ++py)
        for (int px = area.left; px <= area.right; ++px)
            if (e2eDrawAlpha(draw, px, py) >= kE2eSeenAlpha && !seen(px, py))
                return false;
    return true;
}

// Where a sprite of the picture (a textured draw of one quad) is not seen whole: the first such
// pixel and what covers it; empty when every sprite stands whole on the screen.
inline std::string e2eSpritesFault(const std::vector<sCapturedDraw>& picture)
{
    std::string why;
    for (const sCapturedDraw& draw : picture) {
        if (draw.vertices.size() != 4)
            continue;
        const bool whole = e2eForEachSeenPixel(draw, [&](int px, int py) {
            const std::string covered = e2eScreenFault(px, py);
            if (!covered.empty())
                why = "its picture is cut at (" + std::to_string(px) + ", " + std::to_string(py) +
                      "): " + covered;
            return covered.empty();
        });
        if (!whole)
            return why;
    }
    return "";
}

// What stops a person's press on the object at the game-screen point; empty when nothing does.
inline std::string e2ePressFault(const Map::cObject* object,
                                 const std::vector<sCapturedDraw>& picture, int px, int py)
{
    std::string why = e2eScreenFault(px, py);
    if (!why.empty())
        return why;
    if (e2eHasPicture(object) && e2ePictureAlpha(picture, px, py) < kE2eSeenAlpha)
        return "not on its picture";
    const Map::cObject* found = gGameView ? gGameView->PickAt(px, py, nullptr) : nullptr;
    if (found != object)
        return "the pointer finds " + e2eObjectText(found) + " there";
    return "";
}

// A point where a person presses the object.
struct sE2ePress {
    bool found = false;
    int x = 0, y = 0;          // the point to press (game screen)
    int mapX = 0, mapY = 0;    // the object's map point on the game screen
    std::string fault;         // what stops a press at the map point (empty: the point pressed)
    bool searched = false;     // the rest of the picture tried too
    std::string Text() const
    {
        std::ostringstream out;
        out << "(" << mapX << ", " << mapY << ") on the " << gameScreenWidth() << " x "
            << gameScreenHeight() << " game screen: " << fault;
        if (searched)
            out << "; nor anywhere else on its picture";
        return out.str();
    }
};

// The failure of a press on the object where no person can press it: the object, its point and
// what stops the press there.
inline std::string e2ePressRefusal(const Map::cObject* object, const sE2ePress& press)
{
    return "a person cannot press " + e2eObjectText(object) + " at its point " + press.Text();
}

// The object's map point when a person can press there; else the point of its picture nearest
// to it where one can (the picture searched every other pixel). Nothing when its sprites are not
// seen whole.
inline sE2ePress e2eFindPress(const Map::cObject* object)
{
    sE2ePress press;
    press.mapX = static_cast<int>(object->x) + gameSideOffset();
    press.mapY = static_cast<int>(object->y);
    const std::vector<sCapturedDraw> picture = objectDrawAlone(object);
    press.fault = e2eSpritesFault(picture);
    if (!press.fault.empty())
        return press;
    press.fault = e2ePressFault(object, picture, press.mapX, press.mapY);
    if (press.fault.empty()) {
        press.found = true;
        press.x = press.mapX;
        press.y = press.mapY;
        return press;
    }
    if (!e2eHasPicture(object))
        return press;
    press.searched = true;
    sE2eArea area;
    for (const sCapturedDraw& draw : picture)
        if (draw.textured)
            area.Add(draw);
    long best = LONG_MAX;
    for (int py = std::max(area.top, 0); py <= std::min(area.bottom, gameScreenHeight() - 1);
         py += 2)
        for (int px = std::max(area.left, 0); px <= std::min(area.right, gameScreenWidth() - 1);
             px += 2) {
            const long dx = px - press.mapX, dy = py - press.mapY;
            if (dx * dx + dy * dy >= best || !e2ePressFault(object, picture, px, py).empty())
                continue;
            best = dx * dx + dy * dy;
            press.found = true;
            press.x = px;
            press.y = py;
        }
    return press;
}
