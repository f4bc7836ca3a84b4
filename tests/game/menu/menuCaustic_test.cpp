// The menu caustic on the capturing recorder device: the drift along its direction (also for
// directions whose cosine or sine is only nearly 0), the alpha pulse (nothing drawn at alpha 0),
// the tiles over its rectangle that reach the clip (what the player sees), their quads and
// blending, and nothing of its own without a sprite.
#include "core/ui/uiGameFactory.h"
#include "core/ui/uiLoader.h"
#include "core/util/gameScreen.h"
#include "engine/config/iniApi.h"
#include "engine/graphics/grDevice.h"
#include "engine/graphics/grDraw.h"
#include "engine/ui/UIWnd.h"
#include "game/fx/fxDrift.h"
#include "game/menu/UICaustic.h"
#include "game/menu/menuWidgets.h"
#include "support/pngWriter.h"
#include "support/rdDrawCapture.h"
#include "support/tempWorkFolder.h"
#include "menuTileGrid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

namespace {

constexpr int kTileW = 64;
constexpr int kTileH = 32;

class MenuCaustic : public ::testing::Test {
protected:
    void SetUp() override
    {
        gameSetScreenValues(1024, 768, 0);
        rdUseDrawCapture();
        ASSERT_EQ(grInit(1024, 768, 32, 0, 0, &windowToken), GR_INIT_OK);
        const imgtest::Bytes tile = imgtest::writePng(imgtest::solidRgba(kTileW, kTileH, 255));
        work.Write("data/menu/caustic.png", std::string(tile.begin(), tile.end()));
        Menu::RegisterWidgets();
    }
    void TearDown() override
    {
        caustic.reset();
        grDone(false);
        rdSetSystemFactory(nullptr);
        iniFreeAll();
    }
    // A caustic made by the factory from a section with these keys.
    Menu::UICaustic* Make(const std::string& keys)
    {
        iniFreeAll();
        work.Write("water.ini", "[Water]\ntype=fxcaustic\nx=10\ny=20\n" + keys);
        caustic.reset(dynamic_cast<Menu::UICaustic*>(Core::CreateWidgetByType("fxcaustic")));
        EXPECT_NE(caustic, nullptr);
        caustic->Load("water.ini", "Water");
        return caustic.get();
    }
    // The textured draws of one drawing through the clip (left, top, right, bottom; none: the
    // whole screen).
    std::vector<sCapturedDraw> Draw(const int* clip = nullptr)
    {
        rdCapturedDraws().clear();
        EXPECT_TRUE(grBeginScene());
        if (clip) {
            EXPECT_EQ(grSetClipRect(clip[0], clip[1], clip[2], clip[3]), 0);
        }
        caustic->Draw();
        grEndScene();
        std::vector<sCapturedDraw> draws;
        for (const sCapturedDraw& d : rdCapturedDraws())
            if (d.textured)
                draws.push_back(d);
        return draws;
    }
    static size_t Quads(const std::vector<sCapturedDraw>& draws)
    {
        size_t n = 0;
        for (const sCapturedDraw& d : draws)
            n += d.vertices.size() / 4;
        return n;
    }
    // The quads' rectangles (top-left and bottom-right vertices).
    static std::vector<sMenuTile> Tiles(const std::vector<sCapturedDraw>& draws)
    {
        std::vector<sMenuTile> tiles;
        for (const sCapturedDraw& d : draws)
            for (size_t i = 0; i + 3 < d.vertices.size(); i += 4) {
                const sCapturedVertex& a = d.vertices[i];
                const sCapturedVertex& e = d.vertices[i + 3];
                tiles.push_back({a.x, a.y, e.x - a.x, e.y - a.y});
            }
        return tiles;
    }

    TempWorkFolder work;
    int windowToken = 0;
    std::unique_ptr<Menu::UICaustic> caustic;
};

TEST_F(MenuCaustic, TheDirectionSetsWhichAxisDriftsAndWhichWay)
{
    const struct {
        const char* dir;
        float x, y; // after a quarter of the 8000 ms period (-1: stands at 0, not running)
    } cases[] = {
        {"0", 0.25f, -1.0f},
        {"1.570796", -1.0f, 0.25f},  // pi / 2: the cosine only nearly 0
        {"3.141593", 0.75f, -1.0f},  // pi: x from 1 to 0, the sine only nearly 0
        {"4.712389", -1.0f, 0.75f},  // 3 pi / 2
    };
    for (const auto& c : cases) {
        Menu::UICaustic* w = Make(std::string("sprite=data/menu/caustic.png\ncausticPeriod=8000\n"
                                              "causticDir=") + c.dir + "\n");
        for (int i = 0; i < 80; ++i)
            w->Update(25);
        if (c.x < 0) {
            EXPECT_EQ(w->driftX.current, 0.0f) << c.dir;
            EXPECT_TRUE(w->driftX.timer.IsStopped()) << c.dir;
        } else {
            EXPECT_NEAR(w->driftX.current, c.x, 1e-4f) << c.dir;
        }
        if (c.y < 0) {
            EXPECT_EQ(w->driftY.current, 0.0f) << c.dir;
            EXPECT_TRUE(w->driftY.timer.IsStopped()) << c.dir;
        } else {
            EXPECT_NEAR(w->driftY.current, c.y, 1e-4f) << c.dir;
        }
    }
    EXPECT_EQ(Make("")->causticPeriod, 10000) << "the default period";
}

TEST_F(MenuCaustic, DriftLengthsBeyondThirtyTwoBitsStandStill)
{
    const struct {
        float share;
        bool runs;
        float from;
        int32_t period;
    } cases[] = {{1.0f, true, 0.0f, 10000},      {-0.5f, true, 1.0f, 20000},
                 {-4.371139e-8f, false, 0, 0},   {3.2679e-7f, false, 0, 0},
                 {0.25f, true, 0.0f, 40000}};
    for (const auto& c : cases) {
        Core::cTimedValue drift;
        Fx::fxSetupDrift(drift, 10000, c.share);
        EXPECT_EQ(!drift.timer.IsStopped(), c.runs) << c.share;
        EXPECT_EQ(drift.current, c.from) << c.share;
        if (c.runs) {
            EXPECT_EQ(drift.timer.period, c.period) << c.share;
        }
    }
    Core::cTimedValue untouched;
    untouched.current = 0.5f;
    Fx::fxSetupDrift(untouched, 10000, 0.0f);
    EXPECT_EQ(untouched.current, 0.5f) << "a share of 0 leaves the drift alone";
}

TEST_F(MenuCaustic, TilesCoverTheRectangleWithBlackCornersAddedAtThePulsedAlpha)
{
    Menu::UICaustic* w = Make("sprite=data/menu/caustic.png\ncausticDir=0\ncausticPeriod=8000\n"
                              "alpha=100\nAlphaAmplitude=50\nAlphaPeriod=1000\n"
                              "left=0\ntop=0\nright=1000\nbottom=768\n");
    for (int i = 0; i < 80; ++i)
        w->Update(25); // x drift 0.25; the alpha phase back at its start
    const std::vector<sCapturedDraw> draws = Draw();
    ASSERT_FALSE(draws.empty());
    // Columns 0 .. 1000 / 64 + 1 + 2 = 18, rows 0 .. 768 / 32 + 2 = 26, from the window's place
    // less a quarter tile: those over the screen.
    const sMenuTileGrid grid{10.0f - kTileW * 0.25f, 20.0f, kTileW, kTileH, 0, 18, 0, 26};
    const int screen[4] = {0, 0, 1024, 768};
    EXPECT_EQ(expectGridSeenThroughClip(Tiles(draws), grid, screen, "the screen"), 17u * 24u);
    const int clip[4] = {300, 200, 500, 300};
    const std::vector<sCapturedDraw> clipped = Draw(clip);
    EXPECT_EQ(expectGridSeenThroughClip(Tiles(clipped), grid, clip, "a smaller clip"), 4u * 4u);
    EXPECT_LE(Quads(clipped), 6u * 6u) << "a unit to spare at most";
    const sCapturedDraw& first = draws[0];
    EXPECT_EQ(first.srcBlend, 5u);
    EXPECT_EQ(first.destBlend, 2u) << "added";
    const sCapturedVertex& a = first.vertices[0];
    const sCapturedVertex& d = first.vertices[3];
    EXPECT_NEAR(a.x, 10.0f - kTileW * 0.25f, 0.5f) << "window x - the drift";
    EXPECT_NEAR(a.y, 20.0f, 0.5f);
    EXPECT_NEAR(d.x - a.x, kTileW, 0.5f) << "the whole sprite at its size";
    EXPECT_NEAR(d.y - a.y, kTileH, 0.5f);
    for (const sCapturedVertex& v : first.vertices)
        EXPECT_EQ(v.diffuse, 100u << 24) << "black at alpha 100 + 50 sin(0)";

    int32_t i0 = 0, i1 = 0;
    const struct {
        int low, high, size, first, end;
    } ranges[] = {{0, 1024, 64, 0, 18}, {0, 1000, 64, 0, 18}, {128, 256, 64, 2, 6}, {0, 0, 64, 0, 2}};
    for (const auto& r : ranges) {
        Menu::uiCausticTileRange(r.low, r.high, r.size, &i0, &i1);
        EXPECT_EQ(i0, r.first) << r.low << ".." << r.high;
        EXPECT_EQ(i1, r.end) << r.low << ".." << r.high;
    }
}

TEST_F(MenuCaustic, WithoutAlphaOnlyThePositiveHalfOfThePulseShows)
{
    Menu::UICaustic* w = Make("sprite=data/menu/caustic.png\nAlphaAmplitude=80\nAlphaPeriod=1000\n"
                              "right=64\nbottom=32\n");
    EXPECT_EQ(w->alpha, 0);
    const struct {
        int ms;
        uint32_t alpha;
    } cases[] = {{250, 80}, {250, 0}, {250, 0}, {250, 0}}; // phases pi / 2, pi, 3 pi / 2, 2 pi
    for (const auto& c : cases) {
        w->Update(c.ms);
        const std::vector<sCapturedDraw> draws = Draw();
        if (c.alpha == 0) {
            EXPECT_TRUE(draws.empty()) << "added at alpha 0 (no pixel): not drawn";
            continue;
        }
        ASSERT_FALSE(draws.empty());
        EXPECT_EQ(draws[0].vertices[0].diffuse >> 24, c.alpha) << "after " << c.ms;
    }
}

// The alphas are held where they are read: alpha in 0..255, the amplitude in -255..255; the
// pulse made of them converts to an integer inside its range.
TEST_F(MenuCaustic, AlphasAreHeldInTheAlphaRange)
{
    const struct {
        const char* value;
        int32_t alpha;
        float amplitude;
    } rows[] = {{"-2147483647", 0, -255.0f}, {"-256", 0, -255.0f}, {"-24", 0, -24.0f},
                {"0", 0, 0.0f},              {"36", 36, 36.0f},    {"255", 255, 255.0f},
                {"256", 255, 255.0f},        {"2147483647", 255, 255.0f}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.value);
        Menu::UICaustic* w = Make(std::string("sprite=data/menu/caustic.png\nAlphaPeriod=1000\n"
                                              "right=64\nbottom=32\nalpha=") +
                                  row.value + "\nAlphaAmplitude=" + row.value + "\n");
        EXPECT_EQ(w->alpha, row.alpha);
        EXPECT_EQ(w->alphaAmplitude, row.amplitude);
    }
}

// The regression inputs of the fuzz target fuzz_ui_game_layout (tests/fuzz/fuzz_ui_game_layout/):
// each caustic section of each, made by the layout loader as the logo screen makes it and drawn
// over a whole pulse, holds its alphas in range.
TEST_F(MenuCaustic, TheLayoutFuzzInputsHoldTheirAlphasInRange)
{
    work.Write("s.png", work.Read("data/menu/caustic.png")); // the sprite the inputs name
    int caustics = 0;
    for (const auto& entry : std::filesystem::directory_iterator(BRASK_UI_GAME_LAYOUT_INPUTS)) {
        SCOPED_TRACE(entry.path().filename().string());
        iniFreeAll();
        work.Write("layout.ini", readFileBytes(entry.path()));
        char sections[4096];
        iniListSections("layout.ini", sections, sizeof sections);
        for (const char* section = sections; *section; section += std::strlen(section) + 1) {
            UIWnd parent;
            auto* made = dynamic_cast<Menu::UICaustic*>(
                uiCreateChildFromIni(&parent, "layout.ini", section, true));
            if (!made)
                continue;
            ++caustics;
            for (int ms = 0; ms < 2000; ms += 25) {
                made->Update(25);
                ASSERT_TRUE(grBeginScene());
                made->Draw();
                grEndScene();
            }
            EXPECT_GE(made->alpha, 0) << section;
            EXPECT_LE(made->alpha, 255) << section;
            EXPECT_LE(std::fabs(made->alphaAmplitude), 255.0f) << section;
        }
    }
    EXPECT_GT(caustics, 0) << "the inputs' caustics are found";
}

TEST_F(MenuCaustic, WithoutASpriteNothingOfItsOwnIsDrawn)
{
    Make("causticDir=0\nalpha=200\nright=1024\nbottom=768\n");
    EXPECT_EQ(caustic->sprite, nullptr);
    EXPECT_TRUE(Draw().empty());
    EXPECT_STREQ(caustic->GetIniName(), "data/menu/menu_water.ini");
}

} // namespace
