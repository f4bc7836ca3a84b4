// Shape drawing for the demo images.
#include "tools/demodata/imgCanvas.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// Draws shapes into a buffer of RGBA pixels stored row after row. Fill overwrites the buffer; the
// other drawing calls end in Blend, which clips to the canvas and lays the new colour over what is
// there, so the order of calls decides what lies on top. Circle, Ring, RoundRect and Triangle hand
// Shape a test for a point and get smooth edges, while Rect, Gradient, Radial and Checker set
// whole pixels. Digits and Strip are composed from these calls.
uint8_t mix(uint8_t a, uint8_t b, double t)
{
    return static_cast<uint8_t>(std::lround(a + (b - a) * t));
}

sRgba lerp(sRgba a, sRgba b, double t)
{
    return sRgba{mix(a.r, b.r, t), mix(a.g, b.g, t), mix(a.b, b.b, t), mix(a.a, b.a, t)};
}

} // namespace

// The cast comes before the product, so a large canvas does not overflow int.
cCanvas::cCanvas(int width, int height)
    : m_width(width), m_height(height), m_pixels(static_cast<size_t>(width) * height)
{
}

// Composes c over the pixel, with colours stored unmultiplied by alpha: the weighted sum is
// divided by the resulting alpha oa. White with alpha 128 over opaque black gives 128 in each
// colour channel and stays opaque; over a pixel of alpha 0 the source colour is kept as it is.
void cCanvas::Blend(int x, int y, sRgba c, double coverage)
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height || coverage <= 0)
        return;
    sRgba& d = m_pixels[static_cast<size_t>(y) * m_width + x];
    // Capping coverage keeps sa at 1 or below; otherwise the pixel below would get a negative
    // weight.
    const double sa = c.a / 255.0 * std::min(coverage, 1.0);
    const double da = d.a / 255.0;
    const double oa = sa + da * (1 - sa);
    // Both alphas are zero here, and the division by oa in channel would have no result.
    if (oa <= 0) {
        d = sRgba{};
        return;
    }
    auto channel = [&](uint8_t s, uint8_t dst) {
        return static_cast<uint8_t>(std::lround((s * sa + dst * da * (1 - sa)) / oa));
    };
    d = sRgba{channel(c.r, d.r), channel(c.g, d.g), channel(c.b, d.b),
              static_cast<uint8_t>(std::lround(oa * 255))};
}

// Paints the points for which inside holds, within the bounds x0, y0 to x1, y1. inside takes
// canvas coordinates, in which pixel x spans x to x + 1.
template <typename Inside>
void cCanvas::Shape(double x0, double y0, double x1, double y1, sRgba c, Inside inside)
{
    // The bounds are widened to whole pixels and cut to the canvas, so a shape partly or wholly
    // outside costs no useless steps.
    const int ix0 = std::max(0, static_cast<int>(std::floor(x0)));
    const int iy0 = std::max(0, static_cast<int>(std::floor(y0)));
    const int ix1 = std::min(m_width - 1, static_cast<int>(std::ceil(x1)));
    const int iy1 = std::min(m_height - 1, static_cast<int>(std::ceil(y1)));
    for (int y = iy0; y <= iy1; ++y)
        for (int x = ix0; x <= ix1; ++x) {
            // Sixteen sample points, at 0.125, 0.375, 0.625 and 0.875 in each direction, estimate
            // the covered part: 8 hits give a coverage of 0.5.
            int hits = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx)
                    hits += inside(x + (sx + 0.5) / 4, y + (sy + 0.5) / 4) ? 1 : 0;
            Blend(x, y, c, hits / 16.0);
        }
}

void cCanvas::Fill(sRgba c)
{
    std::fill(m_pixels.begin(), m_pixels.end(), c);
}

void cCanvas::Rect(int x, int y, int w, int h, sRgba c)
{
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            Blend(i, j, c, 1);
}

// The side bars run between the top and bottom ones, so no corner is blended twice, which would
// show with a translucent colour. With h 20 and t 2 they are 16 high.
void cCanvas::Frame(int x, int y, int w, int h, int t, sRgba c)
{
    Rect(x, y, w, t, c);
    Rect(x, y + h - t, w, t, c);
    Rect(x, y + t, t, h - 2 * t, c);
    Rect(x + w - t, y + t, t, h - 2 * t, c);
}

void cCanvas::Gradient(bool vertical, int x, int y, int w, int h, sRgba from, sRgba to)
{
    // Dividing by steps - 1 makes the last row or column reach the end colour: 5 rows take 0,
    // 0.25, 0.5, 0.75 and 1. A single one takes the start colour and avoids a division by zero.
    const int steps = vertical ? h : w;
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            const int k = vertical ? j : i;
            Blend(x + i, y + j, lerp(from, to, steps > 1 ? double(k) / (steps - 1) : 0), 1);
        }
}

void cCanvas::Radial(double cx, double cy, double r, sRgba inner, sRgba outer)
{
    for (int y = std::max(0, int(cy - r)); y <= std::min(m_height - 1, int(cy + r)); ++y)
        for (int x = std::max(0, int(cx - r)); x <= std::min(m_width - 1, int(cx + r)); ++x) {
            // The distance is measured from the pixel's centre as a part of r, so 0 gives inner
            // and 1 gives outer; pixels beyond 1 stay as they are.
            const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy) / r;
            if (d <= 1)
                Blend(x, y, lerp(inner, outer, d), 1);
        }
}

void cCanvas::Circle(double cx, double cy, double r, sRgba c)
{
    Shape(cx - r, cy - r, cx + r, cy + r, c,
          [&](double x, double y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; });
}

void cCanvas::Ring(double cx, double cy, double r, double t, sRgba c)
{
    // The thickness counts inward from r; when t is r or more, the hole closes and a full disc
    // remains.
    const double inner = std::max(0.0, r - t);
    Shape(cx - r, cy - r, cx + r, cy + r, c, [&](double x, double y) {
        const double d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
        return d2 <= r * r && d2 >= inner * inner;
    });
}

void cCanvas::RoundRect(double x, double y, double w, double h, double radius, sRgba c)
{
    Shape(x, y, x + w, y + h, c, [&](double px, double py) {
        if (px < x || py < y || px > x + w || py > y + h)
            return false;
        // Clamping finds the nearest point of the rectangle shrunk by radius, and the pixel is
        // inside if that is within radius. For a corner at 0, 0 and radius 3, the point 1, 1 has
        // squared distance 8 and is inside, while 0.5, 0.5 has 12.5 and is not. std::clamp needs
        // its low bound not above the high one, so radius must be at most half of w and of h.
        const double qx = std::clamp(px, x + radius, x + w - radius);
        const double qy = std::clamp(py, y + radius, y + h - radius);
        return (px - qx) * (px - qx) + (py - qy) * (py - qy) <= radius * radius;
    });
}

void cCanvas::Triangle(double x1, double y1, double x2, double y2, double x3, double y3, sRgba c)
{
    // The sign tells on which side of the line from a to b the point lies. Inside the triangle the
    // three signs agree, and accepting both signs lets the corners come in either turning order.
    auto edge = [](double ax, double ay, double bx, double by, double px, double py) {
        return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
    };
    Shape(std::min({x1, x2, x3}), std::min({y1, y2, y3}), std::max({x1, x2, x3}),
          std::max({y1, y2, y3}), c, [&](double px, double py) {
              const double a = edge(x1, y1, x2, y2, px, py);
              const double b = edge(x2, y2, x3, y3, px, py);
              const double d = edge(x3, y3, x1, y1, px, py);
              return (a >= 0 && b >= 0 && d >= 0) || (a <= 0 && b <= 0 && d <= 0);
          });
}

void cCanvas::Checker(int x, int y, int w, int h, int cell, sRgba a, sRgba b)
{
    // The parity of column plus row picks the colour, counted from the rectangle's own corner,
    // which gets a. With cell 8, i 9 and j 3 the sum is 1 + 0, so b. cell must not be zero.
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            Blend(x + i, y + j, ((i / cell + j / cell) & 1) ? b : a, 1);
}

void cCanvas::Digits(int x, int y, int height, int number, sRgba c)
{
    // Segments a to g of each digit, as bits 0 to 6.
    static const int kSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
    // A height of 40 gives digits 20 wide with bars 5 thick, and the next digit starts 27.5
    // further on. The lower limit of 2 keeps the bars of small digits visible.
    const double h = height, w = h / 2, t = std::max(2.0, h / 8);
    const std::string text = std::to_string(number);
    double left = x;
    for (char ch : text) {
        // to_string of an int yields only digits and a leading minus, so the index stays within 0
        // to 9; the minus lights segment g alone. The digit 1 is 0x06, bits 1 and 2, the two
        // right-hand bars.
        const int bits = ch == '-' ? 0x40 : kSegments[ch - '0'];
        const double r = t / 2;
        const double mid = y + (h - t) / 2;
        const double segs[7][4] = {
            {left, double(y), w, t},             // a top
            {left + w - t, double(y), t, h / 2}, // b upper right
            {left + w - t, y + h / 2, t, h / 2}, // c lower right
            {left, y + h - t, w, t},             // d bottom
            {left, y + h / 2, t, h / 2},         // e lower left
            {left, double(y), t, h / 2},         // f upper left
            {left, mid, w, t},                   // g middle
        };
        for (int s = 0; s < 7; ++s)
            if (bits & (1 << s))
                RoundRect(segs[s][0], segs[s][1], segs[s][2], segs[s][3], r, c);
        left += w + t * 1.5;
    }
}

bool cCanvas::Strip(int frames, sRgba from, sRgba to, sRgba ink)
{
    // Frames must divide the height evenly; otherwise nothing is drawn. A height of 256 with 8
    // frames gives frames of 32.
    if (frames <= 0 || m_height % frames != 0)
        return false;
    const int fh = m_height / frames, fw = m_width;
    for (int i = 0; i < frames; ++i) {
        const int y0 = i * fh;
        Gradient(true, 0, y0, fw, fh, from, to);
        Frame(0, y0, fw, fh, std::max(1, fh / 32), sRgba{ink.r, ink.g, ink.b, uint8_t(ink.a / 2)});
        // The disc's position runs from 0 in the first frame to 1 in the last; a lone frame has it
        // in the middle.
        const double t = frames > 1 ? double(i) / (frames - 1) : 0.5;
        const double r = std::min(fw, fh) / 7.0;
        // For a frame of 70 by 70 the radius is 10 and the centre moves from 13 to 57, leaving 3
        // pixels at either side.
        Circle(r * 1.3 + t * (fw - 2.6 * r), y0 + fh * 0.66, r, ink);
        Digits(std::max(2, fh / 12), y0 + std::max(2, fh / 12), std::max(6, fh / 3), i + 1, ink);
    }
    return true;
}
