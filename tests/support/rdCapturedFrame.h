// The frame the captured draws make (rdDrawCapture.h, with texels kept), put together on the
// CPU: every quad as its axis-aligned rectangle, its texel picked at the pixel's centre, the
// stage-0 operations (modulate, first or second argument) and the blend (none, over, added)
// applied in drawing order, cut to each draw's viewport. Enough to read what a player sees
// behind a text; not a rasterizer (no rotation, no filtering).
#pragma once

#include "support/rdDrawCapture.h"

#include <algorithm>
#include <cmath>
#include <vector>

struct sFramePixel {
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f; // 0..1
};

class cCapturedFrame {
public:
    cCapturedFrame(int width, int height) : m_width(width), m_height(height), m_pixels(size_t(width) * height) {}

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    const sFramePixel& At(int x, int y) const { return m_pixels[size_t(y) * m_width + x]; }

    // The draws laid over the frame in their order.
    void Draw(const std::vector<sCapturedDraw>& draws)
    {
        for (const sCapturedDraw& draw : draws)
            for (size_t i = 0; i + 3 < draw.vertices.size(); i += 4)
                DrawQuad(draw, draw.vertices[i], draw.vertices[i + 3]);
    }

    // The colour one quad gives at pixel (x, y) before the blend; alpha 0 outside it.
    static sFramePixel Source(const sCapturedDraw& draw, const sCapturedVertex& a,
                              const sCapturedVertex& d, int x, int y)
    {
        const float fx = (static_cast<float>(x) + 0.5f - a.x) / (d.x - a.x);
        const float fy = (static_cast<float>(y) + 0.5f - a.y) / (d.y - a.y);
        if (!(fx >= 0.0f && fx < 1.0f && fy >= 0.0f && fy < 1.0f))
            return {};
        const sFramePixel diffuse = Unpack(a.diffuse);
        sFramePixel texel{1.0f, 1.0f, 1.0f, 1.0f};
        if (draw.textured) {
            if (draw.texels.empty())
                return {};
            const float u = a.u + fx * (d.u - a.u), v = a.v + fy * (d.v - a.v);
            const int tx = std::clamp(int(std::floor(u * float(draw.texWidth))), 0, int(draw.texWidth) - 1);
            const int ty = std::clamp(int(std::floor(v * float(draw.texHeight))), 0, int(draw.texHeight) - 1);
            const uint8_t* p = &draw.texels[(size_t(ty) * draw.texWidth + size_t(tx)) * 4];
            texel = {p[2] / 255.0f, p[1] / 255.0f, p[0] / 255.0f, p[3] / 255.0f};
        }
        const auto pick = [&](uint32_t op, float t, float c) {
            if (!draw.textured || op == RD_TOP_SELECTARG2)
                return c;
            return op == RD_TOP_SELECTARG1 ? t : t * c;
        };
        return {pick(draw.colorOp, texel.r, diffuse.r), pick(draw.colorOp, texel.g, diffuse.g),
                pick(draw.colorOp, texel.b, diffuse.b), pick(draw.alphaOp, texel.a, diffuse.a)};
    }

    static sFramePixel Unpack(uint32_t argb)
    {
        return {((argb >> 16) & 0xFF) / 255.0f, ((argb >> 8) & 0xFF) / 255.0f, (argb & 0xFF) / 255.0f,
                (argb >> 24) / 255.0f};
    }

private:
    void DrawQuad(const sCapturedDraw& draw, const sCapturedVertex& a, const sCapturedVertex& d)
    {
        const sRenderViewport& view = draw.viewport;
        int x0 = int(std::floor(std::min(a.x, d.x))), x1 = int(std::ceil(std::max(a.x, d.x)));
        int y0 = int(std::floor(std::min(a.y, d.y))), y1 = int(std::ceil(std::max(a.y, d.y)));
        x0 = std::max({x0, 0, int(view.x)});
        y0 = std::max({y0, 0, int(view.y)});
        x1 = std::min(x1, m_width);
        y1 = std::min(y1, m_height);
        if (view.width > 0 && view.height > 0) {
            x1 = std::min(x1, int(view.x + view.width));
            y1 = std::min(y1, int(view.y + view.height));
        }
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const sFramePixel s = Source(draw, a, d, x, y);
                sFramePixel& p = m_pixels[size_t(y) * m_width + x];
                if (!draw.blendOn) {
                    if (s.a > 0.0f || !draw.textured)
                        p = {s.r, s.g, s.b, 1.0f};
                    continue;
                }
                const float k = draw.srcBlend == RD_BLEND_ONE ? 1.0f : s.a;
                const float keep = draw.destBlend == RD_BLEND_ONE ? 1.0f : 1.0f - s.a;
                p.r = std::min(1.0f, s.r * k + p.r * keep);
                p.g = std::min(1.0f, s.g * k + p.g * keep);
                p.b = std::min(1.0f, s.b * k + p.b * keep);
                p.a = std::min(1.0f, s.a + p.a * (1.0f - s.a));
            }
    }

    int m_width, m_height;
    std::vector<sFramePixel> m_pixels;
};

// The contrast of two colours as the web's accessibility guidelines measure it: the ratio of
// their relative luminances, each plus 0.05 (1 for equal colours, 21 for black on white).
inline float rdContrastRatio(const sFramePixel& p, const sFramePixel& q)
{
    const auto linear = [](float c) {
        return c <= 0.03928f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
    };
    const auto luminance = [&](const sFramePixel& c) {
        return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
    };
    const float l1 = luminance(p), l2 = luminance(q);
    return (std::max(l1, l2) + 0.05f) / (std::min(l1, l2) + 0.05f);
}
