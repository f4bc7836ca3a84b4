// What a broken path patch draws, captured on the recorder device: the broken look, the whole
// look under the fading broken one, the whole look after the repair, turned or flat.
#include "economyTestKit.h"

#include "engine/graphics/grDevice.h"
#include "engine/graphics/grSprite.h"
#include "game/objects/economy/cBrokenPathPatch.h"
#include "support/pngWriter.h"
#include "support/rdDrawCapture.h"

namespace {

// Draws a broken path patch on a recording device and compares the quads it sent with the expected
// looks. SetUp installs the recorder before the graphics start and loads two solid sprites of
// different widths, so a quad's width alone tells which look it came from. Drawn plays one scene
// and reduces it to width and alpha pairs in drawing order. The test sets a patch's state by hand
// for each case, without a map or an ini section.
class PatchDraw : public MapTest {
protected:
    void SetUp() override
    {
        MapTest::SetUp();
        gameSetScreenValues(1366, 768, 171);
        // Has to come before grInit, so that the device it opens is the recorder.
        rdUseDrawCapture();
        ASSERT_EQ(grInit(1366, 768, 32, 0, 0, &windowToken), GR_INIT_OK);
        const imgtest::Bytes whole = imgtest::writePng(imgtest::solidRgba(20, 10, 255));
        work.Write("whole.png", std::string(whole.begin(), whole.end()));
        const imgtest::Bytes broken = imgtest::writePng(imgtest::solidRgba(30, 10, 255));
        work.Write("broken.png", std::string(broken.begin(), broken.end()));
        wholeSprite = grLoadSprite("whole.png");
        brokenSprite = grLoadSprite("broken.png");
        ASSERT_NE(wholeSprite, nullptr);
        ASSERT_NE(brokenSprite, nullptr);
    }
    void TearDown() override
    {
        cMap::Destroy();
        grDone(false);
        rdSetSystemFactory(nullptr);
        MapTest::TearDown();
    }
    // The widths (20 whole, 30 broken) and alphas of the textured quads one draw makes.
    std::vector<std::pair<int, int>> Drawn(Map::cBrokenPathPatch& patch)
    {
        // Captures pile up across scenes; without this a case would also see the quads of the one
        // before.
        rdCapturedDraws().clear();
        EXPECT_TRUE(grBeginScene());
        const Map::sDrawContext context;
        patch.Draw(&context);
        grEndScene();
        std::vector<std::pair<int, int>> out;
        for (const sCapturedDraw& d : rdCapturedDraws()) {
            if (!d.textured)
                continue;
            // Four vertices make a quad, and the bound leaves out an incomplete last group.
            for (size_t i = 0; i + 3 < d.vertices.size(); i += 4) {
                const float dx = d.vertices[i + 1].x - d.vertices[i].x;
                const float dy = d.vertices[i + 1].y - d.vertices[i].y;
                // The length of the first edge does not depend on the angle: dx 24 and dy 18 still
                // give 30. The alpha is the top byte of the colour, so 0x93FFFFFF gives 147.
                out.push_back({static_cast<int>(std::lround(std::sqrt(dx * dx + dy * dy))),
                               static_cast<int>(d.vertices[i].diffuse >> 24)});
            }
        }
        return out;
    }

    int windowToken = 0;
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
    // While the broken look fades over a whole one, the two alphas add up to 255: 255 - 147 = 108.
    // The whole quad is listed first because it must be drawn first, to lie underneath. A patch
    // that is not drawn after its repair shows nothing once whole.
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
        // A new patch for each case, so no state carries over; only the two sprites are shared.
        Map::cBrokenPathPatch patch;
        patch.x = 300;
        patch.y = 200;
        patch.anims[0].sprite = wholeSprite;
        patch.anims[1].sprite = brokenSprite;
        patch.isBroken = c.broken;
        patch.isDrawAfterRepair = c.drawnAfter;
        // Animation 0 is the whole look and 1 the broken one, matching the sprites set above.
        patch.currentAnim = c.broken ? 1 : 0;
        patch.alpha = c.alpha;
        patch.angle = c.angle;
        EXPECT_EQ(Drawn(patch), c.quads);
        // A fading patch draws both looks, yet drawing must leave the current animation as it
        // found it.
        EXPECT_EQ(patch.currentAnim, c.broken ? 1 : 0);
        patch.anims[0].sprite = nullptr; // the test's sprites are not the players' to release
        patch.anims[1].sprite = nullptr;
    }
}

} // namespace
