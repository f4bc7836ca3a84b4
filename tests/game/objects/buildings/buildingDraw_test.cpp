// Drawing a building on the capturing recorder: the rising reveal of a building at work, the
// pulse of an upgrading one, and the plain frame otherwise.
#include "game/objects/buildingTestKit.h"

#include "game/fx/fxQuadCapture.h"

namespace {

using Map::cBuilding;
namespace BS = Map::BuildingState;

class BuildingDraw : public BuildingTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first because the capture and the sprite file below both use the
        // work folder it prepares.
        BuildingTest::SetUp();
        capture.Start(work, 1024);
        const imgtest::Bytes png = imgtest::writePng(imgtest::solidRgba(40, 80, 255));
        work.Write("frame.png", std::string(png.begin(), png.end()));
        frame = grLoadSprite("frame.png");
        ASSERT_NE(frame, nullptr);
    }
    void TearDown() override
    {
        // The test's buildings share one borrowed frame, so their slots are emptied before the map
        // destroys them. The capture stops only after the map is gone, and the base comes last,
        // the reverse of SetUp.
        for (cBuilding* building : shown)
            for (Core::cAnimationPlayer& player : building->anims)
                player.sprite = nullptr;
        cMap::Destroy();
        capture.Stop();
        BuildingTest::TearDown();
    }
    // A building at (300, 400) showing the 40 x 80 frame in slots 0 and 7.
    cBuilding* Show(const std::string& keys)
    {
        cBuilding* building = Load(keys);
        // Load puts a building at (400, 400). Moving x alone makes the two coordinates differ, so
        // a swap of x and y would show in the quads.
        building->x = 300;
        building->anims[0].sprite = frame;
        building->anims[7].sprite = frame;
        // TearDown empties the slots of the buildings listed here; one that is removed earlier
        // must leave the list as well.
        shown.push_back(building);
        return building;
    }
    std::vector<gamefxtest::sDrawnQuad> Draw(cBuilding* building)
    {
        Map::sDrawContext context;
        return capture.Frame([&] { building->Draw(&context); });
    }
    // The v coordinates of the textured quads drawn, top and bottom, in order.
    static std::vector<std::pair<float, float>> SourceRows()
    {
        std::vector<std::pair<float, float>> rows;
        // Four vertices make a quad. Vertices 0 and 2 are opposite corners, so their v values give
        // its top and bottom rows. The draws read are those of the last captured frame, so Draw
        // has to come first.
        for (const sCapturedDraw& d : rdCapturedDraws())
            if (d.textured)
                for (size_t i = 0; i + 3 < d.vertices.size(); i += 4)
                    rows.push_back({d.vertices[i].v, d.vertices[i + 2].v});
        return rows;
    }

    gamefxtest::QuadCapture capture;
    CBaseSprite* frame = nullptr;
    std::vector<cBuilding*> shown;
};

TEST_F(BuildingDraw, RisingRevealSplitsTheFrameByTheProgress)
{
    cBuilding* building = Show("state=1\n");
    building->state = BS::Building;
    building->operation.progressTimer.SetPeriod(4000);
    // Progress is 1000 / 4000 = 0.25, so the finished look takes the lowest 0.25 * 80 = 20 rows
    // and the unbuilt look keeps the 60 above.
    building->operation.progressTimer.Start(1000); // progress 0.25
    const std::vector<gamefxtest::sDrawnQuad> quads = Draw(building);
    ASSERT_EQ(quads.size(), 2u);
    // Slot 7's rows 0..60 above slot 0's rows 60..80, both centred on (300, 400).
    EXPECT_EQ(quads[0].left, 280);
    // The 80 high frame centred on 400 starts at 360; the split is 60 rows lower, at 420, where
    // the second quad begins.
    EXPECT_EQ(quads[0].top, 360);
    EXPECT_EQ(quads[0].width, 40);
    EXPECT_EQ(quads[0].height, 60);
    EXPECT_EQ(quads[1].left, 280);
    EXPECT_EQ(quads[1].top, 420);
    EXPECT_EQ(quads[1].height, 20);
    const std::vector<std::pair<float, float>> rows = SourceRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_FLOAT_EQ(rows[0].second, rows[1].first) << "the source continues where it split";
    // Only the ratio 60 / 20 = 3 is compared, so the result does not depend on the size of the
    // texture that holds the frame.
    EXPECT_NEAR((rows[0].second - rows[0].first) / (rows[1].second - rows[1].first), 3.0f,
                1e-3f);
}

TEST_F(BuildingDraw, RepairingRevealsTheSameWay)
{
    cBuilding* building = Show("state=4\n");
    building->state = BS::Repairing;
    // At progress 0 and 1 one of the two parts has no rows and is not drawn, which leaves a single
    // quad of 80. Halfway, 2000 / 4000, gives two of 40.
    for (const auto& [elapsed, heights] : std::vector<std::pair<int, std::vector<int>>>{
             {0, {80}}, {2000, {40, 40}}, {4000, {80}}}) {
        SCOPED_TRACE(elapsed);
        building->operation.progressTimer.SetPeriod(4000);
        building->operation.progressTimer.Start(elapsed);
        std::vector<int> drawn;
        for (const gamefxtest::sDrawnQuad& q : Draw(building))
            drawn.push_back(q.height);
        EXPECT_EQ(drawn, heights);
    }
}

TEST_F(BuildingDraw, UpgradingBuildingIsDrawnWithThePulse)
{
    cBuilding* building = Show("upgradeLevelMax=1\n");
    building->SetState(BS::Upgrading, false);
    // Ten steps of 25 ms bring the pulse to 250 ms, where the scale is 1.05: 40 becomes 42 and 80
    // becomes 84.
    for (int ms = 0; ms < 250; ms += 25)
        building->Update(25);
    const std::vector<gamefxtest::sDrawnQuad> quads = Draw(building);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].width, 42);
    EXPECT_EQ(quads[0].height, 84);
}

TEST_F(BuildingDraw, BuiltAndUnbuiltDrawTheirSlot)
{
    for (const char* keys : {"state=0\n", "state=1\n"}) {
        SCOPED_TRACE(keys);
        cBuilding* building = Show(keys);
        const std::vector<gamefxtest::sDrawnQuad> quads = Draw(building);
        ASSERT_EQ(quads.size(), 1u);
        EXPECT_EQ(quads[0].height, 80);
        EXPECT_EQ(quads[0].top, 360);
        // The removed building is dropped by the map's next update. The list is then cleared so
        // that TearDown does not reach for a building that is gone.
        building->Remove();
        gMap->Update(0);
        shown.clear();
    }
}

TEST_F(BuildingDraw, SignIsDrawnAtTheBoundBoxCorner)
{
    cBuilding* building = Show("boundXS=60\nboundYS=50\n");
    // The sign borrows the same frame, so its size is known. Its centre is the building's place
    // less the bound size, 300 - 60 = 240 and 400 - 50 = 350; half of 40 x 80 off that gives 220
    // and 310.
    building->yesSign.sprite = frame;
    building->ShowSign(true);
    const std::vector<gamefxtest::sDrawnQuad> quads = Draw(building);
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0].top, 360) << "the building";
    EXPECT_EQ(quads[1].left, 220) << "the sign centred on (240, 350)";
    EXPECT_EQ(quads[1].top, 310);
}

} // namespace
