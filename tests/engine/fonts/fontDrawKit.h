// Text drawn on the gl device (offscreen) and read back: a 128 x 64 game screen at scale 1 in a
// fresh game folder, and the "blocks" glyph font whose glyphs are solid boxes.
#pragma once

#include "engine/app/appVersion.h"
#include "engine/fonts/font.h"
#include "engine/graphics/grDevice.h"
#include "engine/graphics/grDraw.h"
#include "fontTestKit.h"
#include "platform/os/osWindow.h"
#include "platform/render/IRenderDevice.h"
#include "support/grFrameRead.h"

#include <algorithm>
#include <array>

#include <vector>

constexpr int kScreenW = 128, kScreenH = 64;
constexpr uint32_t kBlack = 0xFF000000u, kWhite = 0xFFFFFFFFu, kGreen = 0xFF00FF00u,
                   kRed = 0xFFFF0000u, kBlue = 0xFF0000FFu;

class FontDrawTest : public FontTest {
protected:
    void SetUp() override
    {
        FontTest::SetUp();
        appBraskEngineInit(BRASKENGINE_VERSION);
        ASSERT_TRUE(osWindowCreate("font test", 0, 0, kScreenW, kScreenH, false));
        ASSERT_EQ(grInit(kScreenW, kScreenH, 32, 0, 0, nullptr), GR_INIT_OK);
        ASSERT_TRUE(grBeginScene());
    }
    void TearDown() override
    {
        FontTest::TearDown(); // fonts first, then graphics (grDone)
        osWindowDestroy();
    }
    // Ends the scene and reads the back buffer (0xAARRGGBB, rows top first).
    void Read() { grTestReadFrame(px, kScreenW, kScreenH); }
    // A new scene (on a black screen).
    void Again() { ASSERT_TRUE(grBeginScene()); }
    uint32_t At(int x, int y) const { return px[size_t(y) * kScreenW + x]; }
    bool Lit(int x, int y) const { return At(x, y) != kBlack; }
    // The box around every pixel that is not black: left, top, right, bottom (inclusive);
    // left -1 when none.
    std::array<int, 4> Ink() const
    {
        std::array<int, 4> box{-1, -1, -1, -1};
        for (int y = 0; y < kScreenH; ++y)
            for (int x = 0; x < kScreenW; ++x)
                if (Lit(x, y)) {
                    if (box[0] < 0 || x < box[0])
                        box[0] = x;
                    if (box[1] < 0 || y < box[1])
                        box[1] = y;
                    box[2] = std::max(box[2], x);
                    box[3] = std::max(box[3], y);
                }
        return box;
    }
    int Count(uint32_t c) const { return int(std::count(px.begin(), px.end(), c)); }

    // "fonts/blocks.fxml": line 12, spacing 2, biggest 255, states; 'A' 8 x 10 (right 2), 'B'
    // 6 x 10 (right 2), 'C' 4 x 10 with left 1 and right 3, 'D' 3 x 4 with yOffset 2; boxes
    // white on the page, red on "_selected", blue on "_disabled", green on "_pressed".
    void WriteBlocks(bool states = true)
    {
        work.Write("fonts/blocks.fxml",
                   fxmlText(std::string("name=\"blocks\" biggest=\"255\" lineSpacing=\"12\" "
                                        "spacing=\"2\" states=\"") +
                                (states ? "1" : "0") + "\"",
                            fxmlPage("blocks_0.png"),
                            fxmlSymbol('A', 0, 0, 0, 8, 2) + fxmlSymbol('B', 10, 0, 0, 6, 2) +
                                fxmlSymbol('C', 20, 0, 1, 4, 3) +
                                fxmlSymbol('D', 30, 0, 0, 3, 2, 4, 0, 2)));
        const std::pair<const char*, uint32_t> pages[] = {{"fonts/blocks_0.png", kWhite},
                                                          {"fonts/blocks_0_selected.png", kRed},
                                                          {"fonts/blocks_0_disabled.png", kBlue},
                                                          {"fonts/blocks_0_pressed.png", kGreen}};
        for (const auto& [name, colour] : pages)
            work.Write(name, pagePng(64, 64,
                                     {{0, 0, 8, 10, colour},
                                      {10, 0, 6, 10, colour},
                                      {20, 0, 4, 10, colour},
                                      {30, 0, 3, 4, colour}}));
    }

    std::vector<uint32_t> px;
};
