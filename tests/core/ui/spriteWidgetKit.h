// Test kit of the game widgets that draw sprites: PNG pictures written into the test's game
// folder, the recorder device capturing every quad, and the drawn quads read back as
// rectangles with their source rectangles in sprite pixels.
#pragma once

#include "coreUiTestKit.h"

#include "engine/graphics/CBaseSprite.h"
#include "engine/graphics/CBaseTexture.h"
#include "engine/graphics/grDevice.h"
#include "engine/graphics/grSprite.h"
#include "engine/fonts/fontTestKit.h"
#include "support/pngWriter.h"
#include "support/rdDrawCapture.h"

#include <algorithm>
#include <cmath>
#include <functional>

// One drawn quad: its vertices (top left, top right, bottom right, bottom left) and states.
struct sDrawnQuad {
    sCapturedVertex corner[4];
    uint32_t colorOp, alphaOp, srcBlend, destBlend;
    sRenderViewport viewport;

    float Left() const { return std::min(corner[0].x, corner[1].x); }
    float Top() const { return std::min(corner[0].y, corner[3].y); }
    float Width() const { return std::fabs(corner[1].x - corner[0].x); }
    float Height() const { return std::fabs(corner[3].y - corner[0].y); }
    bool MirroredX() const { return corner[0].u > corner[1].u; }
    bool MirroredY() const { return corner[0].v > corner[3].v; }
    // The destination as the widgets give it: (x, y, w, h), a mirrored side negative.
    std::vector<int> Rect() const
    {
        const int w = int(std::lround(Width())), h = int(std::lround(Height()));
        return {int(std::lround(Left())), int(std::lround(Top())), MirroredX() ? -w : w,
                MirroredY() ? -h : h};
    }
};

class SpriteWidgetTest : public CoreUiTest {
protected:
    void SetUp() override
    {
        CoreUiTest::SetUp();
        rdUseDrawCapture();
        ASSERT_EQ(grInit(1024, 768, 32, 0, 0, &windowToken), GR_INIT_OK);
    }
    void TearDown() override
    {
        grDone(false);
        rdSetSystemFactory(nullptr);
        CoreUiTest::TearDown();
    }
    // An opaque picture of one colour (0xRRGGBB) at path in the game folder.
    void Png(const std::string& path, int width, int height, uint32_t rgb = 0xFFFFFF)
    {
        imgtest::PngSpec spec = imgtest::solidRgba(width, height, 255);
        for (size_t i = 0; i < spec.rows.size(); i += 4) {
            spec.rows[i] = uint8_t(rgb >> 16);
            spec.rows[i + 1] = uint8_t(rgb >> 8);
            spec.rows[i + 2] = uint8_t(rgb);
        }
        const imgtest::Bytes bytes = imgtest::writePng(spec);
        work.Write(path, std::string(bytes.begin(), bytes.end()));
    }
    // Runs draw inside a scene; the quads drawn are in quads.
    void Frame(const std::function<void()>& draw)
    {
        rdCapturedDraws().clear();
        ASSERT_TRUE(grBeginScene());
        draw();
        grEndScene();
        quads.clear();
        for (const sCapturedDraw& d : rdCapturedDraws()) {
            if (!d.textured)
                continue;
            for (size_t i = 0; i + 3 < d.vertices.size(); i += 4) {
                // Captured order: top left, top right, bottom left, bottom right.
                sDrawnQuad q{{d.vertices[i], d.vertices[i + 1], d.vertices[i + 3], d.vertices[i + 2]},
                             d.colorOp, d.alphaOp, d.srcBlend, d.destBlend, d.viewport};
                quads.push_back(q);
            }
        }
    }
    std::vector<std::vector<int>> Rects() const
    {
        std::vector<std::vector<int>> out;
        for (const sDrawnQuad& q : quads)
            out.push_back(q.Rect());
        return out;
    }
    // The source rectangle (x, y, w, h) of a quad in pixels of the sprite's first piece.
    static std::vector<int> Source(const sDrawnQuad& q, CBaseSprite* sprite)
    {
        const sSpriteFrame& piece = sprite->m_frames.rows[0].pieces[0];
        const float pw = float(piece.page->GetWidth()), ph = float(piece.page->GetHeight());
        const float u0 = std::min(q.corner[0].u, q.corner[1].u) * pw;
        const float u1 = std::max(q.corner[0].u, q.corner[1].u) * pw;
        const float v0 = std::min(q.corner[0].v, q.corner[3].v) * ph;
        const float v1 = std::max(q.corner[0].v, q.corner[3].v) * ph;
        return {int(std::lround(u0)) - piece.left + piece.offsetX,
                int(std::lround(v0)) - piece.top + piece.offsetY, int(std::lround(u1 - u0)),
                int(std::lround(v1 - v0))};
    }

    // "fonts/boxes.fxml": line height 12, the letters A-Z and the digits each a 6 x 8 white box
    // advancing 8, the space advancing 8.
    CGraphFont* BoxFont()
    {
        std::string symbols;
        for (int c = 'A'; c <= 'Z'; ++c)
            symbols += fxmlSymbol(c, 0, 0, 0, 6, 2, 8);
        for (int c = '0'; c <= '9'; ++c)
            symbols += fxmlSymbol(c, 0, 0, 0, 6, 2, 8);
        symbols += fxmlSymbol(' ', 0, 0, 0, 0, 8, 8);
        work.Write("fonts/boxes.fxml",
                   fxmlText("name=\"boxes\" biggest=\"255\" lineSpacing=\"12\" spacing=\"0\"",
                            fxmlPage("boxes_0.png"), symbols));
        work.Write("fonts/boxes_0.png", pagePng(64, 64, {{0, 0, 6, 8, 0xFFFFFFFFu}}));
        return fontLoad("fonts/boxes.fxml");
    }

    int windowToken = 0;
    std::vector<sDrawnQuad> quads;
};
