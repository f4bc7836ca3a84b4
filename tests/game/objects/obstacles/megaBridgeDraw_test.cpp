// What the mega bridge and its handrail draw, captured on the recorder device: the current track
// 50 pixels above the bridge, its highlight node following the hover one frame late (and only at
// full context alpha), nothing at all without a node animation; the demo levels' bridges drawn
// inside their hit areas.
#include "game/objects/megaBridgeTestKit.h"

#include "engine/graphics/grDevice.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/gameEvents.h"
#include "support/pngWriter.h"
#include "support/rdDrawCapture.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using Map::cMegaBridge;
using Map::cMegaBridgeHandrail;
using Map::MegaBridgeState;

// A textured quad: its width (100 a track, 30 a highlight node) and its centre.
struct sMegaQuad {
    // Track and highlight are told apart by this width alone, so the test pictures must keep
    // different widths.
    int width;
    int x;
    int y;
    bool operator==(const sMegaQuad&) const = default;
};

// Lets the test library print the quads when two lists differ; it stands in the same namespace as
// the type so that it is found.
std::ostream& operator<<(std::ostream& out, const sMegaQuad& q)
{
    return out << "{" << q.width << " at " << q.x << ", " << q.y << "}";
}

// Fixture that draws on a recording device instead of a screen. Drawn() turns the captured
// vertices into sMegaQuad values, so the tests compare whole frames as lists, in drawing order.
class MegaBridgeDraw : public MegaBridgeTest {
protected:
    void SetUp() override
    {
        MegaBridgeTest::SetUp();
        // The last value, 171, is the side offset that is added to each map x on the screen; the
        // expected quads and the box in the demo test count on it.
        gameSetScreenValues(1366, 768, 171);
        // Has to come before grInit, which creates the device from whatever factory is set at that
        // time.
        rdUseDrawCapture();
        ASSERT_EQ(grInit(1366, 768, 32, 0, 0, &windowToken), GR_INIT_OK);
        // The pictures are single coloured and differ in width, 100 against 30, which is all
        // Drawn() needs to recognise them. They are written before any bridge is loaded.
        const imgtest::Bytes track = imgtest::writePng(imgtest::solidRgba(100, 10, 255));
        work.Write("data/bridge/track.png", std::string(track.begin(), track.end()));
        const imgtest::Bytes glow = imgtest::writePng(imgtest::solidRgba(30, 10, 255));
        work.Write("data/bridge/glow.png", std::string(glow.begin(), glow.end()));
        WriteAnimations(true);
    }
    void TearDown() override
    {
        // The order runs backwards through SetUp: sprites, device, factory, base. Setting the
        // factory to null ends the capturing for tests that follow.
        cMap::Destroy(); // the animations' sprites go before the device
        grDone(false);
        rdSetSystemFactory(nullptr);
        MegaBridgeTest::TearDown();
    }
    std::vector<sMegaQuad> Drawn(Map::cObject& object, const Map::sDrawContext& context)
    {
        // Emptied at the start and not at the end, so a test can still read the raw vertices of
        // the latest call afterwards.
        rdCapturedDraws().clear();
        EXPECT_TRUE(grBeginScene());
        object.Draw(&context);
        grEndScene();
        std::vector<sMegaQuad> out;
        for (const sCapturedDraw& d : rdCapturedDraws()) {
            if (!d.textured)
                continue;
            // Four vertices make one quad. The width is the length of the edge from the first to
            // the second, which stays right for a turned picture, and the centre is the mean of
            // all four. The bound i + 3 leaves out an incomplete rest.
            for (size_t i = 0; i + 3 < d.vertices.size(); i += 4) {
                const float dx = d.vertices[i + 1].x - d.vertices[i].x;
                const float dy = d.vertices[i + 1].y - d.vertices[i].y;
                float cx = 0.0f;
                float cy = 0.0f;
                for (size_t k = i; k < i + 4; ++k) {
                    cx += d.vertices[k].x / 4.0f;
                    cy += d.vertices[k].y / 4.0f;
                }
                out.push_back({static_cast<int>(std::lround(std::sqrt(dx * dx + dy * dy))),
                               static_cast<int>(std::lround(cx)),
                               static_cast<int>(std::lround(cy))});
            }
        }
        return out;
    }

    // Only its address is used, as the window handle that grInit asks for.
    int windowToken = 0;
};

// Each drawing shows the highlight as the previous one left it and then decides for the next. The
// rows of the table are therefore consecutive frames of one bridge and cannot be reordered.
TEST_F(MegaBridgeDraw, TheHighlightNodeFollowsTheHoverOneFrameLate)
{
    cMegaBridge* bridge = Bridge();
    bridge->SetState(MegaBridgeState::Collapsed);
    // The bridge stands at 510, 390, which gives 510 + 171 = 681 and 390 - 50 = 340. The highlight
    // has the same centre.
    const sMegaQuad track{100, 681, 340}; // x + 171, y - 50
    const sMegaQuad glow{30, 681, 340};
    struct Frame {
        const char* name;
        bool hovered;
        bool highlighted;
        int alpha;
        std::vector<sMegaQuad> quads;
    };
    // Read each row together with the one before. The fifth still shows the glow, since the fourth
    // was hovered at full alpha; its own alpha of 128 hides the glow in the sixth. The seventh is
    // highlighted but still without glow, and the eighth shows it.
    const Frame frames[] = {
        {"a new track shows its whole tree once", false, false, 255, {track, glow}},
        {"not hovered", false, false, 255, {track}},
        {"hovered: seen from the next frame", true, false, 255, {track}},
        {"hovered", true, false, 255, {track, glow}},
        {"hovered, faded context: hidden from the next frame", true, false, 128, {track, glow}},
        {"hovered, faded context", true, false, 128, {track}},
        {"highlighted", false, true, 255, {track}},
        {"highlighted, next frame", false, true, 255, {track, glow}},
        {"neither", false, false, 255, {track, glow}},
        {"neither, next frame", false, false, 255, {track}},
    };
    for (const Frame& frame : frames) {
        SCOPED_TRACE(frame.name);
        bridge->SetFlag(Map::OBJECT_HOVERED, frame.hovered);
        bridge->SetHighlight(frame.highlighted);
        Map::sDrawContext context;
        context.alpha = frame.alpha;
        EXPECT_EQ(Drawn(*bridge, context), frame.quads);
    }

    // The context's offset moves the drawing; the handrail draws its own track at the same
    // point; a bridge that is hovered in another state shows that state's highlight node.
    Map::sDrawContext shaken;
    shaken.x = 5;
    shaken.y = -7;
    // 681 + 5 and 340 - 7. The glow is missing because the last row of the table was neither
    // hovered nor highlighted.
    EXPECT_EQ(Drawn(*bridge, shaken), (std::vector<sMegaQuad>{{100, 686, 333}}));
    cMegaBridgeHandrail* rail = bridge->GetHandrail();
    ASSERT_NE(rail, nullptr);
    EXPECT_EQ(Drawn(*rail, Map::sDrawContext{}), std::vector<sMegaQuad>{})
        << "no handrail track while waiting for the first order";
    bridge->SetState(MegaBridgeState::WaitingUpgrade2);
    bridge->SetFlag(Map::OBJECT_HOVERED, true);
    // The result is thrown away: a new track shows its glow once in any case, so only the second
    // drawing proves that the hover caused it.
    Drawn(*bridge, Map::sDrawContext{});
    EXPECT_EQ(Drawn(*bridge, Map::sDrawContext{}), (std::vector<sMegaQuad>{track, glow}));
    EXPECT_EQ(Drawn(*rail, Map::sDrawContext{}), std::vector<sMegaQuad>{track});
    Map::sDrawContext unusable;
    // An invalid context must suppress the drawing even though the bridge is hovered and has a
    // track.
    unusable.valid = 0;
    EXPECT_EQ(Drawn(*bridge, unusable), std::vector<sMegaQuad>{});
}

// Loads the bridge and its handrail with empty animation names. Both must exist and change state
// as usual, but draw nothing and keep their time at 0.
TEST_F(MegaBridgeDraw, WithoutANodeAnimationNothingIsDrawn)
{
    WriteHandrailDescription("");
    cMegaBridge* bridge = Bridge(3, BridgeKeys(""));
    cMegaBridgeHandrail* rail = bridge->GetHandrail();
    ASSERT_NE(rail, nullptr);
    EXPECT_EQ(bridge->nodeAnim, nullptr);
    EXPECT_EQ(rail->nodeAnim, nullptr);
    gamePostEvent(GameEvent::GiantHitBridge, [](Game::cEvent&) {});
    // 1000 ms lie between the blow and the collapse; the other 100 leave four updates for the
    // collapsing state, which has no track to wait for.
    Play([&] { return bridge->state == MegaBridgeState::Collapsed; }, 1100);
    EXPECT_EQ(bridge->state, MegaBridgeState::Collapsed)
        << "a missing collapse track lasts no time";
    bridge->SetFlag(Map::OBJECT_HOVERED, true);
    // Two frames, because the effect of a hover would show only in the second.
    for (int frame = 0; frame < 2; ++frame) {
        EXPECT_EQ(Drawn(*bridge, Map::sDrawContext{}), std::vector<sMegaQuad>{});
        EXPECT_EQ(Drawn(*rail, Map::sDrawContext{}), std::vector<sMegaQuad>{});
    }
    Play([] { return false; }, 500);
    EXPECT_EQ(bridge->time, 0.0f);
    EXPECT_EQ(rail->time, 0.0f);
}

// The demo levels' bridges answer the pointer over their pictures: in each state that waits for
// an order, the picture of the state's track, as drawn, lies inside the bridge's hit area.
TEST_F(MegaBridgeDraw, TheDemoLevelsBridgesAnswerOverTheirPictures)
{
    namespace fs = std::filesystem;
    for (const char* file :
         {"maps/tiles/megabridge/handrail.ini", "anim/megabridge/bridge.anm2",
          "anim/megabridge/bridge.apl", "anim/megabridge/handrail.anm2",
          "anim/megabridge/handrail.apl", "anim/megabridge/bridge.png",
          "anim/megabridge/collapsing.png", "anim/megabridge/collapsed.png",
          "anim/megabridge/rebuild1.png", "anim/megabridge/rebuild2.png",
          "anim/megabridge/rebuild3.png", "anim/megabridge/handrail.png", "anim/demo/glow.png"}) {
        const fs::path target = work.Path() / "data" / file;
        fs::create_directories(target.parent_path());
        // A link cannot be made over an existing file, and the fixture may have written one of the
        // same name; removing a file that is not there does no harm.
        fs::remove(target);
        fs::create_symlink(fs::path(BRASK_DATA_DIR) / file, target);
    }
    // Forgets descriptions read before the links were in place.
    iniFreeAll();
    int id = 3;
    for (const int level : {10, 27}) {
        SCOPED_TRACE("level " + std::to_string(level));
        // The section "Mega1" of the level's map.ini, as written there.
        std::ifstream in(std::string(BRASK_DATA_DIR) + "/maps/" + std::to_string(level) +
                         "/map.ini");
        std::string line, lines;
        bool inSection = false;
        while (std::getline(in, line)) {
            if (!line.empty() && line[0] == '[')
                inSection = line.rfind("[Mega1]", 0) == 0;
            else if (inSection)
                lines += line + "\n";
        }
        // Stops here if the level has lost its Mega1 section, rather than testing a bridge made
        // from nothing.
        ASSERT_FALSE(lines.empty());
        ClearLevel();
        cMegaBridge* bridge = Bridge(++id, lines);
        ASSERT_NE(bridge->nodeAnim, nullptr);
        for (const MegaBridgeState state : {MegaBridgeState::Collapsed,
                                            MegaBridgeState::WaitingUpgrade,
                                            MegaBridgeState::WaitingUpgrade2}) {
            SCOPED_TRACE(static_cast<int>(state));
            bridge->SetState(state);
            const Map::sDrawContext context;
            Drawn(*bridge, context); // a new track shows its highlight node once
            // The glow must be gone before the box is measured, or it could widen the box beyond
            // the track.
            ASSERT_EQ(Drawn(*bridge, context).size(), 1u) << "the track alone";
            // The picture's box in map coordinates (the screen's side offset taken off).
            float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
            // Reads the raw vertices that the last Drawn() call left behind and takes the 171 off
            // again, since the hit test works in map coordinates.
            for (const sCapturedDraw& d : rdCapturedDraws())
                for (const sCapturedVertex& v : d.vertices) {
                    left = std::min(left, v.x - 171.0f);
                    right = std::max(right, v.x - 171.0f);
                    top = std::min(top, v.y);
                    bottom = std::max(bottom, v.y);
                }
            // With nothing captured the start values would remain, left at 1e9 and right at -1e9,
            // and the points below would be meaningless.
            ASSERT_LT(left, right) << "the track is drawn";
            // The four corners, pulled inwards, and the centre. A left edge at 430.4 gives 432 and
            // a right edge at 590.7 gives 589, so rounding cannot push a point out of the picture.
            const gPoint corners[] = {
                {int(std::ceil(left)) + 1, int(std::ceil(top)) + 1},
                {int(std::floor(right)) - 1, int(std::ceil(top)) + 1},
                {int(std::ceil(left)) + 1, int(std::floor(bottom)) - 1},
                {int(std::floor(right)) - 1, int(std::floor(bottom)) - 1},
                {int(std::lround((left + right) / 2)), int(std::lround((top + bottom) / 2))}};
            for (const gPoint& p : corners) {
                EXPECT_TRUE(bridge->HitTest(p)) << "the picture's point " << p.x << ", " << p.y;
                // Asked as well because this answer also depends on the state: the bridge must be
                // waiting for an order.
                EXPECT_TRUE(bridge->OnMouseOver(p)) << p.x << ", " << p.y;
            }
        }
    }
}

} // namespace
