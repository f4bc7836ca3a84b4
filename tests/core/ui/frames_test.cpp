// The frames: the pieces each draws (destination and source rectangles captured on the
// recorder device), the picture sets by state, missing pictures, hidden frames, flat tiles.
#include "spriteWidgetKit.h"

#include "core/ui/UIFrame.h"
#include "core/ui/UIFrameExt.h"
#include "core/ui/UIFrameV.h"
#include "core/ui/uiGameFactory.h"

namespace {

class Frames : public SpriteWidgetTest {
protected:
    // Pictures for a frame with 16 x 12 corners, 8-pixel top and bottom edges, a 6 x 10 left
    // edge and a 20 x 20 centre, named with suffix.
    void FramePictures(const std::string& suffix = "")
    {
        Png("f/left" + suffix + ".png", 6, 10);
        Png("f/top" + suffix + ".png", 30, 8);
        Png("f/bottom" + suffix + ".png", 30, 8);
        Png("f/center" + suffix + ".png", 20, 20);
        Png("f/ct" + suffix + ".png", 16, 12);
        Png("f/cb" + suffix + ".png", 16, 12);
    }
    static std::string FrameKeys(const std::string& keySuffix, const std::string& fileSuffix)
    {
        std::string keys;
        for (const char* role : {"left", "top", "bottom", "center"})
            keys += std::string(role) + keySuffix + "=f/" + role + fileSuffix + ".png\n";
        keys += "cornertop" + keySuffix + "=f/ct" + fileSuffix + ".png\n";
        keys += "cornerbottom" + keySuffix + "=f/cb" + fileSuffix + ".png\n";
        return keys;
    }
    // A child that counts its draws.
    struct cDrawCounter : UIWnd {
        int Draw() override
        {
            ++draws;
            return 0;
        }
        int draws = 0;
    };
};

TEST_F(Frames, FrameDestinationRectangles)
{
    FramePictures();
    Layout("[F]\nx=10\ny=20\nxs=100\nys=60\nstage=1\n" + FrameKeys("", ""));
    Core::UIFrame frame;
    frame.Load(kLayoutFile, "F");
    EXPECT_EQ(frame.GetState(), UI_STATE_IGNORE) << "a frame is never focused";
    Frame([&] { EXPECT_EQ(frame.Draw(), 0); });
    const std::vector<std::vector<int>> expected = {
        {26, 20, 68, 8},    // top edge
        {26, 72, 68, 8},    // bottom edge
        {10, 32, 6, 36},    // left edge
        {104, 32, -6, 36},  // right edge: the left one mirrored
        {16, 32, 88, 36},   // centre
        {26, 28, 68, 4},    // strip under the top edge
        {26, 68, 68, 4},    // strip over the bottom edge
        {10, 20, 16, 12},   // top-left corner 1:1
        {94, 20, -16, 12},  // top-right corner
        {10, 68, 16, 12},   // bottom-left corner
        {94, 68, -16, 12},  // bottom-right corner
    };
    EXPECT_EQ(Rects(), expected);
    for (const sDrawnQuad& q : quads) {
        EXPECT_EQ(q.colorOp, 2u);
        EXPECT_EQ(q.alphaOp, 2u) << "an opaque window keeps the pictures' alpha";
        EXPECT_EQ(q.corner[0].diffuse, 0xFFFFFFFFu);
    }
    frame.m_color = 0x80FFFFFFu;
    Frame([&] { frame.Draw(); });
    ASSERT_FALSE(quads.empty());
    EXPECT_EQ(quads[0].alphaOp, 4u) << "a translucent window modulates";
    EXPECT_EQ(quads[0].corner[0].diffuse, 0x80FFFFFFu);
}

TEST_F(Frames, FrameSetsByStateMissingPicturesAndHidden)
{
    FramePictures();
    FramePictures("2");
    Layout("[Both]\nxs=100\nys=60\n" + FrameKeys("", "") + FrameKeys("2", "2") +
           "[NoSecondTop]\nxs=100\nys=60\n" + FrameKeys("", "") + FrameKeys("2", "2") +
           "top2=\n");
    Core::UIFrame frame;
    frame.Load(kLayoutFile, "Both");
    auto* child = new cDrawCounter();
    frame.AddChild(child);
    CBaseSprite* const top1 = frame.m_set1[Core::FRAME_TOP];
    CBaseSprite* const top2 = frame.m_set2[Core::FRAME_TOP];
    ASSERT_TRUE(top1 && top2 && top1 != top2);
    Frame([&] { frame.Draw(); });
    EXPECT_EQ(quads.size(), 11u);
    EXPECT_EQ(child->draws, 1);
    frame.SetState(UI_STATE_ACTIVE);
    Frame([&] { frame.Draw(); });
    EXPECT_EQ(quads.size(), 11u);
    EXPECT_EQ(child->draws, 2);
    // The second set is drawn: its top edge's source is the second picture's.
    EXPECT_EQ(Source(quads[0], top2), (std::vector<int>{0, 0, 30, 8}));

    Core::UIFrame partial;
    partial.Load(kLayoutFile, "NoSecondTop");
    auto* only = new cDrawCounter();
    partial.AddChild(only);
    partial.SetState(UI_STATE_NORMAL);
    Frame([&] { partial.Draw(); });
    EXPECT_TRUE(quads.empty()) << "set 2 lacks its top: only the children";
    EXPECT_EQ(only->draws, 1);

    frame.SetHidden(true);
    Frame([&] { EXPECT_EQ(frame.Draw(), 0); });
    EXPECT_TRUE(quads.empty());
    EXPECT_EQ(child->draws, 2) << "a hidden frame draws no children";
}

TEST_F(Frames, FrameExtTilesTheSidesAndCutsTheLastTile)
{
    FramePictures();
    // 12 + 25 + 12: the side between the corners is 2.5 tiles of 10.
    Layout("[F]\nx=10\ny=20\nxs=101\nys=49\n" + FrameKeys("", ""));
    Core::UIFrameExt frame;
    frame.Load(kLayoutFile, "F");
    Frame([&] { frame.Draw(); });
    CBaseSprite* const left = frame.m_pieces[Core::FRAME_LEFT];
    const std::vector<std::vector<int>> expected = {
        {26, 20, 34, 8},   {60, 20, -34, 8},  // top halves about 50 (101 / 2)
        {26, 61, 34, 8},   {60, 61, -34, 8},  // bottom halves
        {10, 32, 6, 10},   {105, 32, -6, 10}, // side tiles, whole
        {10, 42, 6, 10},   {105, 42, -6, 10},
        {10, 52, 6, 5},    {105, 52, -6, 5},  // the half tile
        {26, 32, 34, 25},  {60, 32, -34, 25}, // centre halves
        {10, 20, 16, 12},  {95, 20, -16, 12}, // corners
        {10, 57, 16, 12},  {95, 57, -16, 12},
    };
    EXPECT_EQ(Rects(), expected);
    ASSERT_EQ(quads.size(), expected.size());
    EXPECT_EQ(Source(quads[8], left), (std::vector<int>{0, 0, 6, 5})) << "cut, not stretched";
    EXPECT_EQ(Source(quads[9], left), (std::vector<int>{0, 0, 6, 5}));
    EXPECT_EQ(Source(quads[4], left), (std::vector<int>{0, 0, 6, 10}));
}

TEST_F(Frames, FrameVWithAndWithoutBottom)
{
    Png("v/top.png", 40, 10);
    Png("v/bottom.png", 40, 6);
    Png("v/center.png", 40, 12);
    Layout("[WithBottom]\nx=5\ny=10\nxs=50\nys=50\ntop=v/top.png\nbottom=v/bottom.png\n"
           "center=v/center.png\n"
           "[NoBottom]\nx=5\ny=10\nxs=50\nys=50\ntop=v/top.png\ncenter=v/center.png\n");
    Core::UIFrameV with;
    with.Load(kLayoutFile, "WithBottom");
    Frame([&] { with.Draw(); });
    // 50 - 6 - 10 = 34 below the top: two whole tiles (while 12 < rest), then 10 cut.
    EXPECT_EQ(Rects(), (std::vector<std::vector<int>>{
                           {5, 10, 50, 10}, {5, 54, 50, 6}, {5, 20, 50, 12}, {5, 32, 50, 12},
                           {5, 44, 50, 10}}));
    EXPECT_EQ(Source(quads[4], with.m_center), (std::vector<int>{0, 0, 40, 10}));

    Core::UIFrameV without;
    without.Load(kLayoutFile, "NoBottom");
    Frame([&] { without.Draw(); });
    // The top upside down at the bottom; 30 between: two whole tiles (while rest >= 12), then
    // the last 6 at the point the tiling reached.
    EXPECT_EQ(Rects(), (std::vector<std::vector<int>>{
                           {5, 10, 50, 10}, {5, 50, 50, -10}, {5, 20, 50, 12}, {5, 32, 50, 12},
                           {5, 44, 50, 6}}));
    EXPECT_EQ(Source(quads[4], without.m_center), (std::vector<int>{0, 0, 40, 6}));
}

// A tile less than a pixel high (a flat sprite) draws no tiles and never hangs.
TEST_F(Frames, FlatTilesDrawNoTiles)
{
    FramePictures();
    Png("v/top.png", 40, 10);
    Png("v/center.png", 40, 12);
    Core::UIFrameExt ext;
    Layout("[F]\nxs=100\nys=60\n" + FrameKeys("", ""));
    ext.Load(kLayoutFile, "F");
    CBaseSprite flat;
    ASSERT_EQ(flat.GetHeight(), 0);
    CBaseSprite* const left = ext.m_pieces[Core::FRAME_LEFT];
    ext.m_pieces[Core::FRAME_LEFT] = &flat;
    Frame([&] { ext.Draw(); });
    EXPECT_EQ(quads.size(), 4u + 2u + 4u) << "edges, centre and corners as usual";
    ext.m_pieces[Core::FRAME_LEFT] = left;

    Core::UIFrameV strip;
    Layout("[V]\nxs=50\nys=50\ntop=v/top.png\ncenter=v/top.png\n");
    strip.Load(kLayoutFile, "V");
    CBaseSprite* const centre = strip.m_center;
    strip.m_center = &flat;
    Frame([&] { strip.Draw(); });
    EXPECT_EQ(quads.size(), 2u) << "the top and its flipped copy";
    strip.m_center = centre;
}

TEST_F(Frames, FactoryRows)
{
    for (const char* name : {"frame", "FRAME", "frameExt", "frameV", "anim", "arrowsMarker",
                             "rollingSprite", "rotatingGlow", "wavingWnd"}) {
        UIWnd* made = Core::CreateWidgetByType(name);
        EXPECT_NE(made, nullptr) << name;
        delete made;
    }
    UIWnd* ext = Core::CreateWidgetByType("frameext");
    EXPECT_NE(dynamic_cast<Core::UIFrameExt*>(ext), nullptr);
    delete ext;
}

} // namespace
