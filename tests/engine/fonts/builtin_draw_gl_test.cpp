// The built-in font drawn with no data files: debug text, labels on their dark box, the
// frame-rate label.
#include "engine/app/appClock.h"
#include "engine/app/appDebugText.h"
#include "fontDrawKit.h"

#include <chrono>
#include <filesystem>
#include <thread>

namespace {

using BuiltInDrawTest = FontDrawTest;

TEST_F(BuiltInDrawTest, DebugTextDrawsWithoutAnyFile)
{
    // The folder is empty before and after the draw, so the text cannot depend on a font file on
    // disk.
    ASSERT_TRUE(std::filesystem::is_empty(work.Path()));
    appDrawDebugText(10, 10, "Hello!", 0xFFFFFFFFu);
    Read();
    const auto ink = Ink();
    ASSERT_GE(ink[0], 0) << "something was drawn";
    const int width = fontTextWidth(appGetBuiltInFont(), u"Hello!");
    // One pixel of slack at the left and top leaves room for the spacing correction: spacing 1
    // shifts text back by half a pixel, which may land on 9.
    EXPECT_GE(ink[0], 9);
    EXPECT_LE(ink[2], 10 + width);
    EXPECT_GE(ink[1], 9);
    // Glyph boxes are 25 pixels high although the line height is 20, so the limit uses the box
    // height.
    EXPECT_LE(ink[3], 10 + 25);
    EXPECT_GT(Count(kWhite), 20);
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(std::filesystem::is_empty(work.Path()));
}

TEST_F(BuiltInDrawTest, EmptyTextDrawsNothing)
{
    appDrawDebugText(10, 10, "", 0xFFFFFFFFu);
    appDrawDebugText(10, 10, nullptr, 0xFFFFFFFFu);
    appDrawDebugLabel(nullptr, 10, 10, 0xFFFFFFFFu, -1, -1);
    appDrawDebugLabelW(nullptr, 10, 10, 0xFFFFFFFFu, -1, -1);
    Read();
    EXPECT_EQ(Ink()[0], -1);
}

TEST_F(BuiltInDrawTest, LabelsStandOnADarkBoxTwoPixelsLarger)
{
    CGraphFont* font = appGetBuiltInFont();
    const int w = fontTextWidth(font, u"Hi"), h = fontGetHeight(font);
    // Alpha 0xB4 is 180 of 255, so the red beneath keeps 255 - 180 = 75, which is 0x4B.
    const uint32_t dark = 0xFF4B0000u; // 0xB4000000 over red
    struct Case {
        int alignX, alignY, left, top;
    };
    // Alignment -1 puts the near edge on the point, 0 the middle and 1 the far edge, so none, half
    // or all of the size is subtracted.
    const Case cases[] = {{-1, -1, 60, 30}, {0, 0, 60 - w / 2, 30 - h / 2}, {1, 1, 60 - w, 30 - h}};
    for (const Case& c : cases) {
        Again();
        grFillRect(0, 0, kScreenW, kScreenH, kRed);
        appDrawDebugLabel("Hi", 60, 30, kGreen, c.alignX, c.alignY);
        Read();
        // With left 60 and w 20 the box would span x 58 to 81. The corner pixels just inside must
        // be dark, and those one step further out still red.
        EXPECT_EQ(At(c.left - 2, c.top - 2), dark) << c.alignX;
        EXPECT_EQ(At(c.left + w + 1, c.top + h + 1), dark) << c.alignX;
        EXPECT_EQ(At(c.left - 3, c.top - 3), kRed) << c.alignX;
        EXPECT_EQ(At(c.left + w + 2, c.top + h + 2), kRed) << c.alignX;
        EXPECT_GT(Count(kGreen), 10) << c.alignX;
    }
    grBeginScene();
}

TEST_F(BuiltInDrawTest, FrameRateLabelShowsWhenSwitchedOn)
{
    grFillRect(0, 0, kScreenW, kScreenH, kRed);
    appSetShowFPS(true);
    appStartTimer();
    // The rate exists after more than 100 frames on the millisecond clock.
    for (int i = 0; i < 400 && !appFPSText()[0]; ++i) {
        // Without the sleep, 100 frames could pass within a millisecond or so and leave no
        // measurable time. The loop stops at the first non-empty text, or after 400 tries.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        appDrawFPS();
    }
    appSetShowFPS(false);
    EXPECT_EQ(std::string(appFPSText()).rfind("FPS=", 0), 0u) << appFPSText();
    Read();
    EXPECT_EQ(At(8, 8), 0xFF4B0000u) << "the box's corner: (10, 10) - 2";
    EXPECT_EQ(At(7, 7), kRed);
    EXPECT_GT(Count(0xFFFF00FFu), 20);
}

} // namespace
