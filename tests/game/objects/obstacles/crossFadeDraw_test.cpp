// What the fountain, the ice house and the multi-step object draw, captured on the recorder
// device: one look at a time, or while they are worked on the current look at alpha over the
// next at 255 - alpha, mirrored with the object; the finished multi-step look under its glow.
#include "game/map/mapDrawKit.h"

#include "game/objects/buildings/cFountain.h"
#include "game/objects/buildings/cIceHouse.h"
#include "game/objects/obstacles/cMultiStep.h"

#include <cmath>

namespace {

// One drawn quad reduced to what the tests compare. The width tells which look it is, since the
// test's sprites differ in width. The defaulted comparison lets whole lists be compared in drawing
// order.
struct sQuad {
    int width;
    int alpha;
    bool mirrored;
    bool operator==(const sQuad&) const = default;
};

// Lets a failed comparison print the quads as readable values instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const sQuad& q)
{
    return out << "{" << q.width << ", " << q.alpha << (q.mirrored ? ", mirrored}" : "}");
}

// Shared set-up for the three objects: sprites are lent to an object's animation slots, one Draw
// is captured, and the sprites are taken back before the object is destroyed.
class CrossFadeDraw : public MapDrawTest {
protected:
    void SetUp() override
    {
        MapDrawTest::SetUp();
        for (int i = 0; i < 3; ++i) {
            // Widths 20, 30 and 40 identify slots 0, 1 and 2 in the captured output, so they must
            // stay different from one another.
            sprites[i] = SolidSprite("look" + std::to_string(i) + ".png", 20 + 10 * i, 10);
            ASSERT_NE(sprites[i], nullptr);
        }
    }
    // Slot i draws a look 20 + 10 i wide.
    void GiveLooks(Map::cObject& object)
    {
        object.x = 300;
        object.y = 200;
        for (int i = 0; i < 3; ++i)
            object.anims[i].sprite = sprites[i];
    }
    // The test's sprites are not the players' to release.
    void TakeLooks(Map::cObject& object)
    {
        // This has to run before the object goes out of scope, so it closes each pass of the case
        // loops.
        for (int i = 0; i < 3; ++i)
            object.anims[i].sprite = nullptr;
    }
    // Draws the object once on the recorder and turns each textured quad into an sQuad, in the
    // order drawn. The order counts: in a cross-fade the current look comes first and the next one
    // second.
    std::vector<sQuad> Drawn(Map::cObject& object)
    {
        const Map::sDrawContext context;
        std::vector<sQuad> out;
        for (const sCapturedDraw& d : CaptureDraws([&] { object.Draw(&context); })) {
            if (!d.textured)
                continue;
            // Four vertices make a quad. Comparing i + 3 with the size skips an incomplete group
            // at the end and copes with an empty list, where size - 3 would wrap around as an
            // unsigned number.
            for (size_t i = 0; i + 3 < d.vertices.size(); i += 4) {
                // The width is the length of the edge from the first to the second vertex, so it
                // would also hold for a turned quad.
                const float dx = d.vertices[i + 1].x - d.vertices[i].x;
                const float dy = d.vertices[i + 1].y - d.vertices[i].y;
                // Alpha is the top byte of the diffuse colour. A quad is mirrored when its texture
                // coordinate u falls from the first vertex to the second instead of rising.
                out.push_back({static_cast<int>(std::lround(std::sqrt(dx * dx + dy * dy))),
                               static_cast<int>(d.vertices[i].diffuse >> 24),
                               d.vertices[i].u > d.vertices[i + 1].u});
            }
        }
        return out;
    }

    CBaseSprite* sprites[3] = {};
};

TEST_F(CrossFadeDraw, TheFountainsLooksByStage)
{
    struct Case {
        const char* name;
        int stage;
        int alpha;
        std::vector<sQuad> quads;
    };
    // In stage 1 the two alphas add up to 255: 147 for the old look leaves 108 for the new. Even
    // at alpha 0 both quads are drawn. In stage 2 the alpha of 3 is ignored and the look is
    // opaque.
    const std::vector<Case> cases = {
        {"broken", 0, 255, {{20, 255, false}}},
        {"repairing", 1, 147, {{20, 147, false}, {30, 108, false}}},
        {"repairing, faded out", 1, 0, {{20, 0, false}, {30, 255, false}}},
        {"repaired", 2, 3, {{30, 255, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Map::cFountain fountain;
        GiveLooks(fountain);
        fountain.stage = c.stage;
        fountain.alpha = c.alpha;
        EXPECT_EQ(Drawn(fountain), c.quads);
        TakeLooks(fountain);
    }
}

TEST_F(CrossFadeDraw, TheIceHousesLooksByStageMirroredWhenFlipped)
{
    struct Case {
        const char* name;
        int stage;
        int slot;
        bool flipped;
        std::vector<sQuad> quads;
    };
    // Odd stages blend the current slot with the one after it, so slot 1 in stage 3 gives widths
    // 30 and 40. Even stages draw the current slot alone.
    const std::vector<Case> cases = {
        {"frozen", 0, 0, false, {{20, 255, false}}},
        {"thawing", 1, 0, false, {{20, 147, false}, {30, 108, false}}},
        {"thawing, flipped", 1, 0, true, {{20, 147, true}, {30, 108, true}}},
        {"thawed", 2, 1, false, {{30, 255, false}}},
        {"repairing", 3, 1, false, {{30, 147, false}, {40, 108, false}}},
        {"repairing, flipped", 3, 1, true, {{30, 147, true}, {40, 108, true}}},
        {"done", 4, 2, true, {{40, 255, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Map::cIceHouse house;
        GiveLooks(house);
        house.stage = c.stage;
        house.currentAnim = c.slot;
        house.isFlipX = c.flipped;
        // The same alpha is set in every case, which shows that the still stages draw at 255
        // whatever it says. Flipping has to mirror both quads of a blend, or the looks would not
        // cover each other.
        house.alpha = 147;
        EXPECT_EQ(Drawn(house), c.quads);
        TakeLooks(house);
    }
}

TEST_F(CrossFadeDraw, TheMultiStepLooksByStepAndTheFinishedGlow)
{
    struct Case {
        const char* name;
        int step;
        int alpha;
        std::vector<sQuad> quads;
    };
    // Slots 0..2 draw 20, 30 and 40 wide; the finished look (3) 40, the glow (4) 20.
    const std::vector<Case> cases = {
        {"waiting for the first order", 0, 255, {{20, 255, false}}},
        {"first order worked on", 1, 147, {{20, 147, false}, {30, 108, false}}},
        {"waiting for the second order", 2, 10, {{30, 255, false}}},
        {"second order worked on", 3, 147, {{30, 147, false}, {40, 108, false}}},
        {"finished: the glow half-way from 100 to 150", 4, 100, {{40, 255, false}, {20, 125, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Map::cMultiStep multi;
        GiveLooks(multi);
        // The finished look and its glow sit in slots 3 and 4, beyond the three that GiveLooks
        // fills, so they are set here and cleared again by hand below.
        multi.anims[3].sprite = sprites[2];
        multi.anims[4].sprite = sprites[0];
        // SetStep is given the even, waiting step: 3 - 3 % 2 = 2. The odd step is then written
        // straight into the field, which gives the look of an order being worked on without
        // starting one.
        multi.SetStep(c.step - c.step % 2);
        multi.step = c.step;
        multi.alpha = c.alpha;
        // These values matter for the glow only. The timer stands at 200 of 400, so the glow's
        // alpha is 100 + 50 * 200 / 400 = 125.
        multi.alphaStep = 50;
        multi.stepTimer.SetPeriod(400);
        multi.stepTimer.Start(200);
        EXPECT_EQ(Drawn(multi), c.quads);
        TakeLooks(multi);
        multi.anims[3].sprite = nullptr;
        multi.anims[4].sprite = nullptr;
    }
}

} // namespace
