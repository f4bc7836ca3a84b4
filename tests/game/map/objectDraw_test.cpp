// What a map object draws, captured on the recorder device: its frame (place, size, alpha,
// mirroring), the overlay pass while hovered, and its debug marks.
#include "mapDrawKit.h"

#include "game/map/cIndirectSubjectObject.h"


#include <algorithm>
#include <cmath>

namespace {

using Map::cObject;

// A textured quad as drawn: left, top, width, height, whether mirrored, and its first colour.
struct DrawnQuad {
    int left, top, width, height;
    bool mirrored;
    uint32_t colour;
};

// Turns what one object draws into lists of quads and fills that the tests compare pixel by pixel.
// A test sets its object up, mostly with Place, and hands the draw call to Frame, which replaces
// both lists each time.
class ObjectDraw : public MapDrawTest {
protected:
    void SetUp() override
    {
        MapDrawTest::SetUp();
        sprite = SolidSprite("obj.png", 20, 10);
        ASSERT_NE(sprite, nullptr);
    }
    // An object at (100.4, 50.6), scale 2, slot 0 showing the 20 x 10 picture with offset
    // (10, -4).
    void Place(cObject& object)
    {
        // The fractions bring rounding into play: the expected places in the tests start from 100
        // and 51.
        object.x = 100.4f;
        object.y = 50.6f;
        object.objectScale = 2.0f;
        object.anims[0].sprite = sprite;
        object.animDeltas[0] = gPoint{10, -4};
    }
    // Runs draw inside a scene; the textured quads and the untextured fills drawn.
    void Frame(const std::function<void()>& draw)
    {
        quads.clear();
        for (const sCapturedDraw& d : CaptureDraws(draw)) {
            if (!d.textured)
                continue;
            // Four vertices make one quad: the second differs from the first in x, the third in y.
            // The bound i + 3 leaves out an incomplete group at the end.
            for (size_t i = 0; i + 3 < d.vertices.size(); i += 4) {
                const sCapturedVertex& a = d.vertices[i];
                const sCapturedVertex& b = d.vertices[i + 1];
                const sCapturedVertex& c = d.vertices[i + 2];
                // Taking the smaller coordinate gives the true left and top whichever way the
                // corners run. A texture coordinate u that falls from the first corner to the
                // second means mirrored.
                quads.push_back({int(std::lround(std::min(a.x, b.x))),
                                 int(std::lround(std::min(a.y, c.y))),
                                 int(std::lround(std::fabs(b.x - a.x))),
                                 int(std::lround(std::fabs(c.y - a.y))), a.u > b.u, a.diffuse});
            }
        }
        fills = rdCapturedFills();
    }

    CBaseSprite* sprite = nullptr;
    std::vector<DrawnQuad> quads;
    std::vector<sCapturedFill> fills;
    const Map::sDrawContext context;
};

TEST_F(ObjectDraw, TheFrameLandsAtThePositionPlusTheScaledOffsetWithTheFadesAlpha)
{
    cObject object;
    Place(object);
    Frame([&] { object.Draw(&context); });
    ASSERT_EQ(quads.size(), 1u);
    // Centred on (291, 43) at twice its size.
    EXPECT_EQ(quads[0].left, 271);
    // In y, 51 - 2 x 4 = 43, less half the height of 20 gives 33. In x, 100 + 171 + 2 x 10 = 291,
    // less half the width of 40 gives 271.
    EXPECT_EQ(quads[0].top, 33);
    EXPECT_EQ(quads[0].width, 40);
    EXPECT_EQ(quads[0].height, 20);
    EXPECT_EQ(quads[0].colour >> 24, 255u);
    EXPECT_FALSE(quads[0].mirrored);

    object.fading = true;
    object.fadeTimer.SetPeriod(1000);
    object.fadeTimer.Start(0);
    // A quarter of the fade passes: 255 x (1 - 250 / 1000) = 191.25, which shows as alpha 191.
    object.Update(250);
    object.SetFlipX(true);
    Frame([&] { object.Draw(&context); });
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].colour >> 24, 191u);
    EXPECT_TRUE(quads[0].mirrored);
    EXPECT_EQ(object.anims[0].flags & Core::ANIM_FLIP_X, 0) << "the player's own flag is put back";

    // A context marked invalid and a null one must both draw nothing. Both calls share one Frame,
    // so the empty list covers the two cases.
    Map::sDrawContext invalid;
    invalid.valid = 0;
    Frame([&] {
        object.Draw(&invalid);
        object.Draw(nullptr);
    });
    EXPECT_TRUE(quads.empty());
}

TEST_F(ObjectDraw, AHoveredObjectDrawsItsOverlayUnlessItsAnimationIsAdditive)
{
    cObject object;
    Place(object);
    object.SetFlag(Map::OBJECT_HOVERED, true);
    Frame([&] { object.Draw(&context); });
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[1].left, quads[0].left);
    EXPECT_EQ(quads[1].width, quads[0].width);
    // The overlay has its own colour, with alpha 0x32 = 50, over the same place as the frame.
    EXPECT_EQ(quads[1].colour, 0x321E1E10u);

    // The object is still hovered, but with a context alpha of 128 the overlay is left out.
    Map::sDrawContext faded;
    faded.alpha = 128;
    Frame([&] { object.Draw(&faded); });
    EXPECT_EQ(quads.size(), 1u);

    // This goes back to the context that gave two quads above, so the additive flag alone accounts
    // for the missing overlay.
    object.anims[0].flags |= Core::ANIM_ADDITIVE;
    Frame([&] { object.Draw(&context); });
    EXPECT_EQ(quads.size(), 1u);
}

TEST_F(ObjectDraw, DebugMarksFollowTheBitsAndSwitches)
{
    cObject object;
    object.x = 10;
    object.y = 20;
    object.id = 7;
    object.debugDraw = 4;
    Frame([&] { object.DrawDebug(&context); });
    ASSERT_FALSE(fills.empty());
    // The box starts at (10 + 171, 20) and is 30 wide and 20 high.
    EXPECT_EQ(fills[0], (sCapturedFill{181, 20, 211, 40, 0xFFFFFFFFu})); // the id's white box
    EXPECT_FALSE(quads.empty()) << "the id's digits";

    object.debugDraw = 0;
    object.SetFlag(Map::OBJECT_FOG_AREA, true);
    object.fogAreaRadius = 50;
    object.fogAreaRadius2 = 20;
    Frame([&] { object.DrawDebug(&context); });
    EXPECT_TRUE(fills.empty());
    // The flag and the radii drew nothing so far; the marks appear once the switch is on as well.
    SetSwitches("Game_Map_Show_Object_Fog_Area=1\n");
    Frame([&] { object.DrawDebug(&context); });
    ASSERT_EQ(fills.size(), 200u);
    // The centre is (10 + 171, 20) = (181, 20), so angle 0 lies at (231, 20), and the mark reaches
    // 2 pixels from there to each side.
    EXPECT_EQ(fills[0], (sCapturedFill{229, 18, 233, 22, 0xFFFF0000u})); // angle 0: (+50, 0)
}

TEST_F(ObjectDraw, TheMapDrawsHiddenObjectsOnlyAsDebugMarks)
{
    auto* object = new cObject();
    Place(*object);
    object->id = 3;
    gMap->AddObject(object);
    object->debugDraw = 4;
    object->SetHidden(true);
    // The call goes through the map, because what is tested is how the map treats a hidden object,
    // not the object's own Draw.
    Frame([&] { gMap->Draw(); });
    ASSERT_EQ(fills.size(), 1u);
    // The frame would be 20 x 2 = 40 wide, so a narrower quad can't be it.
    for (const DrawnQuad& q : quads)
        EXPECT_LT(q.width, 40) << "only the id's digits, not the frame";
}

TEST_F(ObjectDraw, ASubjectDrawsThroughItsDisappearFadeWithItsSignAtTheBoundBoxCorner)
{
    Map::cSubjectObject subject;
    Place(subject);
    subject.boundX = 4;
    subject.boundY = -6;
    subject.boundXS = 10;
    subject.boundYS = 8;
    const imgtest::Bytes png = imgtest::writePng(imgtest::solidRgba(6, 6, 255));
    // The picture has to be in the work folder before grLoadSprite can find it by name.
    work.Write("sign.png", std::string(png.begin(), png.end()));
    CBaseSprite* signSprite = grLoadSprite("sign.png");
    ASSERT_NE(signSprite, nullptr);
    subject.yesSign.sprite = signSprite;
    subject.ShowSign(true);

    Frame([&] { subject.Draw(&context); });
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0].width, 40) << "the subject first";
    EXPECT_EQ(quads[0].colour >> 24, 255u);
    // The corner (round(100.4) + 171 + 4 - 10, round(50.6) - 6 - 8), the sign centred on it.
    EXPECT_EQ(quads[1].left, 262);
    // The corner is (265, 37); half of the 6 x 6 sign taken off gives (262, 34).
    EXPECT_EQ(quads[1].top, 34);
    EXPECT_EQ(quads[1].width, 6);

    subject.disappearTimer.SetPeriod(500);
    subject.disappearTimer.Start(0);
    subject.UpdateAnimation(250);
    Frame([&] { subject.Draw(&context); });
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0].colour >> 24, 128u) << "(1 - 250 / 500) x 255 rounded";
    EXPECT_EQ(quads[1].colour >> 24, 255u) << "the sign keeps its own alpha";
}

TEST_F(ObjectDraw, AFadingIndirectSubjectDrawsItsAnimationThroughItsOwnFade)
{
    Map::cIndirectSubjectObject subject;
    Place(subject);
    subject.ShowSign(true);
    Frame([&] { subject.Draw(&context); });
    EXPECT_EQ(quads.size(), 1u) << "not fading: the subject's drawing (no sign sprite here)";

    subject.fadingOut = true;
    subject.fadeOutTimer.SetPeriod(1000);
    subject.fadeOutTimer.Start(0);
    // The timer is moved directly, without the subject's Update, so only the fade advances.
    subject.fadeOutTimer.Update(250);
    Frame([&] { subject.Draw(&context); });
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].colour >> 24, 191u) << "255 - 0.25 x 255, truncated";
    // At the object's point, without the slot's offset: centred on (271, 51) at twice the size.
    EXPECT_EQ(quads[0].left, 251);
    // The centre is (100 + 171, 51), less half of 40 x 20 gives (251, 41). The offset (10, -4)
    // from Place has no part in it.
    EXPECT_EQ(quads[0].top, 41);
}

} // namespace
