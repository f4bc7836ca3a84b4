// The overlays: the caustic's slides, alpha pulse, tiles, blends and underwater layer; the
// flies' bound box, the mouse's push and the drawing; the flying message's life, rise and its
// place inside the screen's sides.
#include "effectObjectKit.h"
#include "fxQuadCapture.h"

#include "core/util/Random.h"
#include "core/util/gameScreen.h"
#include "engine/fonts/font.h"
#include "engine/graphics/CBaseSprite.h"
#include "game/fx/cCaustic.h"
#include "game/fx/cFlies.h"
#include "game/fx/cFlyingMessage.h"
#include "game/model/cProfile.h"

#include <cmath>

namespace {

using namespace gamefxtest;

// The tests load an overlay from a small ini section, step it in updates of 25 ms, and read back
// its fields or the quads and fills of one captured frame. Each test starts with a capture for a
// screen 1024 wide without side offset; a test that needs another size calls Screen again, then
// TextFont if it draws text, since Screen drops the font. The screen values, the current level and
// the random state are shared by the whole program, so tests that change them put them back.
class OverlayTest : public EffectObjectTest {
protected:
    void SetUp() override
    {
        EffectObjectTest::SetUp();
        Screen(1024, 0);
    }
    void TearDown() override
    {
        // The font goes before the capture it was loaded under, in the same order as in Screen.
        if (font)
            fontRelease(font);
        font = nullptr;
        capture.Stop();
        // The screen values are global: without this, a test run at 1366 would pass its width and
        // side on to the next one.
        gameSetScreenValues(1024, 768, 0);
        EffectObjectTest::TearDown();
    }
    // The capturing device and the game screen for a width and side offset.
    void Screen(int width, int side)
    {
        // SetUp has already started a capture, so a second call must first let go of the font and
        // stop the running capture. A font loaded before the call is gone afterwards.
        if (font)
            fontRelease(font);
        font = nullptr;
        capture.Stop();
        capture.Start(folder, width);
        gameSetScreenValues(width, 768, side);
    }
    // The game's text font: "+" and "5" of 10 pixels each.
    void TextFont()
    {
        const imgtest::Bytes page = imgtest::writePng(imgtest::solidRgba(64, 64, 255));
        folder.Write("data/fonts/page.png", std::string(page.begin(), page.end()));
        auto symbol = [](int code, int x) {
            return "<symbol code=\"" + std::to_string(code) + "\" tex=\"0\" x=\"" +
                   std::to_string(x) +
                   "\" y=\"0\" left=\"0\" width=\"10\" right=\"0\" height=\"10\" yOffset=\"0\"/>";
        };
        // Codes 43 and 53 are "+" and "5". With no left or right margin, "+5" is exactly 20 pixels
        // wide, which the placement test counts on.
        folder.Write("data/fonts/textfont.fxml",
                     "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<font biggest=\"90\" "
                     "lineSpacing=\"12\">\n<textures><page name=\"page.png\" width=\"64\" "
                     "height=\"64\"/></textures>\n<symbols>" +
                         symbol(43, 0) + symbol(53, 10) + "</symbols>\n</font>\n");
        font = fontLoad("data/fonts/textfont.fxml", "", "TextFont");
        ASSERT_NE(font, nullptr);
    }
    // Keys are whole lines, each ending in a line break; an empty string leaves the object with
    // its defaults. A failed ASSERT in here leaves only this helper, and the calling test goes on.
    template <class T> void Load(T& object, const std::string& keys)
    {
        LevelFile("Over", keys);
        ASSERT_TRUE(object.LoadFromIni("map.ini", "Over"));
    }
    // Gives the quads of one frame in the order they were drawn, so quads[0] is the first tile,
    // letter or fly.
    std::vector<sDrawnQuad> Draw(Map::cObject& object)
    {
        const Map::sDrawContext context;
        return capture.Frame([&] { object.Draw(&context); });
    }

    QuadCapture capture;
    CGraphFont* font = nullptr;
};

// ---- Caustic -----------------------------------------------------------------------------------

TEST_F(OverlayTest, CausticSlidesRunAlongTheDirectionsShares)
{
    struct Case {
        float dir;
        int period;
        int xLength; // 0: the x slide stays still
        float xFrom;
        int yLength;
        float yFrom;
    };
    // A slide lasts the period divided by the direction's share on its axis: 10000 / cos(0.5)
    // gives 11395 ms for x and 10000 / sin(0.5) gives 20858 ms for y.
    const int half = int(std::lround(10000.0 / double(std::cos(0.5f))));
    const int halfY = int(std::lround(10000.0 / double(std::sin(0.5f))));
    // The sign of the share times the period picks the way: positive runs from 0 to 1, negative
    // from 1 to 0. Near a right angle cos is about 0.0000037, so the length would be some 2.7
    // billion ms, more than an int holds, and that slide is left stopped.
    for (const Case c : {
             Case{0.0f, 10000, 10000, 0.0f, 0, 0.0f},
             Case{0.0f, -10000, 10000, 1.0f, 0, 0.0f},
             Case{3.14159265f, 10000, 10000, 1.0f, 0, 0.0f}, // sin is tiny: y does not fit
             Case{1.5708f, 10000, 0, 0.0f, 10000, 0.0f},     // cos is tiny: x does not fit
             Case{0.5f, 10000, half, 0.0f, halfY, 0.0f},
             Case{-0.5f, 10000, half, 0.0f, halfY, 1.0f},
         }) {
        SCOPED_TRACE(testing::Message() << c.dir << " " << c.period);
        Fx::cCaustic caustic;
        Load(caustic, "causticDir=" + std::to_string(c.dir) + "\n");
        // The key's text has only six decimals, so the exact angle is set by hand. This must come
        // before SetPeriod, which works out both slides from it.
        caustic.causticDir = c.dir;
        caustic.SetPeriod(c.period);
        EXPECT_EQ(caustic.causticPeriod, c.period);
        EXPECT_EQ(!caustic.slideX.timer.IsStopped(), c.xLength != 0);
        EXPECT_EQ(!caustic.slideY.timer.IsStopped(), c.yLength != 0);
        if (c.xLength) {
            EXPECT_EQ(caustic.slideX.timer.period, c.xLength);
            EXPECT_FLOAT_EQ(caustic.slideX.current, c.xFrom);
            EXPECT_FLOAT_EQ(caustic.slideX.end, 1.0f - c.xFrom);
        } else {
            // A stopped slide has to rest at 0, or the tiles would be shifted for good along that
            // axis.
            EXPECT_FLOAT_EQ(caustic.slideX.current, 0.0f);
        }
        if (c.yLength) {
            EXPECT_EQ(caustic.slideY.timer.period, c.yLength);
            EXPECT_FLOAT_EQ(caustic.slideY.current, c.yFrom);
        } else {
            EXPECT_FLOAT_EQ(caustic.slideY.current, 0.0f);
        }
    }
}

TEST_F(OverlayTest, CausticMovesOneTileWidthInItsPeriodFromTheScreensCorner)
{
    Fx::cCaustic caustic;
    Load(caustic, "x=400\ny=300\ncausticPeriod=0\n"); // 0 gives 10000
    EXPECT_EQ(caustic.causticPeriod, 10000);
    caustic.anims[0].sprite = capture.sprite; // 20 x 10, centred
    std::vector<sDrawnQuad> quads = Draw(caustic);
    ASSERT_FALSE(quads.empty());
    EXPECT_EQ(quads[0].left, -10) << "the first tile at the corner, the position ignored";
    EXPECT_EQ(quads[0].top, -5);
    // 200 updates of 25 ms are 5000 ms, half of the period, so the x slide stands at 0.5. Half of
    // a 20 pixel tile is 10, which takes the first tile from -10 to -20.
    for (int i = 0; i < 200; ++i)
        caustic.UpdateAnimation(25);
    EXPECT_NEAR(caustic.slideX.current, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(caustic.slideY.current, 0.0f);
    quads = Draw(caustic);
    ASSERT_FALSE(quads.empty());
    EXPECT_EQ(quads[0].left, -20) << "half a tile to the left";
    EXPECT_EQ(quads[0].top, -5);
    for (int i = 0; i < 200; ++i)
        caustic.UpdateAnimation(25);
    EXPECT_FLOAT_EQ(caustic.slideX.current, 0.0f) << "a whole tile: it starts over";
    // Only the slide wraps; the elapsed time keeps counting past the end of a tile.
    EXPECT_EQ(caustic.elapsed, 10000);
}

TEST_F(OverlayTest, CausticAlphaPulsesAroundItsBaseClamped)
{
    struct Case {
        std::string keys;
        int alphaNow;   // at load
        int alphaLater; // after 1000 ms (a sine at its peak or its zero: give or take 1)
    };
    // The alpha is base + amplitude * sine, clamped to 0..255. With a period of 4000, 1000 ms is a
    // quarter turn and the sine is 1: 100 + 50 = 150. A negative period turns the pulse round: 100
    // - 50 = 50. A phase of 1.5708 starts at the peak: 100 + 100 = 200.
    for (const Case& c : {
             Case{"alpha=128\n", 128, 128},
             Case{"alpha=300\nAlphaPeriod=500\n", 255, 255},
             Case{"alpha=-20\n", 0, 0},
             Case{"alpha=100\nAlphaAmplitude=100\nAlphaPhase=1.5708\n", 200, 200},
             Case{"alpha=100\nAlphaAmplitude=50\nAlphaPeriod=4000\n", 100, 150},
             Case{"alpha=100\nAlphaAmplitude=50\nAlphaPeriod=-4000\n", 100, 50},
         }) {
        SCOPED_TRACE(c.keys);
        Fx::cCaustic caustic;
        Load(caustic, c.keys);
        caustic.anims[0].sprite = capture.sprite;
        std::vector<sDrawnQuad> quads = Draw(caustic);
        ASSERT_FALSE(quads.empty());
        // The alpha is the top byte of the colour.
        EXPECT_NEAR(int(quads[0].colour >> 24), c.alphaNow, 1);
        for (int i = 0; i < 40; ++i)
            caustic.UpdateAnimation(25);
        quads = Draw(caustic);
        ASSERT_FALSE(quads.empty());
        EXPECT_NEAR(int(quads[0].colour >> 24), c.alphaLater, 1);
        for (const sDrawnQuad& q : quads)
            ASSERT_EQ(q.colour, quads[0].colour) << "one alpha for every tile";
    }
}

TEST_F(OverlayTest, CausticTileCounts)
{
    struct Case {
        int screen, tile;
        float scale;
        int count;
    };
    // The counts fit screen / tile * scale, rounded up, plus 2: 1024 / 20 is 51.2, so 52 + 2 = 54.
    // The scale multiplies the count: 1024 / 16 * 2 + 2 = 130. A tile size of 0 gives 0 and must
    // not be divided by.
    for (const Case c : {Case{1024, 20, 1.0f, 54}, Case{1366, 20, 1.0f, 71},
                         Case{1024, 32, 1.0f, 34}, Case{1366, 32, 1.0f, 45},
                         Case{768, 10, 1.0f, 79}, Case{768, 32, 1.0f, 26},
                         Case{1024, 16, 2.0f, 130}, Case{1024, 0, 1.0f, 0}})
        EXPECT_EQ(Fx::fxCausticTileCount(c.screen, c.tile, c.scale), c.count)
            << c.screen << " / " << c.tile << " x " << c.scale;

    for (const int width : {1024, 1366}) {
        // The side offset is half of the width beyond 1024: (1366 - 1024) / 2 = 171.
        Screen(width, width == 1366 ? 171 : 0);
        Fx::cCaustic caustic;
        Load(caustic, "");
        caustic.anims[0].sprite = capture.sprite;
        // The tile is 20 x 10, so the 768 high screen takes 79 rows at either width: 54 * 79 =
        // 4266 quads, or 71 * 79 = 5609.
        const size_t across = width == 1024 ? 54 : 71;
        EXPECT_EQ(Draw(caustic).size(), across * 79) << width;
    }

    // A frame without size has no tiles and draws nothing.
    CBaseSprite empty;
    Fx::cCaustic caustic;
    Load(caustic, "");
    caustic.anims[0].sprite = &empty;
    EXPECT_TRUE(Draw(caustic).empty());
    caustic.anims[0].sprite = nullptr;
}

TEST_F(OverlayTest, CausticBlendFollowsTheAdditiveFlagAndMmode)
{
    struct Case {
        bool additive;
        int mmode;
        uint32_t src, dest;
    };
    // mmode counts only when the animation is additive; without the flag, 0 and 1 give the same
    // pair. With it, 0 gives the pair that the flies' sprites use too, while 1 and 2 share
    // another.
    for (const Case c : {Case{false, 0, 5, 6}, Case{false, 1, 5, 6}, Case{true, 0, 5, 2},
                         Case{true, 1, 9, 3}, Case{true, 2, 9, 3}}) {
        Fx::cCaustic caustic;
        Load(caustic, "mmode=" + std::to_string(c.mmode) + "\n");
        caustic.anims[0].sprite = capture.sprite;
        // The flag is set after the load, so the case alone decides it.
        caustic.anims[0].SetFlag(Core::ANIM_ADDITIVE, c.additive);
        const std::vector<sDrawnQuad> quads = Draw(caustic);
        ASSERT_FALSE(quads.empty());
        EXPECT_EQ(quads[0].srcBlend, c.src) << c.additive << " " << c.mmode;
        EXPECT_EQ(quads[0].destBlend, c.dest) << c.additive << " " << c.mmode;
    }
}

TEST_F(OverlayTest, CausticGoesToLayerNinetyOnUnderwaterLevelsWithMmodeOne)
{
    struct Case {
        int level, mmode, layer;
    };
    cProfile* profile = cProfile::Instance();
    // The profile is a single shared object, so the level is kept here and put back after the
    // loop.
    const int before = profile->GetCurrentLevel();
    // Both conditions are needed: level 7 with mmode 0 and level 1 with mmode 1 keep the layer of
    // 5 from the section.
    for (const Case c : {Case{7, 1, 90}, Case{36, 1, 90}, Case{7, 0, 5}, Case{1, 1, 5},
                         Case{45, 1, 5}}) {
        profile->SetCurrentLevel(c.level, false);
        Fx::cCaustic caustic;
        Load(caustic, "layer=5\nmmode=" + std::to_string(c.mmode) + "\n");
        // The move to layer 90 is checked after this call, which needs the loaded mmode and layer
        // as well as the current level.
        caustic.OnLevelLoaded();
        EXPECT_EQ(caustic.layer, c.layer) << c.level << " " << c.mmode;
    }
    profile->SetCurrentLevel(before, false);
}

// ---- Flies -------------------------------------------------------------------------------------

TEST_F(OverlayTest, FliesNeverLeaveTheBoundBox)
{
    Fx::cFlies flies;
    // The state is compared right after the load: had placing the flies drawn from the game's
    // stream, it would differ.
    const uint32_t game = Random::gGameState;
    Load(flies, "x=300\ny=200\nboundXS=30\nboundYS=10\namount=20\n");
    EXPECT_TRUE(flies.HasFlag(Map::OBJECT_CLICKABLE));
    EXPECT_EQ(Random::gGameState, game) << "the silent stream only";
    // 10000 steps of 25 ms give the 250000 ms checked below. Every 50th step moves the mouse close
    // to the centre at 300, 200, so that pushes outwards are tried against the box as well as the
    // flies' own movement.
    for (int step = 0; step < 10000; ++step) {
        if (step % 50 == 0)
            flies.OnMouseMove(gPoint{300 + step % 7, 200 - step % 5});
        flies.UpdateAnimation(25);
        flies.Update(25);
        // A fly's place is an offset from the object's position, so the limits are plus and minus
        // the bounds, whatever x and y are.
        for (const Fx::cFlies::sFly& fly : flies.flies) {
            ASSERT_GE(fly.x, -30.0f) << step;
            ASSERT_LE(fly.x, 30.0f) << step;
            ASSERT_GE(fly.y, -10.0f) << step;
            ASSERT_LE(fly.y, 10.0f) << step;
        }
    }
    EXPECT_EQ(flies.elapsed, 250000);
    EXPECT_FALSE(flies.OnClick(true));
}

TEST_F(OverlayTest, AMouseMovePushesTheFliesAwayByAFadingStrength)
{
    Fx::cFlies flies;
    Load(flies, "x=100\ny=100\nboundXS=50\nboundYS=50\namount=2\n");
    flies.flies[0] = {10.0f, 0.0f};
    flies.flies[1] = {0.0f, -20.0f};
    flies.flies[2] = {5.0f, 5.0f}; // beyond the amount: never pushed
    // The mouse is in screen coordinates and stands exactly on the object, so each fly is pushed
    // straight out from the centre along its own axis.
    flies.OnMouseMove(gPoint{100, 100});
    float pushed = 0.0f;
    // The strength shrinks to 0.7 of itself with each update: 0.7, 0.49, 0.343, in all 1.533. It
    // does not depend on the distance: the flies at 10 and at 20 pixels move equally far.
    for (const float push : {0.7f, 0.49f, 0.343f}) {
        EXPECT_FALSE(flies.Update(25));
        pushed += push;
        EXPECT_NEAR(flies.scareStrength, push, 1e-6f);
        EXPECT_NEAR(flies.flies[0].x, 10.0f + pushed, 1e-5f);
        EXPECT_FLOAT_EQ(flies.flies[0].y, 0.0f);
        EXPECT_NEAR(flies.flies[1].y, -20.0f - pushed, 1e-5f);
        EXPECT_FLOAT_EQ(flies.flies[2].x, 5.0f);
    }
}

TEST_F(OverlayTest, FliesAreSquaresWithoutASpriteAndAddedFramesWithOne)
{
    Fx::cFlies flies;
    Load(flies, "x=100\ny=80\namount=50\nr=10\ng=20\nb=30\na=200\n");
    // The amount is capped at 20, although the section asks for 50.
    EXPECT_EQ(flies.amount, 20);
    // Packed as alpha, red, green, blue: 200, 10, 20, 30 are C8, 0A, 14, 1E.
    EXPECT_EQ(flies.colour, 0xC80A141Eu);
    for (int i = 0; i < Fx::kFlyRecords; ++i)
        flies.flies[i] = {float(i), -float(i) / 2.0f};
    capture.Frame([&] {
        const Map::sDrawContext context;
        flies.Draw(&context);
    });
    const std::vector<sCapturedFill> fills = rdCapturedFills();
    ASSERT_EQ(fills.size(), 20u);
    // A square reaches one pixel to each side of the fly's rounded place. Fly 3 is at 3, -1.5, so
    // its centre is 103, 78 and its top is 77.
    EXPECT_EQ(fills[0], (sCapturedFill{99, 79, 101, 81, 0xC80A141Eu}));
    EXPECT_EQ(fills[3], (sCapturedFill{102, 77, 104, 79, 0xC80A141Eu})); // -1.5 rounds to -2

    flies.anims[0].sprite = capture.sprite;
    const std::vector<sDrawnQuad> quads = Draw(flies);
    ASSERT_EQ(quads.size(), 20u);
    EXPECT_EQ(quads[0].colour, 0xC80A141Eu);
    EXPECT_EQ(quads[0].srcBlend, 5u);
    EXPECT_EQ(quads[0].destBlend, 2u) << "added";
    EXPECT_TRUE(rdCapturedFills().empty());
}

// ---- Flying message ----------------------------------------------------------------------------

TEST_F(OverlayTest, AFlyingMessageHoldsFadesAndLeavesAfterThreeSeconds)
{
    Listen({GameEvent::ObjectRemoved});
    Fx::cFlyingMessage message;
    EXPECT_FALSE(message.HasFlag(Map::OBJECT_CLICKABLE));
    EXPECT_EQ(message.layer, 100);
    message.SetPosition(gPointF{500.0f, 400.0f});
    Core::cAnimationPlayer icon;
    icon.sprite = capture.sprite;
    message.SetText(u"+5", &icon);
    EXPECT_TRUE(message.hasIcon);
    int updates = 0;
    std::vector<float> alphas;
    // The limit of 1000 only keeps the test from hanging if the message never ends.
    while (updates < 1000) {
        ++updates;
        if (message.Update(25))
            break;
        // The update that ends the message breaks out before this line, so 120 updates leave 119
        // values, and entry i belongs to (i + 1) * 25 ms.
        alphas.push_back(message.fade.value);
        // It climbs 1.5 pixels with each update, from the first one on, also while the alpha still
        // holds.
        EXPECT_NEAR(message.y, 400.0f - 1.5f * float(updates), 1e-3f) << updates;
    }
    EXPECT_EQ(updates * 25, 3000);
    ASSERT_EQ(alphas.size(), 119u);
    EXPECT_FLOAT_EQ(alphas[38], 255.0f);  // 975 ms
    EXPECT_FLOAT_EQ(alphas[39], 255.0f);  // 1000 ms: the fade starts
    // The fade runs from 1000 to 3000 ms, so at 2000 ms half of 255 is left.
    EXPECT_NEAR(alphas[79], 127.5f, 0.01f); // 2000 ms: half way
    EXPECT_FLOAT_EQ(message.fade.value, 0.0f);
    EXPECT_TRUE(message.IsRemoved());
    EXPECT_EQ(journal.events.size(), 1u);
}

TEST_F(OverlayTest, AFlyingMessageKeepsFiftyCharactersAndAnIconOnlyWithText)
{
    Core::cAnimationPlayer icon;
    icon.sprite = capture.sprite;
    Fx::cFlyingMessage message;
    const std::u16string longText(60, u'5');
    message.SetText(longText.c_str(), &icon);
    EXPECT_EQ(std::u16string(message.text), std::u16string(50, u'5'));
    EXPECT_TRUE(message.hasIcon);
    // The same message is used again: an empty or null text must also clear the icon flag left by
    // the call before.
    message.SetText(u"", &icon);
    EXPECT_FALSE(message.hasIcon);
    message.SetText(nullptr, &icon);
    EXPECT_EQ(message.text[0], u'\0');
    EXPECT_FALSE(message.hasIcon);
    message.SetText(u"+5", nullptr);
    EXPECT_FALSE(message.hasIcon);
}

TEST_F(OverlayTest, AFlyingMessageStaysTwentyPixelsInsideTheScreensSides)
{
    struct Case {
        int width, side;
        float x;
        int textLeft; // "+5" (20) and the icon (20): 40 pixels in all
        int iconLeft;
    };
    // The text and icon are centred on x plus the side offset, then held in. For 1180 the centre
    // is 1180 + 171 = 1351 and the left edge would be 1331, but 1366 - 20 - 40 = 1306 is the
    // furthest allowed. At 500 nothing is held: 500 - 20 = 480.
    for (const Case c : {Case{1024, 0, 1000.0f, 964, 984}, Case{1024, 0, 5.0f, 20, 40},
                         Case{1024, 0, 500.0f, 480, 500}, Case{1366, 171, 1180.0f, 1306, 1326},
                         Case{1366, 171, -160.0f, 20, 40}}) {
        SCOPED_TRACE(testing::Message() << c.width << " " << c.x);
        Screen(c.width, c.side);
        // This has to follow Screen, which releases the font.
        TextFont();
        Core::cAnimationPlayer icon;
        icon.sprite = capture.sprite;
        Fx::cFlyingMessage message;
        message.SetPosition(gPointF{c.x, 300.0f});
        message.SetText(u"+5", &icon);
        const std::vector<sDrawnQuad> quads = Draw(message);
        ASSERT_EQ(quads.size(), 3u) << "two letters and the icon";
        EXPECT_EQ(quads[0].left, c.textLeft);
        EXPECT_EQ(quads[1].left, c.textLeft + 10);
        EXPECT_EQ(quads[0].top, 300);
        EXPECT_EQ(quads[0].colour, 0xFFFFFFFFu) << "white at full alpha";
        EXPECT_EQ(quads[2].left, c.iconLeft);
        EXPECT_EQ(quads[2].colour >> 24, 255u);
        // Only the two cases held at the right side have an x this large; there the icon's right
        // edge ends exactly 20 pixels before the screen's.
        if (c.x > 900.0f) {
            EXPECT_EQ(quads[2].left + quads[2].width, c.width - 20);
        }
    }
}

} // namespace
