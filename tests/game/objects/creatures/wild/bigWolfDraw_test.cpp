// The big wolf's hunger bar and marks as drawn on the recorder: the fill's rows left after the
// hunger has cut them from the top, where they lie in the whole picture, the low fill below 0.1,
// the mark by the elapsed hunger, and the first mark fading from stage 4 on.
#include "game/map/mapDrawKit.h"

#include "game/objects/creatures/wild/cBigWolf.h"

namespace {

using Map::BigWolfStage;

struct sWolfQuad {
    int left, top, width, height;
    uint32_t alpha;
    bool operator==(const sWolfQuad&) const = default;
};

class BigWolfDraw : public MapDrawTest {
protected:
    void SetUp() override
    {
        MapDrawTest::SetUp();
        // Told apart by their widths.
        pictures = {{Map::WOLF_SLOT_BAR_FRAME, SolidSprite("frame.png", 16, 52)},
                    {Map::WOLF_SLOT_BAR_FILL, SolidSprite("fill.png", 10, 40)},
                    {Map::WOLF_SLOT_BAR_FILL_LOW, SolidSprite("low.png", 12, 40)},
                    {Map::WOLF_SLOT_MARK, SolidSprite("mark1.png", 14, 14)},
                    {Map::WOLF_SLOT_MARK + 1, SolidSprite("mark2.png", 18, 18)},
                    {Map::WOLF_SLOT_MARK + 2, SolidSprite("mark3.png", 20, 20)}};
        for (const auto& [slot, sprite] : pictures)
            wolf.anims[slot].sprite = sprite;
        wolf.currentAnim = Map::WOLF_SLOT_FED_IDLE; // no picture: only the bar and marks
        wolf.x = 300; // screen x 471 on the wide screen
        wolf.y = 400;
        wolf.animDeltas[Map::WOLF_SLOT_BAR_FRAME] = gPoint{60, -50};
        wolf.animDeltas[Map::WOLF_SLOT_BAR_FILL] = gPoint{60, -50};
        wolf.animDeltas[Map::WOLF_SLOT_MARK_PLACE] = gPoint{60, -90};
    }
    void TearDown() override
    {
        for (const auto& [slot, sprite] : pictures)
            wolf.anims[slot].sprite = nullptr;
        MapDrawTest::TearDown();
    }
    // Every textured quad one draw of the wolf makes.
    std::vector<sWolfQuad> Drawn()
    {
        const Map::sDrawContext context;
        std::vector<sWolfQuad> out;
        for (const gamefxtest::sDrawnQuad& q : DrawnQuads([&] { wolf.Draw(&context); }))
            out.push_back({q.left, q.top, q.width, q.height, q.colour >> 24});
        return out;
    }

    Map::cBigWolf wolf;
    std::vector<std::pair<int, CBaseSprite*>> pictures;
};

TEST_F(BigWolfDraw, TheFillShrinksFromTheTopAndTheMarkFollowsTheHunger)
{
    // The bar's point: (471 + 60, 400 - 50); the mark's: (531, 310).
    const sWolfQuad frame{523, 324, 16, 52, 255};
    const struct {
        const char* what;
        BigWolfStage stage;
        int elapsed; // of 1000 ms
        sWolfQuad fill;
        sWolfQuad mark;
    } cases[] = {
        {"satiety 1, stage 1",
         BigWolfStage::Fed,
         0,
         {526, 330, 10, 40, 255},
         {524, 303, 14, 14, 255}},
        {"satiety 0.5, stage 3",
         BigWolfStage::FedTwice,
         500,
         {526, 350, 10, 20, 255},
         {522, 301, 18, 18, 255}},
        {"satiety 0.05: the low fill",
         BigWolfStage::Fed,
         950,
         {525, 368, 12, 2, 255},
         {521, 300, 20, 20, 255}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        wolf.stage = c.stage;
        wolf.hungerTimer.SetPeriod(1000);
        wolf.hungerTimer.Start(c.elapsed);
        EXPECT_EQ(Drawn(), (std::vector<sWolfQuad>{frame, c.fill, c.mark}));
    }
    wolf.hungerTimer.SetPeriod(0);
    wolf.hungerTimer.value = 0;
    EXPECT_EQ(Drawn(), (std::vector<sWolfQuad>{frame, cases[0].fill, cases[0].mark}))
        << "a period of 0: full, the first mark";
    for (BigWolfStage stage : {BigWolfStage::Hungry, BigWolfStage::HungryAgain,
                               BigWolfStage::Stagger, BigWolfStage::Waiting}) {
        wolf.stage = stage;
        EXPECT_TRUE(Drawn().empty()) << "no bar in stage " << static_cast<int>(stage);
    }
}

TEST_F(BigWolfDraw, FromStage4TheFirstMarkFadesOverASecond)
{
    wolf.stage = BigWolfStage::Stagger;
    wolf.objectScale = 2.0f;
    wolf.fadeTimer.SetPeriod(1000);
    const struct {
        int elapsed;
        uint32_t alpha;
    } cases[] = {{0, 255}, {250, 191}, {500, 128}, {990, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.elapsed);
        wolf.fadeTimer.Start(c.elapsed);
        EXPECT_EQ(Drawn(), (std::vector<sWolfQuad>{{517, 296, 28, 28, c.alpha}}))
            << "the first mark at twice its size";
    }
    wolf.fadeTimer.Stop();
    EXPECT_TRUE(Drawn().empty()) << "faded out";
}

} // namespace
