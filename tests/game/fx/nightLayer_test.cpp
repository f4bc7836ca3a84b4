// The night layer: the light levels around lights (the full pass's values, brought up to date
// only when the lights changed), the darkness test on and off the grid, the light list, the
// flicker drawn from the game stream, the drawing in runs that skip fully lit stretches and what
// the screen does not show, each stretch of one level as one quad (on the recorder), and the
// level's reference to it.
#include "core/util/Random.h"
#include "core/util/dbgLog.h"
#include "core/util/gameScreen.h"
#include "engine/graphics/grDevice.h"
#include "game/fx/cDarkFog.h"
#include "game/fx/cLightSource.h"
#include "game/map/mapLevel.h"
#include "nightLayerKit.h"
#include "support/rdDrawCapture.h"
#include "support/tempWorkFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace nighttest;

// Cell (142, 78) samples the screen point (683, 384).
constexpr int kCellColumn = 142, kCellRow = 78;
// 142 * 4.8098593 is 683 and 78 * 4.923077 is 384, apart from float rounding, so a light placed
// here is at distance 0 from its cell.
constexpr int kCellX = 683, kCellY = 384;

// Works on a night layer that was not loaded and has no graphics device: levels, darkness test,
// light list and flicker need neither. The stream starts from the same state in each test, so the
// flicker repeats from run to run. The layer stores the addresses of the lights that the tests
// own, and those have to stay alive as long as the layer reads them.
class NightLayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gameSetScreenValues(1366, 768, 171);
        Random::gGameState = 2024;
    }
    void TearDown() override { gameSetScreenValues(1024, 768, 0); }
    // GetLevel() brings the grid up to date first, so a test may change a light and read the level
    // straight away, and afterwards the vertex colours that belong to it.
    float Level(int column = kCellColumn, int row = kCellRow) { return fog.GetLevel(column, row); }
    // The darkness test at a game-screen point.
    bool DarkAtScreen(int x, int y) { return fog.IsDark({x - gameSideOffset(), y}); }
    // Compares for equality, not nearness: the night layer has to add and clamp in the same order
    // as the plain pass to end on the same floats. Cells are counted, so a failure gives one
    // number instead of thousands of messages.
    void ExpectFullPass()
    {
        const std::vector<float> expected = FullPassLevels(Registered(fog));
        fog.Refresh();
        int differing = 0;
        for (size_t i = 0; i < expected.size(); ++i)
            differing += fog.levels[i] != expected[i];
        EXPECT_EQ(differing, 0) << "cells whose level differs from the full pass";
    }

    Map::cDarkFog fog;
};

TEST_F(NightLayerTest, WithoutLightsEveryCellIsAlmostBlack)
{
    fog.Refresh();
    for (float level : fog.levels)
        ASSERT_FLOAT_EQ(level, 0.01f);
    // (1 - 0.01) * 255 is 252.45, cut to 252; the colour bits below the alpha are 0.
    for (uint32_t colour : fog.vertexColours)
        ASSERT_EQ(colour, 252u << 24) << "black at alpha 252";
    EXPECT_TRUE(DarkAtScreen(kCellX, kCellY));
    // The value before OnLevelLoaded(); the loaded layer of the drawing tests has 91.
    EXPECT_EQ(fog.layer, 100);
    EXPECT_FALSE(fog.HasFlag(Map::OBJECT_CLICKABLE));
}

TEST_F(NightLayerTest, ALightBrightensTheCellsWithinItsEllipse)
{
    // The level is 0.01 plus (1 - d / 100) squared, with the vertical distance taken 1.3 times. 50
    // beside gives 0.01 + 0.25 = 0.26; 50 above counts as 65 and gives 0.01 + 0.1225; 80 above
    // counts as 104 and is out of reach. On the cell itself 1.01 is clamped to 1.
    struct sCase {
        const char* where;
        int lightX, lightY;
        float level;
        bool dark;
    } cases[] = {
        {"50 pixels beside", kCellX - 50, kCellY, 0.26f, false},
        {"50 pixels beside, other side", kCellX + 50, kCellY, 0.26f, false},
        {"50 pixels above (65 with the factor)", kCellX, kCellY - 50, 0.1325f, false},
        {"50 pixels below", kCellX, kCellY + 50, 0.1325f, false},
        {"80 pixels above (104 with the factor)", kCellX, kCellY - 80, 0.01f, true},
        {"100 pixels beside: on the radius", kCellX + 100, kCellY, 0.01f, true},
        {"on the cell", kCellX, kCellY, 1.0f, false},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.where);
        cLightSource light = MakeLight(c.lightX, c.lightY, 1.0f, 100.0f);
        fog.AddLight(&light);
        // The levels are computed from intensity, not from baseIntensity, so it is pinned here,
        // after AddLight() has restarted the flicker.
        light.intensity = 1.0f;
        EXPECT_NEAR(Level(), c.level, 1e-5f);
        EXPECT_EQ(DarkAtScreen(kCellX, kCellY), c.dark);
        // A row holds 568 colours, two for each of 284 columns: the upper vertex at 2 * column and
        // the lower one right after it. Both carry the alpha of the cell.
        const uint32_t alpha = fog.vertexColours[size_t(kCellRow) * 568 + 2 * kCellColumn] >> 24;
        EXPECT_EQ(alpha, uint32_t((1.0f - Level()) * 255.0f));
        EXPECT_EQ(fog.vertexColours[size_t(kCellRow) * 568 + 2 * kCellColumn + 1] >> 24, alpha);
        ExpectFullPass();
        // The answer is the index the entry had. The light is local to the loop, so it must leave
        // the list before it goes out of scope.
        EXPECT_EQ(fog.RemoveLight(&light), 0);
    }
}

TEST_F(NightLayerTest, ALightAddedTwiceCountsTwiceUntilOneEntryIsRemoved)
{
    cLightSource a = MakeLight(kCellX - 50, kCellY, 1.0f, 100.0f);
    cLightSource b = MakeLight(100, 100, 1.0f, 100.0f);
    cLightSource absent;
    fog.AddLight(&a);
    fog.AddLight(&b);
    fog.AddLight(&a);
    a.intensity = 1.0f;
    // Both entries read the same light: 0.01 + 0.25 + 0.25. The light at (100, 100) is too far
    // away to add anything.
    EXPECT_NEAR(Level(), 0.51f, 1e-5f);
    // An index of an entry is below the count, so an answer equal to the count means not found.
    EXPECT_EQ(fog.RemoveLight(&absent), 3) << "the count when absent";
    EXPECT_EQ(fog.RemoveLight(&a), 0) << "the first entry";
    // The entries behind the removed one move up and keep their order, which matters because
    // levels are clamped light by light.
    ASSERT_EQ(fog.lights.Count(), 2);
    EXPECT_EQ(fog.lights.At(0), &b);
    EXPECT_EQ(fog.lights.At(1), &a);
    EXPECT_NEAR(Level(), 0.26f, 1e-5f);
    EXPECT_EQ(fog.RemoveLight(&a), 1);
    EXPECT_NEAR(Level(), 0.01f, 1e-6f);
}

TEST_F(NightLayerTest, LevelsClampAfterEachLightInRegistrationOrder)
{
    // Strong lights reach 1 before a weak one adds: the clamp after each keeps 1.
    std::vector<cLightSource> lights = {MakeLight(kCellX, kCellY, 3.0f, 260.0f),
                                        MakeLight(kCellX + 30, kCellY, 0.4f, 60.0f),
                                        MakeLight(0, 0, 2.5f, 260.0f),
                                        MakeLight(1360, 760, 2.5f, 400.0f),
                                        MakeLight(-100, 400, 2.0f, 300.0f)};
    for (cLightSource& light : lights) {
        fog.AddLight(&light);
        light.intensity = light.baseIntensity;
    }
    // The light at (-100, 400) stands outside the grid and still reaches its left columns, so a
    // light's centre need not be on the grid for its glow to count.
    ExpectFullPass();
    // The first light gives 0.01 + 3, clamped to 1; the second adds 0.25 * 0.4 = 0.1 and is
    // clamped back to 1.
    EXPECT_FLOAT_EQ(Level(), 1.0f);
    EXPECT_FALSE(DarkAtScreen(5, 5));
}

TEST_F(NightLayerTest, PointsOffTheGridAreDarkOnBothScreenWidths)
{
    // The side offset is added to the map x before the grid is consulted: on the wide screen -150
    // becomes 21 and is on the grid, -200 becomes -29 and is off it, and 1300 becomes 1471, past
    // the last column.
    struct sCase {
        int width, sideOffset;
        gPoint mapPoint;
        bool dark;
    } cases[] = {
        {1366, 171, {-200, 384}, true}, {1024, 0, {-200, 384}, true},
        {1366, 171, {500, -20}, true},  {1366, 171, {500, 800}, true},
        {1366, 171, {1300, 384}, true}, {1024, 0, {1400, 384}, true},
        {1366, 171, {-150, 384}, false}, {1024, 0, {500, 384}, false},
    };
    // Strong enough to bring every cell to 1: the farthest one is about 850 away, which still
    // leaves over 3 before the clamp. A dark answer can therefore only mean a point off the grid.
    cLightSource everywhere = MakeLight(683, 384, 5.0f, 5000.0f);
    fog.AddLight(&everywhere);
    everywhere.intensity = 5.0f;
    for (const sCase& c : cases) {
        // The same layer answers for both widths, so the side offset has to be read at each call
        // and not kept from an earlier one.
        gameSetScreenValues(c.width, 768, c.sideOffset);
        EXPECT_EQ(fog.IsDark(c.mapPoint), c.dark)
            << c.width << " wide, map point " << c.mapPoint.x << ", " << c.mapPoint.y;
    }
}

TEST_F(NightLayerTest, LevelsAreComputedAgainOnlyWhenTheLightsChanged)
{
    cLightSource a = MakeLight(300, 420, 2.5f, 260.0f);
    cLightSource b = MakeLight(760, 300, 2.5f, 260.0f);
    fog.Refresh();
    EXPECT_EQ(fog.recomputeCount, 1) << "the first computation";
    fog.Refresh();
    // The darkness test refreshes too, and must find the grid up to date.
    fog.IsDark({100, 100});
    EXPECT_EQ(fog.recomputeCount, 1);

    // Applied one after the other to the same layer. Several write straight into a light, with no
    // call that tells the night layer, so it has to notice by itself at the next read.
    const struct {
        const char* change;
        std::function<void()> apply;
    } changes[] = {
        {"a light added", [&] { fog.AddLight(&a); }},
        {"another added", [&] { fog.AddLight(&b); }},
        {"moved", [&] { a.x += 3; }},
        {"moved down", [&] { b.y -= 1; }},
        {"another radius", [&] { a.radius = 200.0f; }},
        {"a flicker step", [&] { fog.Update(25); }},
        {"another intensity", [&] { b.intensity = 0.5f; }},
        {"removed", [&] { fog.RemoveLight(&a); }},
    };
    int expected = 1;
    for (const auto& c : changes) {
        SCOPED_TRACE(c.change);
        c.apply();
        // Two readers follow each change: the first one pays for the new levels, the second must
        // find them done.
        fog.IsDark({100, 100});
        fog.Refresh();
        EXPECT_EQ(fog.recomputeCount, ++expected) << "once";
        ExpectFullPass();
        // ExpectFullPass() refreshes once more, and that must cost nothing either.
        EXPECT_EQ(fog.recomputeCount, expected);
    }
}

TEST_F(NightLayerTest, RegisteringRestartsTheFlickerWithTwoLoggedDraws)
{
    TempWorkFolder work;
    dbgLogOpen("game.log");
    dbgLogEnable();
    cLightSource light = MakeLight(300, 420, 2.0f, 260.0f);
    // Copied before the registration; stepping the copy twice has to end where the real stream
    // ends.
    uint32_t state = Random::gGameState;
    fog.AddLight(&light);
    Random::Step(state);
    Random::Step(state);
    EXPECT_EQ(Random::gGameState, state) << "two draws of the game stream";
    dbgLogFlush();
    const std::string log = work.Read("game.log");
    // Closed while the temporary folder still exists, since the log file lies in it.
    dbgLogClose();
    size_t lines = 0;
    // Continues one character past each find, so every occurrence in the log is counted once.
    for (size_t at = log.find("[Random - getPeriod ]"); at != std::string::npos;
         at = log.find("[Random - getPeriod ]", at + 1))
        ++lines;
    EXPECT_EQ(lines, 2u) << log;

    EXPECT_FLOAT_EQ(light.from, 2.0f) << "the first drift starts from the base";
    EXPECT_FLOAT_EQ(light.intensity, 2.0f);
    EXPECT_FALSE(light.flickerTimer.IsStopped());
    EXPECT_EQ(light.flickerTimer.value, 0);
    // The step is an amount per millisecond: a drift from 2.0 to 2.3 over 600 ms would have a step
    // of 0.0005.
    EXPECT_FLOAT_EQ(light.step, (light.to - light.from) / float(light.flickerTimer.period));
    EXPECT_EQ(light.target, light.to);
}

TEST_F(NightLayerTest, DriftsReachTheirTargetAndStayWithinTheirRanges)
{
    cLightSource light = MakeLight(300, 420, 2.0f, 260.0f);
    fog.AddLight(&light);
    int restarts = 0;
    for (int i = 0; i < 300; ++i) {
        SCOPED_TRACE(i);
        const int period = light.flickerTimer.period;
        ASSERT_GE(period, 300);
        ASSERT_LE(period, 1500);
        // The range stays around the base intensity and not around the previous target, so a long
        // chain of drifts cannot wander away.
        ASSERT_GE(light.to, 2.0f * 0.85f - 1e-5f);
        ASSERT_LE(light.to, 2.0f * 1.15f + 1e-5f);
        // Kept aside, because the second update ends the drift and puts the next one's values in
        // their place.
        const float from = light.from, to = light.to;
        // The two parts add up to the period even when it is odd, 301 as 150 and 151, so each turn
        // of the loop ends exactly one drift.
        fog.Update(period / 2);
        EXPECT_NEAR(light.intensity, from + (to - from) * float(period / 2) / float(period),
                    1e-4f);
        fog.Update(period - period / 2); // the drift ends: the intensity lands on its target
        EXPECT_FLOAT_EQ(light.from, to) << "the next drift starts from the previous target";
        EXPECT_FLOAT_EQ(light.intensity, to);
        ++restarts;
    }
    EXPECT_EQ(restarts, 300);
}

TEST_F(NightLayerTest, TheLevelsReferenceIsClearedWhenTheNightLayerGoes)
{
    auto night = std::make_unique<Map::cDarkFog>();
    // Set by hand, as no level is loaded here; the layer's own destruction has to clear it.
    gNightObject = night.get();
    EXPECT_EQ(Map::mapNightLayer(), night.get());
    night.reset();
    EXPECT_EQ(gNightObject, nullptr);
    EXPECT_EQ(Map::mapNightLayer(), nullptr);

    Map::cObject other; // an object of another class named "Night"
    gNightObject = &other;
    // The global can hold any map object, so the lookup has to check the class before it answers
    // with a night layer.
    EXPECT_EQ(Map::mapNightLayer(), nullptr);
    auto gone = std::make_unique<Map::cObject>(); // and one deleted since
    gNightObject = gone.get();
    gone.reset();
    EXPECT_EQ(Map::mapNightLayer(), nullptr);
    gNightObject = nullptr;
}

// ---- Drawing on the recorder --------------------------------------------------------------------

class NightDrawTest : public NightLayerTest {
protected:
    void SetUp() override
    {
        NightLayerTest::SetUp();
        // Comes before grInit(), so that the render system made there is the recording one.
        rdUseDrawCapture();
        ASSERT_EQ(grInit(1366, 768, 32, 0, 0, &token), GR_INIT_OK);
        // Made after grInit(), the reverse of the order in TearDown(), because its sprite and
        // target depend on the render system.
        night = std::make_unique<Map::cDarkFog>();
        night->OnLevelLoaded();
    }
    void TearDown() override
    {
        night.reset(); // its sprite and target go before the render system
        grDone(false);
        rdSetSystemFactory(nullptr);
        NightLayerTest::TearDown();
    }
    // The untextured strips and the textured draws of one frame.
    void Frame()
    {
        rdCapturedDraws().clear();
        ASSERT_TRUE(grBeginScene());
        Map::sDrawContext context;
        night->Draw(&context);
        grEndScene();
        // The untextured draws lay the darkness into the target, and the textured one puts the
        // target on the screen; sorted apart, each can be counted by itself.
        strips.clear();
        textured.clear();
        for (const sCapturedDraw& draw : rdCapturedDraws())
            (draw.textured ? textured : strips).push_back(draw);
    }

    int token = 0;
    std::unique_ptr<Map::cDarkFog> night;
    std::vector<sCapturedDraw> strips, textured;
};

TEST_F(NightDrawTest, WithoutLightsTheRowsAreOneQuadOverTheTarget)
{
    EXPECT_EQ(night->layer, 91);
    EXPECT_EQ(night->columns, 284);
    EXPECT_EQ(night->rows, 156);
    Frame();
    ASSERT_EQ(strips.size(), 1u) << "every row one level over the same columns";
    const sCapturedDraw& strip = strips[0];
    EXPECT_EQ(strip.type, uint32_t(RD_PT_TRIANGLESTRIP));
    // 284 columns of one colour come down to the first and the last pair of vertices, and rows
    // with equal quads are joined below each other.
    ASSERT_EQ(strip.vertices.size(), 4u);
    EXPECT_EQ(strip.vertices[0].x, 0.0f);
    EXPECT_EQ(strip.vertices[0].y, 0.0f);
    // A cell is 3 target pixels high and wide: 156 rows end at 468, and the last of 284 vertex
    // columns stands at 283 * 3 = 849.
    EXPECT_EQ(strip.vertices[1].y, 468.0f) << "the lower edge of row 155";
    EXPECT_EQ(strip.vertices[3].x, 849.0f) << "the last column of vertices";
    EXPECT_EQ(strip.vertices[3].y, 468.0f);
    for (const sCapturedVertex& vertex : strip.vertices)
        EXPECT_EQ(vertex.diffuse, 252u << 24);
    EXPECT_EQ(strip.blendOn, 1u);
    EXPECT_EQ(strip.srcBlend, uint32_t(RD_BLEND_SRCALPHA));
    EXPECT_EQ(strip.destBlend, uint32_t(RD_BLEND_INVSRCALPHA));
    ASSERT_EQ(textured.size(), 1u) << "the target stretched over the screen";
    const std::vector<sCapturedVertex>& quad = textured[0].vertices;
    ASSERT_EQ(quad.size(), 4u);
    EXPECT_FLOAT_EQ(quad[0].x, 0.0f);
    EXPECT_FLOAT_EQ(quad[0].y, 0.0f);
    // The stretch goes 10 pixels past the right edge of the 1366 screen.
    EXPECT_FLOAT_EQ(quad[3].x, 1376.0f);
    EXPECT_FLOAT_EQ(quad[3].y, 768.0f);
    EXPECT_EQ(quad[0].diffuse, 0xFF000000u);
}

TEST_F(NightDrawTest, ARowWithoutRunsEndsTheQuadOfTheRowsAbove)
{
    Frame(); // the levels computed; they stay until a light changes
    for (int k = 0; k < 568; ++k)
        night->vertexColours[50 * 568 + k] = 0u; // row 50 fully lit
    Frame();
    // A quad may not span a row that draws nothing: the upper one ends at 50 * 3 = 150 and the
    // lower one starts at 51 * 3 = 153, which leaves row 50 open.
    ASSERT_EQ(strips.size(), 2u);
    EXPECT_EQ(strips[0].vertices[0].y, 0.0f);
    EXPECT_EQ(strips[0].vertices[1].y, 150.0f) << "rows 0..49";
    EXPECT_EQ(strips[1].vertices[0].y, 153.0f) << "rows 51..155";
    EXPECT_EQ(strips[1].vertices[1].y, 468.0f);
}

TEST_F(NightDrawTest, RowsThroughAStrongLightSplitIntoTwoRuns)
{
    cLightSource light = MakeLight(683, 384, 2.5f, 260.0f);
    night->AddLight(&light);
    light.intensity = 2.5f;
    Frame();
    // Row 78 passes through the light: dark, the pool's rim, fully lit, the rim, dark.
    int splitRows = 0;
    std::vector<std::pair<int, int>> runs78;
    for (int r = 0; r < 156; ++r) {
        std::vector<std::pair<int, int>> runs;
        // Reports the runs as first vertex and count, before flat stretches are merged; the
        // captured strips are compared with these below.
        night->ForEachRun(r, [&](int first, int count) { runs.push_back({first, count}); });
        if (r == 78)
            runs78 = runs;
        splitRows += runs.size() == 2;
    }
    EXPECT_GT(splitRows, 10) << "every row through the fully lit middle";
    // The rows out of the light's reach (above y 384 - 260 / 1.3 and below y 384 + 200) are one
    // quad each side; the rows it reaches a strip per run.
    ASSERT_GE(strips.size(), 2u);
    EXPECT_EQ(strips.front().vertices.size(), 4u);
    EXPECT_EQ(strips.front().vertices[0].y, 0.0f);
    EXPECT_GT(strips.front().vertices[1].y, 100.0f);
    EXPECT_EQ(strips.back().vertices.size(), 4u);
    EXPECT_EQ(strips.back().vertices[1].y, 468.0f);
    size_t row78 = 0;
    // The top edge of a strip is 3 * row, so the first one at 234 is the left run of row 78, and
    // its right run follows directly.
    while (row78 < strips.size() && strips[row78].vertices[0].y != 3.0f * 78)
        ++row78;
    ASSERT_LE(row78 + 2, strips.size());
    ASSERT_EQ(runs78.size(), 2u);
    // Counts vertices, two to a column; the light's column 142 therefore begins at vertex 284.
    const int lastOfFirst = runs78[0].first + runs78[0].second - 1;
    EXPECT_EQ(runs78[0].first, 0);
    EXPECT_LT(lastOfFirst, 2 * 142) << "the first run ends left of the light";
    EXPECT_GT(runs78[1].first, 2 * 142) << "the second begins right of it";
    EXPECT_EQ(runs78[1].first + runs78[1].second, 568) << "and runs to the row's end";
    for (int k = lastOfFirst + 1; k < runs78[1].first; ++k)
        EXPECT_EQ(night->vertexColours[78 * 568 + k] >> 24, 0u) << "skipped: fully lit";
    for (size_t i = 0; i < 2; ++i) {
        const sCapturedDraw& strip = strips[row78 + i];
        ASSERT_LT(strip.vertices.size(), size_t(runs78[i].second)) << "the dark stretch merged";
        // Halving a vertex index gives its column: vertex 284 is column 142, at x 426.
        EXPECT_EQ(strip.vertices[0].x, 3.0f * float(runs78[i].first / 2));
        EXPECT_EQ(strip.vertices[0].y, 3.0f * 78);
        // first + count is one past the end: 0 + 568 gives 568 / 2 - 1 = 283, the last column.
        const int lastColumn = (runs78[i].first + runs78[i].second) / 2 - 1;
        EXPECT_EQ(strip.vertices.back().x, 3.0f * float(lastColumn));
    }
    // The clear column at the start lets the alpha rise from 0 across the first cell; without it
    // the darkness would begin with a hard edge.
    EXPECT_EQ(night->vertexColours[78 * 568 + runs78[1].first] >> 24, 0u)
        << "a run begins two vertices before the first one of non-zero alpha";
    EXPECT_NE(night->vertexColours[78 * 568 + runs78[1].first + 2] >> 24, 0u);
}

TEST_F(NightDrawTest, OnTheNarrowScreenTheStripsEndWhereTheScreenStopsShowingThem)
{
    // Changes only the game size, after the layer was loaded for the wide screen, so the drawing
    // has to go by the size in force at each frame.
    grSetGameSize(1024, 768);
    Frame();
    ASSERT_EQ(strips.size(), 1u);
    ASSERT_EQ(strips[0].vertices.size(), 4u);
    EXPECT_EQ(strips[0].vertices.back().x, 639.0f) << "vertex columns 0..213";
    EXPECT_GE(strips[0].vertices.back().x, 636.0f)
        << "texel 634 (screen x 1023 samples 633 and 634) lies within the strip";
    ASSERT_EQ(textured.size(), 1u);
    EXPECT_FLOAT_EQ(textured[0].vertices[3].x, 1376.0f) << "the stretch is the same";
}

TEST(NightShown, TheColumnsAndRowsTheScreenSamples)
{
    struct sCase {
        int width, height, lastColumn, lastRow;
    };
    // The last column is two past the cell of the last texel sampled: 634 / 3 is 211, which gives
    // 213, and an empty screen gives 0 + 2. Results stop at the grid's last column and row, 283
    // and 155.
    const sCase cases[] = {
        {1366, 768, 283, 155}, // the wide screen: all but what lies past 1366
        {1024, 768, 213, 155}, // texel 634, in the cell of column 211
        {1024, 384, 213, 80},
        {0, 0, 2, 2},
    };
    for (const sCase& c : cases) {
        const Map::sNightShown shown = Map::mapNightShown(c.width, c.height);
        EXPECT_EQ(shown.lastColumn, c.lastColumn) << c.width;
        EXPECT_EQ(shown.lastRow, c.lastRow) << c.height;
    }
    struct sRun {
        int first, count, cut; // cut 0: nothing left
    };
    // On the narrow screen the vertices end at 2 * 214 = 428: a run from 420 keeps 8, and one from
    // 425 keeps 3. From 426 only two would be left, which make no triangle, so the run is dropped;
    // the run from 2 lies wholly inside and keeps its 6.
    const sRun runs[] = {{0, 568, 428}, {420, 20, 8}, {425, 10, 3}, {426, 10, 0}, {500, 10, 0}, {2, 6, 6}};
    const Map::sNightShown narrow = Map::mapNightShown(1024, 768);
    for (const sRun& run : runs) {
        // The call shortens the count in place, so it works on a copy; when the answer is false
        // the count is not looked at.
        int count = run.count;
        EXPECT_EQ(Map::mapNightShownRun(narrow, run.first, count), run.cut != 0) << run.first;
        if (run.cut != 0) {
            EXPECT_EQ(count, run.cut) << run.first;
        }
    }
}

TEST(NightMergeFlat, PairsInsideAStretchOfOneColourGo)
{
    // Column pairs by colour letter; the pairs kept, by index.
    struct sCase {
        const char* pairs;
        std::vector<int> kept;
    };
    // A pair goes only when the pairs on both sides have its colour. In AAABCCC, 1 and 5 go, while
    // 2 and 4 stay because the fades to and from B end there; without 2 the fade from A would
    // stretch over three columns.
    const sCase cases[] = {
        {"AAAA", {0, 3}},
        {"AB", {0, 1}},
        {"AAABCCC", {0, 2, 3, 4, 6}},
        {"ABABAB", {0, 1, 2, 3, 4, 5}},
        {"AAABAAA", {0, 2, 3, 4, 6}},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.pairs);
        const int pairs = int(std::strlen(c.pairs));
        std::vector<float> positions;
        std::vector<uint32_t> colours;
        for (int j = 0; j < pairs; ++j) {
            // The letter serves as the alpha, so equal letters are equal colours.
            const uint32_t colour = uint32_t(c.pairs[j]) << 24;
            // Each pair is x and y of the upper vertex, then of the lower one: four floats and two
            // colours, the layout the checks below index by.
            positions.insert(positions.end(), {3.0f * j, 0.0f, 3.0f * j, 3.0f});
            colours.insert(colours.end(), {colour, colour});
        }
        std::vector<float> keptPositions;
        std::vector<uint32_t> keptColours;
        // Both the count passed in and the count returned are in vertices, twice the number of
        // pairs.
        const int kept = Map::mapNightMergeFlat(positions.data(), colours.data(), 2 * pairs,
                                                keptPositions, keptColours);
        ASSERT_EQ(kept, int(2 * c.kept.size()));
        for (size_t i = 0; i < c.kept.size(); ++i) {
            EXPECT_EQ(keptPositions[4 * i], 3.0f * c.kept[i]);
            EXPECT_EQ(keptPositions[4 * i + 3], 3.0f) << "the pair's lower vertex";
            EXPECT_EQ(keptColours[2 * i], uint32_t(c.pairs[c.kept[i]]) << 24);
        }
    }
}

TEST_F(NightDrawTest, ASecondFrameWithoutUpdateComputesNothing)
{
    cLightSource light = MakeLight(683, 384, 2.5f, 260.0f);
    night->AddLight(&light);
    Frame();
    // Taken after the first frame, which had to compute the levels for the new light.
    const int computed = night->recomputeCount;
    Frame();
    EXPECT_EQ(night->recomputeCount, computed);
    // Moves the light's intensity along its drift, so the levels of the last frame no longer fit.
    night->Update(25);
    Frame();
    EXPECT_EQ(night->recomputeCount, computed + 1) << "the flicker stepped";
}

} // namespace
