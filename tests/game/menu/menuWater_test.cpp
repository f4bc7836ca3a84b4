// The menu water on the capturing recorder device: the three layers' sweeps (directions whose
// cosine or sine is only nearly 0 among them) and alpha swings, their tiles, the water picture
// under them, the additive blending, and a layer left out when its picture is not named.
#include "core/ui/uiGameFactory.h"
#include "core/util/gameScreen.h"
#include "engine/config/iniApi.h"
#include "engine/graphics/grDevice.h"
#include "game/menu/UIWaterMenu.h"
#include "game/menu/menuWidgets.h"
#include "support/pngWriter.h"
#include "support/rdDrawCapture.h"
#include "support/tempWorkFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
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
    // The textured quads of one drawing, in order; the blending of every draw checked.
    std::vector<sWaterQuad> Draw()
    {
        rdCapturedDraws().clear();
        EXPECT_TRUE(grBeginScene());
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

    // On screen: layer 1 a quarter tile lower after 15 s and never sideways; layer 2 drifts
    // left, layer 3 right, both down.
    const auto first = [this](int picture) { return OfSize(Draw(), picture).at(0); };
    const sWaterQuad l1 = first(1), l2 = first(2), l3 = first(3);
    EXPECT_FLOAT_EQ(l1.x, kWaterX);
    EXPECT_FLOAT_EQ(l1.y, kWaterY - kSizes[1][1]);
    Run(15000);
    const sWaterQuad m1 = first(1), m2 = first(2), m3 = first(3);
    EXPECT_FLOAT_EQ(m1.x, kWaterX);
    EXPECT_NEAR(m1.y - l1.y, kSizes[1][1] / 4.0f, 0.1f);
    EXPECT_LT(m2.x, l2.x);
    EXPECT_GT(m2.y, l2.y);
    EXPECT_GT(m3.x, l3.x);
    EXPECT_GT(m3.y, l3.y);
    Run(45000);
    EXPECT_FLOAT_EQ(first(1).y, l1.y) << "a whole tile down after 60 s: back where it started";
    EXPECT_FLOAT_EQ(first(1).x, kWaterX);
    Run(diagonal - 60000);
    EXPECT_NEAR(first(2).x, l2.x, 0.5f) << "layer 2 back after 60000 x sqrt 2 ms";
    EXPECT_NEAR(first(3).y, l3.y, 0.5f);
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
    for (int layer = 1; layer <= 3; ++layer) {
        const int w = kSizes[layer][0], h = kSizes[layer][1];
        const size_t columns = (3000 + w - 1) / w + 2;
        const size_t rows = (768 + h - 1) / h + 2;
        const std::vector<sWaterQuad> tiles = OfSize(quads, layer);
        ASSERT_EQ(tiles.size(), columns * rows) << "layer " << layer;
        // Every (i, j) once, at (x - ox + w i, y - oy + h j).
        std::map<std::pair<long, long>, int> seen;
        for (const sWaterQuad& q : tiles)
            ++seen[{std::lround((q.x - tiles[0].x) / w), std::lround((q.y - tiles[0].y) / h)}];
        EXPECT_EQ(seen.size(), columns * rows) << "layer " << layer;
        EXPECT_EQ(seen.begin()->first, (std::pair<long, long>(0, 0)));
        EXPECT_EQ(seen.rbegin()->first,
                  (std::pair<long, long>(static_cast<long>(columns) - 1, static_cast<long>(rows) - 1)));
    }
    EXPECT_STREQ(water->GetIniName(), "data/menu/menu_water.ini");
}

TEST_F(MenuWater, WithoutCaustic2OnlyLayersOneAndThreeDrawEachItsOwnPicture)
{
    Menu::UIWaterMenu* w = Make(false);
    EXPECT_EQ(w->layers[1].sprite, nullptr);
    EXPECT_NE(w->layers[0].sprite, w->layers[2].sprite);
    const std::vector<sWaterQuad> quads = Draw();
    EXPECT_EQ(OfSize(quads, 2).size(), 0u);
    const size_t l1 = OfSize(quads, 1).size(), l3 = OfSize(quads, 3).size();
    EXPECT_EQ(l1, size_t((3000 + 255) / 256 + 2) * ((768 + 127) / 128 + 2));
    EXPECT_EQ(l3, size_t((3000 + 127) / 128 + 2) * ((768 + 63) / 64 + 2));
    EXPECT_EQ(quads.size(), 1 + l1 + l3);
}

} // namespace
