// The dome as drawn on the recorder: half transparent while it glows, fading out over 2000 ms.
#include "game/map/mapDrawKit.h"
#include "game/objects/creatures/dragons/cDome.h"

namespace {

// Draws a dome on the recorder and compares the alpha of its textured quads with the expected
// fade. SetUp gives the dome one sprite in slot 0, and DrawnAlphas reads the alpha back from the
// captured vertices. TearDown takes the sprite away before the base cleans up, because the dome
// itself lives until the fixture is destroyed.
class DomeDraw : public MapDrawTest {
protected:
    void SetUp() override
    {
        MapDrawTest::SetUp();
        dome.anims[0].sprite = SolidSprite("dome.png", 40, 30);
        dome.currentAnim = 0;
        dome.x = 300;
        dome.y = 400;
    }
    void TearDown() override
    {
        dome.anims[0].sprite = nullptr;
        MapDrawTest::TearDown();
    }
    // The alpha of every textured quad one draw makes.
    std::vector<uint32_t> DrawnAlphas()
    {
        const Map::sDrawContext context;
        std::vector<uint32_t> out;
        // Four vertices make a quad; its alpha is the top byte of the first one's colour.
        for (const sCapturedDraw& d : CaptureDraws([&] { dome.Draw(&context); }))
            if (d.textured)
                for (size_t i = 0; i + 3 < d.vertices.size(); i += 4)
                    out.push_back(d.vertices[i].diffuse >> 24);
        return out;
    }

    Map::cDome dome;
};

TEST_F(DomeDraw, HalfTransparentThenFadingByTheElapsedTime)
{
    EXPECT_EQ(DrawnAlphas(), (std::vector<uint32_t>{128}));
    const struct {
        int elapsed;
        // The values fit 128 less the truncated part elapsed * 128 / 2000: at 500 that is 128 - 32
        // = 96, at 1999 it is 128 - 127 = 1.
        uint32_t alpha;
    } cases[] = {{0, 128}, {500, 96}, {1000, 64}, {1500, 32}, {1999, 1}};
    dome.fading = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.elapsed);
        dome.fadeTimer.SetPeriod(2000);
        dome.fadeTimer.Start(c.elapsed);
        EXPECT_EQ(dome.DrawAlpha(), static_cast<int32_t>(c.alpha));
        EXPECT_EQ(DrawnAlphas(), (std::vector<uint32_t>{c.alpha}));
    }
}

} // namespace
