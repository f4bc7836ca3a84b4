// The swaying tree: the sway (amplitude, period, phase, scale), the seeded colour and size
// offsets on a generator of its own, the tint between dead and live, the fog at load and at
// draw (GameEvent::TreeOutOfFog, coming alive, dying back, the fade-out), and the quad drawn trunk
// first.
#include "effectObjectKit.h"
#include "fxQuadCapture.h"

#include "core/util/Random.h"
#include "game/fx/cTree.h"
#include "game/rules/gameEvents.h"

#include <cmath>
#include <cstdlib>

namespace {

using namespace gamefxtest;

// One drawn quad: its corners top-left, top-right, bottom-right, bottom-left and its colour.
struct sTreeQuad {
    gPointF corners[4];
    uint32_t colour;
};

// The base fixture is set up first and taken down last, because the capture is started on the
// folder inherited from it and has to stop while that folder still exists.
class TreeTest : public EffectObjectTest {
protected:
    void SetUp() override
    {
        EffectObjectTest::SetUp();
        capture.Start(folder, 1024);
    }
    void TearDown() override
    {
        capture.Stop();
        EffectObjectTest::TearDown();
    }
    // A tree at (300, 400) from the keys; both slots show the 20 x 10 picture, with frames
    // animation frames over 1000 ms, played once.
    void Load(Map::cTree& tree, const std::string& keys, int frames = 4)
    {
        // The helper returns void because the ASSERT macros need that. Sprites, periods and frame
        // counts are put in by hand between loading and SetupAfterLoad, so that SetupAfterLoad
        // works on the final animation: a loaded tree then stands at 999 of its 1000 ms.
        LevelFile("Tree", "x=300\ny=400\n" + keys);
        ASSERT_TRUE(tree.LoadFromIni("map.ini", "Tree"));
        for (int slot : {0, 1}) {
            tree.anims[slot].sprite = capture.sprite;
            tree.anims[slot].timer.period = 1000;
            tree.anims[slot].frames = static_cast<uint8_t>(frames);
            tree.anims[slot].SetFlag(Core::ANIM_LOOP, false);
        }
        tree.SetupAfterLoad();
    }
    // Draws the tree for one captured frame and reads the quads back. The call is not a plain
    // query: Draw is also where the tree notices that the fog over it has changed, so tests call
    // this to trigger a reveal or a covering.
    std::vector<sTreeQuad> Quads(Map::cTree& tree)
    {
        capture.Frame([&] {
            const Map::sDrawContext context;
            tree.Draw(&context);
        });
        std::vector<sTreeQuad> quads;
        // Vertices come in fours. Testing i + 3 against the size lets whole groups through and
        // stays correct for an empty draw, since nothing is subtracted from the unsigned size.
        for (const sCapturedDraw& d : rdCapturedDraws())
            for (size_t i = 0; i + 3 < d.vertices.size(); i += 4) {
                const sCapturedVertex* v = &d.vertices[i]; // top-left, top-right, bottom-left, bottom-right
                // The last two vertices are swapped so that the corners run round the outline:
                // bottom-right is v[3], bottom-left is v[2]. The colour is read from the first
                // vertex and stands for the whole quad.
                quads.push_back({{{v[0].x, v[0].y}, {v[1].x, v[1].y}, {v[3].x, v[3].y},
                                  {v[2].x, v[2].y}},
                                 v[0].diffuse});
            }
        return quads;
    }
    // The top edge's shift of the one tree's first quad (its top-left x less px - hw).
    float Sway(Map::cTree& tree, float hw)
    {
        const std::vector<sTreeQuad> quads = Quads(tree);
        // Two quads mean trunk and leaves. ASSERT cannot be used in a function that returns a
        // value, so a wrong count is recorded by hand, and the NAN makes the caller's EXPECT_NEAR
        // fail as well.
        if (quads.size() != 2) {
            ADD_FAILURE() << quads.size() << " quads";
            return NAN;
        }
        return quads[0].corners[0].x - (300.0f - hw);
    }

    QuadCapture capture;
};

TEST_F(TreeTest, SwayFollowsAmplitudePeriodPhaseAndScale)
{
    // Here hw is half the drawn width, 10 for the 20 wide picture and 20 at scale 2, and updates
    // counts steps of 25 ms.
    struct Case {
        std::string keys;
        float hw;
        int updates;
        float sway;
    };
    // The shift is ampl * scale * sin(phase + turn). With period 1000, 10 updates are 250 ms, a
    // quarter turn, so 10; 20 updates are half a turn, so 0. A negative period swings the other
    // way, and without a period the tree holds its phase. Scale 2 doubles the shift and halves the
    // time: 5 updates, 125 ms, already give the full 20.
    for (const Case& c : {
             Case{"ampl=0\nperiod=1000\n", 10.0f, 10, 0.0f},
             Case{"ampl=0\nperiod=1000\nphase=1\n", 10.0f, 27, 0.0f},
             Case{"ampl=10\nphase=0.5\n", 10.0f, 0, 10.0f * std::sin(0.5f)},
             Case{"ampl=10\nphase=0.5\n", 10.0f, 33, 10.0f * std::sin(0.5f)},
             Case{"ampl=10\nperiod=1000\n", 10.0f, 10, 10.0f},
             Case{"ampl=10\nperiod=1000\n", 10.0f, 20, 0.0f},
             Case{"ampl=10\nperiod=-1000\n", 10.0f, 10, -10.0f},
             Case{"ampl=10\nperiod=1000\nscale=2\n", 20.0f, 5, 20.0f},
             Case{"ampl=10\nperiod=1000\nscale=2\n", 20.0f, 10, 0.0f},
         }) {
        SCOPED_TRACE(c.keys + std::to_string(c.updates));
        Map::cTree tree;
        Load(tree, c.keys);
        tree.OnLevelLoaded();
        for (int i = 0; i < c.updates; ++i)
            tree.UpdateAnimation(25);
        EXPECT_NEAR(Sway(tree, c.hw), c.sway, 0.05f);
        const std::vector<sTreeQuad> quads = Quads(tree);
        ASSERT_EQ(quads.size(), 2u);
        const float s = tree.scale;
        EXPECT_FLOAT_EQ(quads[0].corners[2].x - quads[0].corners[3].x, 20.0f * s) << "bottom";
        EXPECT_FLOAT_EQ(quads[0].corners[3].y - quads[0].corners[0].y, 10.0f * s) << "height";
        EXPECT_FLOAT_EQ(quads[0].corners[3].x, 300.0f - c.hw) << "the foot stands still";
    }
}

TEST_F(TreeTest, SeededOffsetsComeFromTheTreesOwnGenerator)
{
    // Notes the first number after seeding with 7, then seeds again. If one of the four loads drew
    // from std::rand, the next number would no longer match the noted one.
    std::srand(7);
    const int first = std::rand();
    std::srand(7);
    Map::cTree a, b, plain, unkeyed;
    Load(a, "RandomSeed=5\nRandomMax=10\nScaleRandomSeed=3\nScaleRandomMax=1\n");
    Load(b, "RandomSeed=5\nRandomMax=10\nScaleRandomSeed=3\nScaleRandomMax=1\n");
    Load(plain, "RandomSeed=5\nRandomMax=0\n");
    Load(unkeyed, "RandomSeed=5\n");
    EXPECT_EQ(std::rand(), first) << "the process-wide generator is left alone";

    // Repeats the tree's draws from the same seed. The three channels take successive numbers from
    // one state, so their order matters. RandomMax=10 gives % 20 - 10, which reaches 9 at most.
    uint32_t state = 5;
    for (int channel = 0; channel < 3; ++channel)
        EXPECT_EQ(a.colourOffsets[channel], Random::Step(state) % 20 - 10) << channel;
    // The size has a seed of its own and starts afresh at 3, so it does not depend on the colour
    // draws. ScaleRandomMax=1 gives steps of 0.01 from -1, up to 0.99.
    state = 3;
    EXPECT_FLOAT_EQ(a.sizeOffset, float(Random::Step(state) % 200) * 0.01f - 1.0f);
    for (int channel = 0; channel < 3; ++channel) {
        EXPECT_EQ(b.colourOffsets[channel], a.colourOffsets[channel]);
        EXPECT_EQ(plain.colourOffsets[channel], 0);
        EXPECT_EQ(unkeyed.colourOffsets[channel], 0);
    }
    // A missing RandomMax key loads as 0 and does not keep the constructor's 10, so a seed alone
    // leaves the colours unshifted.
    EXPECT_EQ(unkeyed.randomMax, 0);
    EXPECT_EQ(Map::cTree().randomMax, 10);
    EXPECT_FLOAT_EQ(b.sizeOffset, a.sizeOffset);
    EXPECT_FLOAT_EQ(plain.sizeOffset, 0.0f);
}

TEST_F(TreeTest, AOneFrameTintIsLiveOrOnePercentLiveUnderTheFog)
{
    const std::string colours = "LeavesLiveR=200\nLeavesLiveG=100\nLeavesLiveB=50\n"
                                "LeavesDeadR=0\nLeavesDeadG=0\nLeavesDeadB=110\n"
                                "TrunkLiveR=90\nTrunkDeadR=10\n";
    struct Case {
        bool fogged;
        uint32_t leaves, trunk;
    };
    // Under the fog a tint is dead + (live - dead) / 100, rounded. Leaves: 0 to 200 gives 2, 0 to
    // 100 gives 1, 110 to 50 gives 109.4, so 0x6D. Trunk red: 10 to 90 gives 10.8, so 0x0B.
    for (const Case c : {Case{false, 0xFFC86432u, 0xFF5A0000u},
                         Case{true, 0xFF02016Du, 0xFF0B0000u}}) {
        Map::cTree tree;
        Load(tree, colours, 1);
        // The fog must be set before OnLevelLoaded, which already decides underFog; no draw has
        // happened when it is checked below.
        Fog(c.fogged);
        tree.OnLevelLoaded();
        EXPECT_EQ(tree.underFog, c.fogged);
        Map::sTreeColour leaves, trunk;
        tree.ComputeColours(leaves, trunk);
        EXPECT_EQ(leaves.a, 255);
        const std::vector<sTreeQuad> quads = Quads(tree);
        ASSERT_EQ(quads.size(), 2u);
        EXPECT_EQ(quads[0].colour, c.trunk) << "the trunk first";
        EXPECT_EQ(quads[1].colour, c.leaves);
    }
}

TEST_F(TreeTest, UnderTheFogAtLoadItStandsDeadThenComesAliveOnceWhenRevealed)
{
    Listen({GameEvent::TreeOutOfFog});
    Map::cTree tree;
    Load(tree, "LeavesLiveG=200\nTrunkLiveG=100\nampl=10\nperiod=1000\n");
    EXPECT_EQ(tree.anims[0].GetTime(), 999) << "loaded: the last, living frame";
    Fog(true);
    tree.OnLevelLoaded();
    ASSERT_TRUE(tree.underFog);
    for (int slot : {0, 1})
        EXPECT_EQ(tree.anims[slot].GetTime(), 0) << "the first, dead frame";
    for (int i = 0; i < 20; ++i)
        tree.UpdateAnimation(25);
    EXPECT_NEAR(Sway(tree, 10.0f), 0.0f, 1e-4f) << "still under the fog";
    // With several frames, time 0 is fully dead, without the one percent of a one-frame tree. No
    // dead colours are given, so the leaves are black.
    EXPECT_EQ(Quads(tree)[1].colour, 0xFF000000u) << "dead";
    EXPECT_TRUE(journal.events.empty());

    Fog(false);
    // This draw discovers the lifted fog and posts the event; the second draw below must not post
    // it again.
    Quads(tree);
    EXPECT_FALSE(tree.underFog);
    EXPECT_EQ(journal.events.size(), 1u);
    Quads(tree);
    EXPECT_EQ(journal.events.size(), 1u) << "once";
    for (int i = 0; i < 20; ++i)
        tree.UpdateAnimation(25);
    EXPECT_EQ(tree.anims[0].GetTime(), 500) << "playing forwards";
    // 500 of 1000 ms is half way from 0 to the live green of 200, so 100, or 0x64.
    EXPECT_EQ(Quads(tree)[1].colour, 0xFF006400u) << "half way to the live colour";
    EXPECT_NEAR(Sway(tree, 10.0f), 0.0f, 0.02f) << "half a sway since the reveal";
    // 30 more updates bring the total to 1250 ms, past the end of the animation. It plays once, so
    // it must hold the last frame and not wrap round.
    for (int i = 0; i < 30; ++i)
        tree.UpdateAnimation(25);
    EXPECT_EQ(Quads(tree)[1].colour, 0xFF00C800u) << "alive: the last frame";
    EXPECT_FALSE(tree.IsRemoved());

    // Covered again, it dies back.
    Fog(true);
    Quads(tree);
    EXPECT_TRUE(tree.underFog);
    EXPECT_TRUE(tree.sway.timer.IsStopped());
    // The animation now runs backwards from its end, so 500 ms of updates leave it at 500 of 1000.
    // The event count stays at one, as covering a tree posts no TreeOutOfFog.
    for (int i = 0; i < 20; ++i)
        tree.UpdateAnimation(25);
    EXPECT_EQ(tree.anims[1].GetTime(), 500);
    EXPECT_EQ(journal.events.size(), 1u);
}

TEST_F(TreeTest, WithDeleteOutsideFogARevealedTreeFadesAndLeaves)
{
    Listen({GameEvent::TreeOutOfFog});
    Map::cTree tree;
    Load(tree, "DeleteOutsideFog=1\n");
    Fog(true);
    tree.OnLevelLoaded();
    Fog(false);
    // The reveal is noticed in this draw, which also starts the fade.
    Quads(tree);
    EXPECT_EQ(journal.events.size(), 1u);
    EXPECT_EQ(tree.anims[0].GetTime(), 0) << "it does not come alive";
    EXPECT_FALSE(tree.Update(100));
    // The fade takes 200 ms: after 100 ms the alpha byte is half of 255, cut to 127. Update
    // returns true in the step that finishes the fade and removes the tree.
    EXPECT_EQ(Quads(tree)[0].colour >> 24, 127u);
    EXPECT_TRUE(tree.Update(100));
    EXPECT_TRUE(tree.IsRemoved());
}

TEST_F(TreeTest, TheQuadLeansWithTheSwayAndMirrorsWhenFlipped)
{
    for (const bool flipped : {false, true}) {
        Map::cTree tree;
        Load(tree, "ampl=8\nphase=1.2\nscale=1.5\nisFlipX=" + std::to_string(flipped) + "\n");
        tree.OnLevelLoaded();
        // No period is given, so the lean stays at the phase. The 20 x 10 picture at scale 1.5 is
        // 30 x 15: hw is 15, top is 385, and d is sin(1.2) * 12, about 11.2.
        const float s = 1.5f, hw = 10.0f * s, top = 400.0f - 5.0f * s * 2.0f;
        const float d = std::sin(1.2f) * 8.0f * s;
        const std::vector<sTreeQuad> quads = Quads(tree);
        ASSERT_EQ(quads.size(), 2u);
        gPointF expected[4] = {{300 - hw + d, top}, {300 + hw + d, top}, {300 + hw, 400},
                               {300 - hw, 400}};
        if (flipped) {
            // Flipping swaps left and right within the top and bottom edges. The outline and the
            // direction of the lean stay as they were; what changes is which vertex sits on which
            // side.
            std::swap(expected[0], expected[1]);
            std::swap(expected[2], expected[3]);
        }
        for (const sTreeQuad& q : quads)
            for (int i = 0; i < 4; ++i) {
                EXPECT_NEAR(q.corners[i].x, expected[i].x, 1e-3f) << flipped << " " << i;
                EXPECT_NEAR(q.corners[i].y, expected[i].y, 1e-3f) << flipped << " " << i;
            }
    }
}

} // namespace
