// What a broken path patch draws, captured on the recorder device: the broken look, the whole
// look under the fading broken one, the whole look after the repair, turned or flat.
#include "game/objects/economyTestKit.h"
#include "game/map/mapDrawKit.h"

#include "game/objects/obstacles/cBrokenPathPatch.h"

namespace {

class PatchDraw : public MapDrawTest {
protected:
    void SetUp() override
    {
        MapDrawTest::SetUp();
        wholeSprite = SolidSprite("whole.png", 20, 10);
        brokenSprite = SolidSprite("broken.png", 30, 10);
        ASSERT_NE(wholeSprite, nullptr);
        ASSERT_NE(brokenSprite, nullptr);
    }
    // The widths (20 whole, 30 broken) and alphas of the textured quads one draw makes.
    std::vector<std::pair<int, int>> Drawn(Map::cBrokenPathPatch& patch)
    {
        const Map::sDrawContext context;
        std::vector<std::pair<int, int>> out;
        for (const sCapturedDraw& d : CaptureDraws([&] { patch.Draw(&context); })) {
            if (!d.textured)
                continue;
            for (size_t i = 0; i + 3 < d.vertices.size(); i += 4) {
                const float dx = d.vertices[i + 1].x - d.vertices[i].x;
                const float dy = d.vertices[i + 1].y - d.vertices[i].y;
                out.push_back({static_cast<int>(std::lround(std::sqrt(dx * dx + dy * dy))),
                               static_cast<int>(d.vertices[i].diffuse >> 24)});
            }
        }
        return out;
    }

    CBaseSprite* wholeSprite = nullptr;
    CBaseSprite* brokenSprite = nullptr;
};

TEST_F(PatchDraw, TheLooksByStateAlphaAndAngle)
{
    using Quads = std::vector<std::pair<int, int>>;
    struct Case {
        const char* name;
        bool broken, drawnAfter;
        int alpha;
        float angle;
        Quads quads; // width, alpha
    };
    const Case cases[] = {
        {"broken", true, false, 255, 0.0f, {{30, 255}}},
        {"broken, fading, removed after", true, false, 147, 0.0f, {{30, 147}}},
        {"broken, fading over the whole look", true, true, 147, 0.0f, {{20, 108}, {30, 147}}},
        {"whole, drawn after", false, true, 255, 0.0f, {{20, 255}}},
        {"whole, removed after", false, false, 255, 0.0f, {}},
        {"turned, broken", true, false, 255, 0.3f, {{30, 255}}},
        {"turned, fading over the whole look", true, true, 147, 0.3f, {{20, 108}, {30, 147}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Map::cBrokenPathPatch patch;
        patch.x = 300;
        patch.y = 200;
        patch.anims[0].sprite = wholeSprite;
        patch.anims[1].sprite = brokenSprite;
        patch.isBroken = c.broken;
        patch.isDrawAfterRepair = c.drawnAfter;
        patch.currentAnim = c.broken ? 1 : 0;
        patch.alpha = c.alpha;
        patch.angle = c.angle;
        EXPECT_EQ(Drawn(patch), c.quads);
        EXPECT_EQ(patch.currentAnim, c.broken ? 1 : 0);
        patch.anims[0].sprite = nullptr; // the test's sprites are not the players' to release
        patch.anims[1].sprite = nullptr;
    }
}

} // namespace
