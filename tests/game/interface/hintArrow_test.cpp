// The hint arrow: which requests show a target and for how long, the list growing past its
// inline slots, and the arrow drawn on the screen-centre side of each target, pointing at it,
// bobbing towards it. On demo level 1 through the scenario kit with the interface.
#include "hintTestKit.h"

#include "core/util/gameScreen.h"
#include "game/hintArrowTargets.h"
#include "game/interface/cObjectHintMarker.h"
#include "support/rdDrawCapture.h"

#include <cmath>
#include <numbers>

namespace {

using hinttest::LevelOneHints;

// Works on the arrow that the level itself brings, found by type, and adds plain objects at chosen
// points as targets. Tests that check places in pixels rely on the 1024-wide screen set here.
class HintArrow : public LevelOneHints {
protected:
    void SetUp() override
    {
        LevelOneHints::SetUp();
        gameSetScreenValues(1024, 768, 0); // the layout's width: no side offset
        marker = dynamic_cast<Icon::cObjectHintMarker*>(
            gMap->FindByType("icon", "objectHintMarker"));
        ASSERT_NE(marker, nullptr) << "the level's arrow";
    }
    // A plain object on the map at the point; its id.
    int32_t AddTargetObject(int x, int y)
    {
        // Handed to the map as a raw pointer and not deleted here. Tests keep only the id and look
        // the object up again when they want to move it.
        auto* object = new Map::cObject();
        object->id = gObjectFactory->nextId++;
        object->SetPosition(gPointF{static_cast<float>(x), static_cast<float>(y)});
        return gMap->AddObject(object);
    }
    bool Shown(int32_t id) const { return hintShown(*marker, id); }

    Icon::cObjectHintMarker* marker = nullptr;
};

TEST_F(HintArrow, IsAVisibleArrowOnTheTopLayer)
{
    EXPECT_FALSE(marker->IsHidden());
    EXPECT_FALSE(marker->HasFlag(Map::OBJECT_CLICKABLE));
    EXPECT_EQ(marker->layer, 100);
    EXPECT_EQ(marker->currentAnim, 0);
    EXPECT_NE(marker->anims[0].sprite, nullptr) << "ObjectHint_Arrow";
    EXPECT_EQ(marker->targets.Count(), 0);
}

TEST_F(HintArrow, RequestSequences)
{
    enum { kFood, kGone, kNone }; // Food1, an id no object has, -1
    struct sRequest {
        int who;
        bool force;
        bool answer;
    };
    // Each row is a run of requests for a single id, with the answer expected from each. An
    // unforced request shows the target only when it is the third, a forced one at once if the
    // object exists.
    const struct {
        const char* what;
        std::vector<sRequest> requests;
        bool shownAfter;
    } cases[] = {
        {"three unforced: the third shows",
         {{kFood, false, false}, {kFood, false, false}, {kFood, false, true}},
         true},
        {"two unforced: counted only", {{kFood, false, false}, {kFood, false, false}}, false},
        {"forced for a new object: at once", {{kFood, true, true}}, true},
        {"unforced after forced: only counts", {{kFood, true, true}, {kFood, false, false}}, true},
        {"an id not on the map", {{kGone, true, false}, {kGone, false, false}, {kGone, false, false}},
         false},
        {"the id -1", {{kNone, true, false}, {kNone, false, false}, {kNone, false, false}}, false},
    };
    const int32_t food = Find("Food1")->id;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The marker is shared by all rows, so counts from the row before would make a target show
        // too early.
        marker->targets.Clear();
        // Indexed by the enum above, so the order of the two must stay the same.
        const int32_t ids[] = {food, 99999, -1};
        for (const sRequest& r : c.requests)
            EXPECT_EQ(marker->AddTarget(ids[r.who], r.force), r.answer);
        const int32_t id = ids[c.requests.front().who];
        EXPECT_EQ(Shown(id), c.shownAfter);
        // A refused request still leaves an entry in the list, even for an id that no object has.
        ASSERT_NE(hintTarget(*marker, id), nullptr) << "listed either way";
    }
    EXPECT_FALSE(gameShowHintMarker(-1, true)) << "the model's answer for no object";
}

TEST_F(HintArrow, AShownTargetLastsThreeSecondsThenThreeRequestsAreNeededAnew)
{
    Map::cObject* food = Find("Food1");
    // Goes through the model's function instead of the marker's own, which shows that both reach
    // the same list.
    for (int i = 0; i < 3; ++i)
        gameShowHintMarker(food->id, false);
    ASSERT_TRUE(Shown(food->id));
    EXPECT_EQ(hintTarget(*marker, food->id)->x, static_cast<int>(food->x));
    EXPECT_EQ(hintTarget(*marker, food->id)->y, static_cast<int>(food->y));
    // The steps are 25 ms long, so 2975 is the last step before the limit and the next one reaches
    // exactly 3000.
    Run(2975);
    EXPECT_TRUE(Shown(food->id));
    Run(25);
    EXPECT_EQ(hintTarget(*marker, food->id), nullptr) << "removed at 3000 ms";
    // The entry was removed together with its count, so the target starts again from nothing and
    // needs three requests.
    EXPECT_FALSE(marker->AddTarget(food->id, false));
    EXPECT_FALSE(marker->AddTarget(food->id, false));
    EXPECT_TRUE(marker->AddTarget(food->id, false)) << "the third anew";
}

TEST_F(HintArrow, AFourthRequestRefreshesThePlaceAndRestartsTheThreeSeconds)
{
    const int32_t id = AddTargetObject(400, 300);
    for (int i = 0; i < 3; ++i)
        marker->AddTarget(id, false);
    // With 2000 ms gone, a timer that was not restarted would run out after another 1000, well
    // before the 2975 checked below.
    Run(2000);
    gMap->FindById(id)->SetPosition(gPointF{420.7f, 310.0f});
    EXPECT_TRUE(marker->AddTarget(id, false));
    // The place is cut to whole pixels, not rounded: 420.7 becomes 420.
    EXPECT_EQ(hintTarget(*marker, id)->x, 420);
    EXPECT_EQ(hintTarget(*marker, id)->y, 310);
    Run(2975);
    EXPECT_TRUE(Shown(id)) << "the 3 s began at the fourth request";
    Run(25);
    EXPECT_EQ(hintTarget(*marker, id), nullptr);
}

TEST_F(HintArrow, ARepeatAfterAForcedShowRefreshesNothing)
{
    const int32_t id = AddTargetObject(400, 300);
    ASSERT_TRUE(marker->AddTarget(id, true));
    Run(1000);
    gMap->FindById(id)->SetPosition(gPointF{500.0f, 350.0f});
    EXPECT_FALSE(marker->AddTarget(id, false));
    // The forced show did not count as a request, so this unforced one is the first. Being below
    // three, it neither moves the target to the object's new place nor restarts its timer, which
    // goes on from 1000.
    EXPECT_EQ(hintTarget(*marker, id)->count, 1);
    EXPECT_EQ(hintTarget(*marker, id)->x, 400);
    EXPECT_EQ(hintTarget(*marker, id)->timer.value, 1000);
}

TEST_F(HintArrow, ASixthTargetMovesTheListToTheHeapAndExpiredOnesLeaveInOnePass)
{
    std::vector<int32_t> ids;
    for (int i = 0; i < 6; ++i) {
        ids.push_back(AddTargetObject(100 + 100 * i, 300));
        EXPECT_TRUE(marker->AddTarget(ids.back(), true));
        // Five targets fit in the inline slots. The list is on the heap only once the sixth is
        // added, at i == 5.
        EXPECT_EQ(marker->targets.OnHeap(), i == 5);
    }
    EXPECT_EQ(marker->targets.Count(), 6);
    marker->AddTarget(99999, false); // listed, never started
    // All six timers run out in the same step, so the pass has to remove neighbouring entries
    // without skipping any. The seventh entry has no running time and must survive it.
    Run(3000);
    ASSERT_EQ(marker->targets.Count(), 1) << "the six shown together leave together";
    EXPECT_EQ(marker->targets.At(0).id, 99999) << "a target never shown stays";
}

// The arrow's quad and whether its picture is mirrored (its left edge shows the picture's right).
struct sArrowDraw {
    hinttest::sQuad quad{};
    bool mirrored = false;
    int count = 0;
};

// Counts all quads drawn but describes only the first, so callers that check place or mirroring
// use a single target.
sArrowDraw drawArrow(Icon::cObjectHintMarker* marker)
{
    sArrowDraw result;
    const std::vector<hinttest::sQuad> quads = hinttest::drawnQuads([marker] {
        const Map::sDrawContext context;
        marker->Draw(&context);
    });
    result.count = static_cast<int>(quads.size());
    if (quads.empty())
        return result;
    result.quad = quads[0];
    // Reads the capture left by the draw above, so no other draw may come in between. The first
    // textured draw with four vertices is taken as the arrow's quad.
    for (const sCapturedDraw& d : rdCapturedDraws()) {
        if (!d.textured || d.vertices.size() < 4)
            continue;
        const auto [left, right] = std::minmax_element(
            d.vertices.begin(), d.vertices.begin() + 4,
            [](const sCapturedVertex& a, const sCapturedVertex& b) { return a.x < b.x; });
        // In a plain picture u grows from left to right. If the leftmost vertex has the larger u,
        // the picture is mirrored.
        result.mirrored = left->u > right->u;
        break;
    }
    return result;
}

TEST_F(HintArrow, StandsOnTheScreenCentreSideMirroredOnTheRightHalf)
{
    // The expected sides depend on the centre being at 512: the target at 100 lies left of it, the
    // one at 900 right.
    ASSERT_EQ(gameScreenWidth(), 1024);
    const int w = marker->anims[0].sprite->GetWidth();
    const int h = marker->anims[0].sprite->GetHeight();
    const struct {
        int x;
        int arrowX; // the arrow's place before the bob
        bool mirrored;
    } cases[] = {{100, 100 + w, false}, {900, 900 - w, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        marker->targets.Clear();
        const int32_t id = AddTargetObject(c.x, 300);
        ASSERT_TRUE(marker->AddTarget(id, true));
        // The bob moves the arrow sideways, so it is put back to 0 to leave only the arrow's base
        // place.
        marker->bob.Restart(); // phase 0: no bob
        const sArrowDraw drawn = drawArrow(marker);
        ASSERT_EQ(drawn.count, 1);
        // The arrow is drawn centred on its place. With a picture 40 wide, the target at 100 has
        // the arrow at 140 and its left edge at 120; the one at 900 has it at 860 and its edge at
        // 840.
        EXPECT_TRUE(hinttest::isQuad(drawn.quad, c.arrowX - w / 2, 300 - h / 2, w, h));
        EXPECT_EQ(drawn.mirrored, c.mirrored);
        EXPECT_EQ(marker->isFlipX, c.mirrored);
    }
}

TEST_F(HintArrow, BobsUpToThirtyPixelsTowardsItsTargetTwicePerTwoSeconds)
{
    const int w = marker->anims[0].sprite->GetWidth();
    const int32_t left = AddTargetObject(100, 300);
    const int32_t right = AddTargetObject(900, 300);
    // The quads come out in the order the targets were added, so quads[0] belongs to the left
    // target and quads[1] to the right one.
    ASSERT_TRUE(marker->AddTarget(left, true));
    ASSERT_TRUE(marker->AddTarget(right, true));
    marker->bob.Restart();
    // The shift is the absolute value of a sine times 30, so it peaks twice in one turn of 2000
    // ms. At 250 ms it is 30 times 0.707, cut to 21; at 1500 the sine is -1 and the shift is again
    // 30.
    const struct {
        int ms;
        int shift;
    } cases[] = {{0, 0}, {250, 21}, {500, 30}, {1000, 0}, {1500, 30}, {2000, 0}};
    int now = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ms);
        // The table holds times since the restart, so only the difference from the last row is
        // run. The first row runs nothing.
        Run(c.ms - now);
        now = c.ms;
        const std::vector<hinttest::sQuad> quads = hinttest::drawnQuads([this] {
            const Map::sDrawContext context;
            marker->Draw(&context);
        });
        ASSERT_EQ(quads.size(), 2u);
        const float phase = marker->bob.current;
        // Taken from the marker's real phase, so the places below can be compared exactly. The
        // table's rounded value needs a tolerance of 1.
        const int expected = static_cast<int>(std::fabs(std::sin(phase) * 30.0f));
        EXPECT_NEAR(expected, c.shift, 1);
        // The shift is added for the left target and subtracted for the right one, so both arrows
        // move by the same amount towards the screen centre. At 500 ms the left arrow's centre is
        // at 100 + w + 30.
        EXPECT_EQ(quads[0].left, 100 + w + expected - w / 2) << "right of the left target";
        EXPECT_EQ(quads[1].left, 900 - w - expected - w / 2) << "left of the right target";
    }
}

TEST_F(HintArrow, NothingIsDrawnForTargetsNotShown)
{
    // A single unforced request puts the target in the list without showing it, so the list is not
    // empty when the draw runs.
    marker->AddTarget(Find("Food1")->id, false);
    EXPECT_EQ(drawArrow(marker).count, 0);
}

} // namespace
