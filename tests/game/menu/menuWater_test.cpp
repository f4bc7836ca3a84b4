// The menu water on the capturing recorder device: the three layers' sweeps (directions whose
// cosine or sine is only nearly 0 among them) and alpha swings, their tiles (those over the clip,
// as the player sees them), the water picture under them, the additive blending, and a layer left
// out when its picture is not named.
#include "core/ui/uiGameFactory.h"
#include "core/util/gameScreen.h"
#include "engine/config/iniApi.h"
#include "engine/graphics/grDevice.h"
#include "engine/graphics/grDraw.h"
#include "game/menu/UIWaterMenu.h"
#include "game/menu/menuWidgets.h"
#include "support/pngWriter.h"
#include "support/rdDrawCapture.h"
#include "support/tempWorkFolder.h"
#include "menuTileGrid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kWaterX = -171;
constexpr int kWaterY = 0;
// The pictures' sizes tell the layers apart: water, layers 1, 2 and 3.
constexpr int kSizes[4][2] = {{512, 256}, {256, 128}, {200, 100}, {128, 64}};

struct sWaterQuad {
    float x, y, w, h;
    uint32_t diffuse;
};

class MenuWater : public ::testing::Test {
protected:
    void SetUp() override
    {
        gameSetScreenValues(1024, 768, 0);
        rdUseDrawCapture();
        ASSERT_EQ(grInit(1024, 768, 32, 0, 0, &windowToken), GR_INIT_OK);
        const char* names[4] = {"water.png", "c1.png", "c2.png", "c3.png"};
        for (int i = 0; i < 4; ++i) {
            const imgtest::Bytes png =
                imgtest::writePng(imgtest::solidRgba(kSizes[i][0], kSizes[i][1], 255));
            work.Write(std::string("data/menu/") + names[i], std::string(png.begin(), png.end()));
        }
        Menu::RegisterWidgets();
    }
    void TearDown() override
    {
        water.reset();
        grDone(false);
        rdSetSystemFactory(nullptr);
        iniFreeAll();
    }
    Menu::UIWaterMenu* Make(bool withLayer2 = true)
    {
        iniFreeAll();
        std::string keys = "[Back]\ntype=caustic\nx=" + std::to_string(kWaterX) + "\ny=" +
                           std::to_string(kWaterY) + "\nxs=1366\nys=768\n" +
                           "Water=data/menu/water.png\nCaustic1=data/menu/c1.png\n" +
                           (withLayer2 ? "Caustic2=data/menu/c2.png\n" : "") +
                           "Caustic3=data/menu/c3.png\n";
        work.Write("menu.ini", keys);
        water.reset(dynamic_cast<Menu::UIWaterMenu*>(Core::CreateWidgetByType("caustic")));
        EXPECT_NE(water, nullptr);
        water->Load("menu.ini", "Back");
        return water.get();
    }
    void Run(int ms)
    {
        for (int t = 0; t < ms; t += 25)
            water->Update(25);
    }
    // The textured quads of one drawing, in order, through the clip (left, top, right, bottom;
    // none: the whole screen); the blending of every draw checked.
    std::vector<sWaterQuad> Draw(const int* clip = nullptr)
    {
        rdCapturedDraws().clear();
        EXPECT_TRUE(grBeginScene());
        if (clip) {
            EXPECT_EQ(grSetClipRect(clip[0], clip[1], clip[2], clip[3]), 0);
        }
        water->Draw();
        grEndScene();
        std::vector<sWaterQuad> quads;
        for (const sCapturedDraw& d : rdCapturedDraws()) {
            if (!d.textured)
                continue;
            EXPECT_EQ(d.srcBlend, 5u) << "source alpha";
            EXPECT_EQ(d.destBlend, 2u) << "one: added";
            for (size_t i = 0; i + 3 < d.vertices.size(); i += 4) {
                const sCapturedVertex& a = d.vertices[i];
                const sCapturedVertex& e = d.vertices[i + 3];
                quads.push_back({a.x, a.y, e.x - a.x, e.y - a.y, a.diffuse});
            }
        }
        return quads;
    }
    // The quads of the picture of that size.
    static std::vector<sWaterQuad> OfSize(const std::vector<sWaterQuad>& quads, int picture)
    {
        std::vector<sWaterQuad> out;
        for (const sWaterQuad& q : quads)
            if (std::lround(q.w) == kSizes[picture][0] && std::lround(q.h) == kSizes[picture][1])
                out.push_back(q);
        return out;
    }

    // Where a layer's tiles lie on the screen, modulo one tile: 0 <= x < w, 0 <= y < h.
    static std::pair<float, float> Phase(const std::vector<sWaterQuad>& quads, int picture)
    {
        const std::vector<sWaterQuad> tiles = OfSize(quads, picture);
        EXPECT_FALSE(tiles.empty()) << "picture " << picture;
        if (tiles.empty())
            return {0.0f, 0.0f};
        const auto wrap = [](float v, int size) {
            const float m = std::fmod(v, static_cast<float>(size));
            return m < 0.0f ? m + static_cast<float>(size) : m;
        };
        return {wrap(tiles[0].x, kSizes[picture][0]), wrap(tiles[0].y, kSizes[picture][1])};
    }
    // From phase a to phase b the shorter way round a tile of that size (-size / 2 .. size / 2).
    static float Moved(float a, float b, int size)
    {
        float d = std::fmod(b - a, static_cast<float>(size));
        if (d > size / 2.0f)
            d -= static_cast<float>(size);
        if (d <= -size / 2.0f)
            d += static_cast<float>(size);
        return d;
    }
    // The tiles of layer k (1..3) drawn against the layer's grid as the rule lays it out: columns
    // while i < ceil(3000 / w) + 2, rows while j < ceil(768 / h) + 2, from the window's place less
    // the sweep.
    size_t ExpectLayerSeen(const std::vector<sWaterQuad>& quads, int layer, const int clip[4],
                           const std::string& what)
    {
        const int w = kSizes[layer][0], h = kSizes[layer][1];
        const Menu::UIWaterMenu::sLayer& l = water->layers[layer - 1];
        const sMenuTileGrid grid{kWaterX - w * l.sweepX.current, kWaterY - h * l.sweepY.current,
                                 w, h, 0, (3000 + w - 1) / w + 2, 0, (768 + h - 1) / h + 2};
        std::vector<sMenuTile> tiles;
        for (const sWaterQuad& q : OfSize(quads, layer))
            tiles.push_back({q.x, q.y, q.w, q.h});
        return expectGridSeenThroughClip(tiles, grid, clip,
                                         what + ", layer " + std::to_string(layer));
    }

    static constexpr int kScreen[4] = {0, 0, 1024, 768};
    TempWorkFolder work;
    int windowToken = 0;
    std::unique_ptr<Menu::UIWaterMenu> water;
};

TEST_F(MenuWater, EachLayerSweepsOneTileAlongItsDirection)
{
    Menu::UIWaterMenu* w = Make();
    const int32_t diagonal = static_cast<int32_t>(std::lround(60000.0 * std::sqrt(2.0)));
    const struct {
        int layer;
        bool xRuns;
        float xFrom;
        int32_t xPeriod;
        float yFrom;
        int32_t yPeriod;
    } cases[] = {{0, false, 0.0f, 0, 1.0f, 60000},
                 {1, true, 0.0f, diagonal, 1.0f, diagonal},
                 {2, true, 1.0f, diagonal, 1.0f, diagonal}};
    for (const auto& c : cases) {
        const Menu::UIWaterMenu::sLayer& layer = w->layers[c.layer];
        EXPECT_EQ(!layer.sweepX.timer.IsStopped(), c.xRuns) << c.layer;
        EXPECT_EQ(layer.sweepX.current, c.xFrom) << c.layer;
        if (c.xRuns) {
            EXPECT_EQ(layer.sweepX.timer.period, c.xPeriod) << c.layer;
        }
        EXPECT_FALSE(layer.sweepY.timer.IsStopped()) << c.layer;
        EXPECT_EQ(layer.sweepY.current, c.yFrom) << c.layer;
        EXPECT_EQ(layer.sweepY.timer.period, c.yPeriod) << c.layer;
    }

    // On screen (where the tiles lie, modulo a tile): layer 1 on the window's column and row
    // lines, a quarter tile lower after 15 s and never sideways; layer 2 drifts left, layer 3
    // right, both down.
    const int w1 = kSizes[1][0], h1 = kSizes[1][1];
    const auto phase = [this](int picture) { return Phase(Draw(), picture); };
    const std::pair<float, float> l1 = phase(1), l2 = phase(2), l3 = phase(3);
    EXPECT_NEAR(Moved(kWaterX, l1.first, w1), 0.0f, 1e-3f);
    EXPECT_NEAR(Moved(kWaterY, l1.second, h1), 0.0f, 1e-3f);
    Run(15000);
    const std::pair<float, float> m1 = phase(1), m2 = phase(2), m3 = phase(3);
    EXPECT_NEAR(Moved(l1.first, m1.first, w1), 0.0f, 1e-3f);
    EXPECT_NEAR(Moved(l1.second, m1.second, h1), h1 / 4.0f, 0.1f);
    EXPECT_LT(Moved(l2.first, m2.first, kSizes[2][0]), -1.0f);
    EXPECT_GT(Moved(l2.second, m2.second, kSizes[2][1]), 1.0f);
    EXPECT_GT(Moved(l3.first, m3.first, kSizes[3][0]), 1.0f);
    EXPECT_GT(Moved(l3.second, m3.second, kSizes[3][1]), 1.0f);
    Run(45000);
    EXPECT_NEAR(Moved(l1.second, phase(1).second, h1), 0.0f, 1e-3f)
        << "a whole tile down after 60 s: back where it started";
    EXPECT_NEAR(Moved(l1.first, phase(1).first, w1), 0.0f, 1e-3f);
    Run(diagonal - 60000);
    EXPECT_NEAR(Moved(l2.first, phase(2).first, kSizes[2][0]), 0.0f, 0.5f)
        << "layer 2 back after 60000 x sqrt 2 ms";
    EXPECT_NEAR(Moved(l3.second, phase(3).second, kSizes[3][1]), 0.0f, 0.5f);
}

TEST_F(MenuWater, AlphasSwingAroundTheirBaseInThreeSecondRuns)
{
    Menu::UIWaterMenu* w = Make();
    EXPECT_TRUE(w->layers[0].phase.timer.IsStopped()) << "layer 1 steady";
    const struct {
        int ms;     // run before the drawing
        int a1, a2, a3;
    } cases[] = {{0, 70, 50, 20}, {1500, 70, 20, 50}, {1500, 70, 50, 20}, {750, 70, 35, 35}};
    for (const auto& c : cases) {
        Run(c.ms);
        const std::vector<sWaterQuad> quads = Draw();
        const int expected[3] = {c.a1, c.a2, c.a3};
        for (int layer = 0; layer < 3; ++layer) {
            const std::vector<sWaterQuad> tiles = OfSize(quads, layer + 1);
            ASSERT_FALSE(tiles.empty()) << layer;
            EXPECT_EQ(tiles[0].diffuse & 0x00FFFFFFu, 0u) << "black";
            EXPECT_NEAR(static_cast<int>(tiles[0].diffuse >> 24), expected[layer], 1)
                << "layer " << layer + 1 << " after " << c.ms;
        }
    }
    EXPECT_EQ(Menu::uiWaterLayerAlpha(1.5708f, 300.0f, 35), 255) << "clamped";
    EXPECT_EQ(Menu::uiWaterLayerAlpha(-1.5708f, 300.0f, 35), 0);
}

TEST_F(MenuWater, TheWaterFirstThenEachLayersTiles)
{
    Make();
    const std::vector<sWaterQuad> quads = Draw();
    ASSERT_FALSE(quads.empty());
    EXPECT_FLOAT_EQ(quads[0].x, kWaterX) << "the water first, at the window";
    EXPECT_FLOAT_EQ(quads[0].y, kWaterY);
    EXPECT_FLOAT_EQ(quads[0].w, kSizes[0][0]);
    EXPECT_FLOAT_EQ(quads[0].h, kSizes[0][1]);
    EXPECT_EQ(quads[0].diffuse, 0xFF000000u) << "black at 255";
    EXPECT_EQ(OfSize(quads, 0).size(), 1u);
    for (int layer = 1; layer <= 3; ++layer)
        EXPECT_GT(ExpectLayerSeen(quads, layer, kScreen, "at the start"), 0u);
    EXPECT_STREQ(water->GetIniName(), "data/menu/menu_water.ini");

    // Swept by parts of a tile, and through a smaller clip: the tiles over it, no more.
    Run(20000);
    const int clip[4] = {200, 100, 700, 500};
    const std::vector<sWaterQuad> swept = Draw(), clipped = Draw(clip);
    for (int layer = 1; layer <= 3; ++layer) {
        EXPECT_GT(ExpectLayerSeen(swept, layer, kScreen, "swept"), 0u);
        EXPECT_GT(ExpectLayerSeen(clipped, layer, clip, "clipped"), 0u);
        EXPECT_LT(OfSize(clipped, layer).size(), OfSize(swept, layer).size()) << layer;
    }
}

TEST_F(MenuWater, WithoutCaustic2OnlyLayersOneAndThreeDrawEachItsOwnPicture)
{
    Menu::UIWaterMenu* w = Make(false);
    EXPECT_EQ(w->layers[1].sprite, nullptr);
    EXPECT_NE(w->layers[0].sprite, w->layers[2].sprite);
    const std::vector<sWaterQuad> quads = Draw();
    EXPECT_EQ(OfSize(quads, 2).size(), 0u);
    const size_t l1 = OfSize(quads, 1).size(), l3 = OfSize(quads, 3).size();
    ExpectLayerSeen(quads, 1, kScreen, "without layer 2");
    ExpectLayerSeen(quads, 3, kScreen, "without layer 2");
    EXPECT_EQ(quads.size(), 1 + l1 + l3);
}

} // namespace
