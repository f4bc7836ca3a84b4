// The super bonus's stage fade as drawn on the recorder: the next stage opaque underneath, the
// fading stage over it; fewer than two stages draw as the bonus.
#include "game/map/mapDrawKit.h"

#include "game/objects/creatures/sea/cSuperBonus.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

class SuperBonusDraw : public MapDrawTest {
protected:
    void SetUp() override
    {
        MapDrawTest::SetUp();
        // Told apart by their widths.
        for (int slot = 0; slot < 3; ++slot)
            beast.anims[slot].sprite =
                SolidSprite("stage" + std::to_string(slot) + ".png", 10 + 4 * slot, 10);
        beast.x = 300;
        beast.y = 400;
    }
    void TearDown() override
    {
        for (int slot = 0; slot < 3; ++slot)
            beast.anims[slot].sprite = nullptr;
        MapDrawTest::TearDown();
    }
    // Width and alpha of every textured quad, in drawing order.
    std::vector<std::pair<int, uint32_t>> Drawn()
    {
        const Map::sDrawContext context;
        std::vector<std::pair<int, uint32_t>> out;
        for (const sCapturedDraw& d : CaptureDraws([&] { beast.Draw(&context); })) {
            if (!d.textured)
                continue;
            for (size_t i = 0; i + 3 < d.vertices.size(); i += 4) {
                const float width = std::fabs(d.vertices[i + 1].x - d.vertices[i].x);
                out.push_back({static_cast<int>(std::lround(width)), d.vertices[i].diffuse >> 24});
            }
        }
        return out;
    }

    Map::cSuperBonus beast;
};

TEST_F(SuperBonusDraw, TheNextStageShowsThroughTheFadingOne)
{
    beast.stageFade = true;
    beast.stageCount = 3;
    beast.stageFadeTimer.SetPeriod(1000);
    beast.stageFadeTimer.Start(500); // 1.5 stages: stage 1 half faded over stage 2
    EXPECT_EQ(Drawn(), (std::vector<std::pair<int, uint32_t>>{{18, 255}, {14, 127}}));

    beast.stageCount = 1;
    beast.currentAnim = 0;
    EXPECT_EQ(Drawn(), (std::vector<std::pair<int, uint32_t>>{{10, 255}})) << "as the bonus";
}

} // namespace
