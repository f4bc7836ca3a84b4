// The built house as drawn on the recorder: the ruin alone, the cross-fade of the build (the ruin
// at alpha, the house at 255 - alpha) and the house with its glow between two levels.
#include "game/map/mapDrawKit.h"

#include "game/objects/creatures/builders/cHouse.h"

#include <utility>
#include <vector>

namespace {

class HouseDraw : public MapDrawTest {
protected:
    void SetUp() override
    {
        MapDrawTest::SetUp();
        // Told apart by their widths.
        for (int slot = 0; slot < 3; ++slot)
            house.anims[slot].sprite =
                SolidSprite("house" + std::to_string(slot) + ".png", 10 + 4 * slot, 10);
        house.x = 300;
        house.y = 400;
    }
    void TearDown() override
    {
        for (int slot = 0; slot < 3; ++slot)
            house.anims[slot].sprite = nullptr;
        MapDrawTest::TearDown();
    }
    // Width and alpha of every textured quad, in drawing order.
    std::vector<std::pair<int, uint32_t>> Drawn()
    {
        const Map::sDrawContext context;
        std::vector<std::pair<int, uint32_t>> out;
        for (const gamefxtest::sDrawnQuad& q : DrawnQuads([&] { house.Draw(&context); }))
            out.push_back({q.width, q.colour >> 24});
        return out;
    }

    Map::cHouse house;
};

TEST_F(HouseDraw, RuinThenCrossFadeThenTheGlowingHouse)
{
    using Quads = std::vector<std::pair<int, uint32_t>>;
    EXPECT_EQ(Drawn(), (Quads{{10, 255}}));

    house.state = Map::HOUSE_BUILDING;
    house.alpha = 200;
    EXPECT_EQ(Drawn(), (Quads{{10, 200}, {14, 55}}));

    house.state = Map::HOUSE_BUILT;
    house.alpha = 100;
    house.alphaStep = 50;
    house.stepTimer.SetPeriod(1000);
    house.stepTimer.Start(500);
    EXPECT_EQ(Drawn(), (Quads{{14, 255}, {18, 125}})) << "half-way to the next level";
}

} // namespace
