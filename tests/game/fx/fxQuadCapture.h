// The textured quads a map object draws, caught on the capturing recorder device: place, size,
// first vertex colour and the blend factors of the draw they belong to. A 20 x 10 picture is
// loaded for the objects to show.
#pragma once

#include "engine/graphics/grDevice.h"
#include "engine/graphics/grSprite.h"
#include "support/pngWriter.h"
#include "support/rdDrawCapture.h"
#include "support/tempWorkFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace gamefxtest {

struct sDrawnQuad {
    int left, top, width, height;
    uint32_t colour;
    uint32_t srcBlend, destBlend;
};

// The textured quads of the draws captured so far, in order.
inline std::vector<sDrawnQuad> capturedQuads()
{
    std::vector<sDrawnQuad> quads;
    for (const sCapturedDraw& d : rdCapturedDraws()) {
        if (!d.textured)
            continue;
        for (size_t i = 0; i + 3 < d.vertices.size(); i += 4) {
            const sCapturedVertex& a = d.vertices[i];
            const sCapturedVertex& b = d.vertices[i + 1];
            const sCapturedVertex& c = d.vertices[i + 2];
            quads.push_back({int(std::lround(std::min(a.x, b.x))),
                             int(std::lround(std::min(a.y, c.y))),
                             int(std::lround(std::fabs(b.x - a.x))),
                             int(std::lround(std::fabs(c.y - a.y))), a.diffuse, d.srcBlend,
                             d.destBlend});
        }
    }
    return quads;
}

class QuadCapture {
public:
    // The capturing device for a screen of width x 768 and the picture written to the folder.
    void Start(TempWorkFolder& folder, int width)
    {
        rdUseDrawCapture();
        ASSERT_EQ(grInit(width, 768, 32, 0, 0, &m_windowToken), GR_INIT_OK);
        m_started = true;
        const imgtest::Bytes png = imgtest::writePng(imgtest::solidRgba(20, 10, 255));
        folder.Write("pic.png", std::string(png.begin(), png.end()));
        sprite = grLoadSprite("pic.png");
        ASSERT_NE(sprite, nullptr);
    }
    void Stop()
    {
        if (!m_started)
            return;
        grDone(false);
        rdSetSystemFactory(nullptr);
        m_started = false;
    }
    // Runs draw inside a scene; the textured quads drawn, in order.
    std::vector<sDrawnQuad> Frame(const std::function<void()>& draw)
    {
        rdCapturedDraws().clear();
        std::vector<sDrawnQuad> quads;
        if (!grBeginScene()) {
            ADD_FAILURE() << "no scene";
            return quads;
        }
        draw();
        grEndScene();
        return capturedQuads();
    }

    CBaseSprite* sprite = nullptr;

private:
    int m_windowToken = 0;
    bool m_started = false;
};

} // namespace gamefxtest
