// The snowball's trail as drawn on the recorder: the part of the trail picture between the ball
// and the underlay point, whichever side it lies, held within the picture when the ball is far.
#include "game/map/mapDrawKit.h"

#include "game/objects/obstacles/cSnowball.h"

#include <cmath>

namespace {

constexpr int kTrailSlot = 10;

class SnowballDraw : public MapDrawTest {
protected:
    // The left edge and width of each textured quad one draw of the ball makes.
    std::vector<std::pair<int, int>> Drawn(Map::cSnowball& ball)
    {
        const Map::sDrawContext context;
        std::vector<std::pair<int, int>> out;
        for (const sCapturedDraw& d : CaptureDraws([&] { ball.Draw(&context); })) {
            if (!d.textured)
                continue;
            for (size_t i = 0; i + 3 < d.vertices.size(); i += 4) {
                const float left = std::min(d.vertices[i].x, d.vertices[i + 1].x);
                const float right = std::max(d.vertices[i].x, d.vertices[i + 1].x);
                out.push_back({static_cast<int>(std::lround(left)),
                               static_cast<int>(std::lround(right - left))});
            }
        }
        return out;
    }
};

TEST_F(SnowballDraw, TheTrailIsThePartOfThePictureBetweenTheBallAndTheUnderlay)
{
    CBaseSprite* trail = SolidSprite("trail.png", 240, 40);
    ASSERT_NE(trail, nullptr);
    // The ball's screen x is the side offset (171) + x; the underlay point lies at 400.
    struct Case {
        const char* what;
        float x;
        bool flipped;
        std::pair<int, int> quad; // left, width
    } cases[] = {
        {"40 to the right, not flipped: from the ball on", 269, false, {440, 200}},
        {"40 to the right, flipped: from the underlay on", 269, true, {400, 40}},
        {"40 to the left, not flipped", 189, false, {360, 200}},
        {"farther than the picture, flipped: all of it", 729, true, {400, 240}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Map::cSnowball ball;
        ball.anims[kTrailSlot].sprite = trail;
        ball.underlay = gPoint{400, 300};
        ball.x = c.x;
        ball.y = 300;
        ball.isFlipX = c.flipped;
        const std::vector<std::pair<int, int>> quads = Drawn(ball);
        ASSERT_EQ(quads.size(), 1u);
        EXPECT_EQ(quads[0], c.quad);
        ball.anims[kTrailSlot].sprite = nullptr;
    }
}

} // namespace
