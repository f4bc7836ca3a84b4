// The profiler on the manual clock: sections by name pointer, running means and maxima, an End
// too many; its drawing captured on the recorder device.
#include "core/util/cProfiler.h"
#include "engine/app/appVersion.h"
#include "engine/base/cSingleton.h"
#include "engine/fonts/fontTestKit.h"
#include "engine/fonts/font.h"
#include "engine/graphics/grDevice.h"
#include "platform/os/osClock.h"
#include "support/rdDrawCapture.h"
#include "support/tempWorkFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// Runs each test on the shared profiler with a hand-driven clock. Sections entered earlier may
// still hang below the root, so tests use name arrays of their own and compare the root's child
// count by difference.
class Profiler : public ::testing::Test {
protected:
    void SetUp() override
    {
        // With the manual clock, time passes only through osClockAdvance, which makes the measured
        // durations exact.
        osClockSetManual(true);
        profiler = Core::cProfiler::Get();
        // A test can leave the walk elsewhere, or at null after one End too many, and Begin does
        // nothing from null.
        profiler->current = profiler->root;
    }
    void TearDown() override
    {
        profiler->current = profiler->root;
        osClockSetManual(false);
    }
    // Enters the section, lets ms pass on the manual clock and ends it.
    void Run(const char* name, uint32_t ms)
    {
        // Begin goes down to the child of the current section with this name, and End adds the
        // elapsed time and goes back to the parent.
        profiler->Begin(name);
        osClockAdvance(ms);
        profiler->End();
    }
    Core::cProfiler* profiler = nullptr;
};

TEST_F(Profiler, TheRootIsMainAndCurrent)
{
    ASSERT_NE(profiler->root, nullptr);
    EXPECT_STREQ(profiler->root->name, "Main");
    EXPECT_EQ(profiler->root->parent, nullptr);
    EXPECT_EQ(Core::cProfiler::Get(), profiler) << "one profiler";
}

TEST_F(Profiler, RunsOfTwoAndFourMillisecondsAverageThree)
{
    // Static because a section keeps the name pointer itself and the profiler goes on holding the
    // section after the test returns.
    static const char kName[] = "TwoAndFour";
    Run(kName, 2);
    Run(kName, 4);
    // The average is (2 + 4) / 2 = 3. GetChild returns the existing section here, but it would
    // create one for an unknown pointer.
    Core::cProfilerSection* section = profiler->root->GetChild(kName);
    EXPECT_EQ(section->count, 2);
    EXPECT_NEAR(section->average, 3.0, 1e-4);
    EXPECT_NEAR(section->maximum, 4.0, 1e-4);
    EXPECT_EQ(section->parent, profiler->root);
    EXPECT_EQ(profiler->current, profiler->root) << "back at the root";
}

TEST_F(Profiler, SectionsAreToldApartByTheirNamePointer)
{
    static const char kFirst[] = "Same";
    // Two named arrays have different addresses, whereas the compiler may merge two equal string
    // literals into one.
    static const char kSecond[] = "Same"; // equal text, another pointer
    const int before = profiler->root->children.Count();
    Run(kFirst, 1);
    Run(kSecond, 1);
    Run(kFirst, 1);
    EXPECT_EQ(profiler->root->children.Count(), before + 2);
    EXPECT_EQ(profiler->root->GetChild(kFirst)->count, 2);
    EXPECT_EQ(profiler->root->GetChild(kSecond)->count, 1);
}

TEST_F(Profiler, SectionsNestAndKeepTheirOrderOfFirstEntry)
{
    static const char kOuter[] = "Outer";
    static const char kInner[] = "Inner";
    static const char kOther[] = "Other";
    // Outer's time includes its children and its own last millisecond: 3 + 1 + 5 + 1 = 10. Inner
    // is entered twice but stays one child, with an average of (3 + 5) / 2 = 4.
    profiler->Begin(kOuter);
    Run(kInner, 3);
    Run(kOther, 1);
    Run(kInner, 5);
    osClockAdvance(1);
    profiler->End();
    Core::cProfilerSection* outer = profiler->root->GetChild(kOuter);
    ASSERT_EQ(outer->children.Count(), 2);
    // This compares pointers, not text, and shows that the section holds the caller's pointer.
    EXPECT_EQ(outer->children.At(0)->name, kInner);
    EXPECT_EQ(outer->children.At(1)->name, kOther);
    EXPECT_NEAR(outer->average, 10.0, 1e-4);
    EXPECT_NEAR(outer->children.At(0)->average, 4.0, 1e-4);
    // More than five children leave the inline places.
    static const char kNames[6][2] = {"a", "b", "c", "d", "e", "f"};
    // The walk is back at the root, so this makes a second section for kOther, separate from the
    // one below Outer. A section is found by its parent and its name pointer.
    profiler->Begin(kOther);
    for (const char* name : kNames)
        Run(name, 1);
    profiler->End();
    EXPECT_EQ(profiler->root->GetChild(kOther)->children.Count(), 6);
}

TEST_F(Profiler, AnEndTooManyEndsTheWalk)
{
    static const char kName[] = "AfterTheEnd";
    // End moves to the parent, and the root's parent is null. From then on Begin, End and
    // profilerEnd have no section to work on and must cope with that.
    profiler->End(); // the root itself
    EXPECT_EQ(profiler->current, nullptr);
    const int children = profiler->root->children.Count();
    profiler->Begin(kName);
    profiler->End();
    profilerEnd();
    EXPECT_EQ(profiler->current, nullptr);
    EXPECT_EQ(profiler->root->children.Count(), children) << "Begin does nothing now";
}

// Drawing: a glyph font whose symbols are 6 x 8 boxes advancing 8 pixels.
class ProfilerDraw : public Profiler {
protected:
    void SetUp() override
    {
        Profiler::SetUp();
        osSetMessageBoxHook([](const std::string&, const std::string&, unsigned) { return 1; });
        appBraskEngineInit(BRASKENGINE_VERSION);
        // The capture has to be in place before grInit sets up the graphics, or the test would
        // have no draws to read back.
        rdUseDrawCapture();
        ASSERT_EQ(grInit(1024, 768, 32, 0, 0, &windowToken), GR_INIT_OK);
        std::string symbols;
        // Characters 32 to 126 share the same metrics, so the width of a text depends only on its
        // length.
        for (int c = 32; c < 127; ++c)
            symbols += fxmlSymbol(c, 0, 0, 0, 6, 2, 8);
        work.Write("p.fxml", fxmlText("name=\"p\" biggest=\"255\" lineSpacing=\"12\" spacing=\"0\"",
                                      fxmlPage("p_0.png"), symbols));
        work.Write("p_0.png", pagePng(64, 64, {{0, 0, 6, 8, 0xFFFFFFFFu}}));
        font = fontLoad("p.fxml");
        ASSERT_NE(font, nullptr);
    }
    void TearDown() override
    {
        // The font goes first, while the graphics it was loaded for are still up. The capture is
        // taken out only after grDone.
        fontRelease(font);
        appDestroySingletons();
        grDone(false);
        rdSetSystemFactory(nullptr);
        osSetMessageBoxHook({});
        Profiler::TearDown();
    }
    // The textured quads drawn, as their left and top corners.
    static std::vector<std::pair<int, int>> GlyphCorners()
    {
        // A quad has four vertices in a row, and the first one is its left top corner. Untextured
        // draws, such as the black boxes, are passed over.
        std::vector<std::pair<int, int>> corners;
        for (const sCapturedDraw& draw : rdCapturedDraws())
            if (draw.textured)
                for (size_t i = 0; i + 3 < draw.vertices.size(); i += 4)
                    corners.push_back({int(draw.vertices[i].x), int(draw.vertices[i].y)});
        return corners;
    }
    int windowToken = 0;
    TempWorkFolder work;
    CGraphFont* font = nullptr;
};

TEST_F(ProfilerDraw, EachRowIsABlackBoxWithItsTextsAndThePointNeverMovesBack)
{
    // A tree of its own: R with children A (which has the child B) and C.
    Core::cProfilerSection r("R", nullptr);
    // GetChild creates a missing child, so a tree can be built by hand without Begin, End or the
    // shared profiler.
    Core::cProfilerSection* a = r.GetChild("A");
    a->GetChild("B");
    r.GetChild("C");
    r.count = 7;
    r.average = 1.5;
    r.maximum = 12.25;
    gPoint point{100, 100};
    // Drops whatever was recorded before, so only this scene is compared.
    rdCapturedDraws().clear();
    ASSERT_TRUE(grBeginScene());
    Core::cProfiler::Draw(&r, point, font);
    grEndScene();

    const std::vector<sCapturedFill> fills = rdCapturedFills();
    // A row is 500 x 40 and moves the point by (40, 40). Returning from a child adds 40 more to y.
    // After B at (180, 180) the point is (220, 220), then two returns, from B and from A, bring it
    // to (220, 300) for C.
    const std::vector<sCapturedFill> rows = {{100, 100, 600, 140, 0xFF000000u},  // R
                                             {140, 140, 640, 180, 0xFF000000u},  // A
                                             {180, 180, 680, 220, 0xFF000000u},  // B
                                             {220, 300, 720, 340, 0xFF000000u}}; // C
    EXPECT_EQ(fills, rows) << "a child's row is followed by an empty row";
    // Draw changes the caller's point. Four rows give x = 100 + 4 * 40 = 260, and four rows with
    // three child returns give y = 100 + 160 + 120 = 380.
    EXPECT_EQ(point.x, 260);
    EXPECT_EQ(point.y, 380);

    // R's texts, centred on (x + 10, 110), (x + 100, 110), (x + 200, 110), (x + 300, 110):
    // "R", "1.500", "12.250", "7" (8 pixels per character).
    std::vector<std::pair<int, int>> glyphs = GlyphCorners();
    std::vector<int> firstRow;
    for (const auto& g : glyphs)
        if (g.second < 140)
            firstRow.push_back(g.first);
    // Sorted so that the check does not depend on the order in which the texts are drawn.
    std::sort(firstRow.begin(), firstRow.end());
    const std::vector<int> expected = {106,                          // "R": 110 - 4
                                       180, 188, 196, 204, 212,      // "1.500": 200 - 20
                                       276, 284, 292, 300, 308, 316, // "12.250": 300 - 24
                                       396};                         // "7": 400 - 4
    EXPECT_EQ(firstRow, expected);
    for (const auto& g : glyphs) {
        if (g.second < 140) {
            EXPECT_EQ(g.second, 104) << "centred on y 110 (lines of 12)";
        }
    }
}

} // namespace
