// Where a person is drawn: nothing while carried, on the draw layer above the map on a raised
// path point, lifted by the walk height of a broken-path patch on the ground.
#include "personTestKit.h"

namespace {

// A broken-path patch that raises walkers by a fixed height.
class RaisingPatch : public Map::cObject {
public:
    float GetHeightOffsetAt(gPoint) override { return 12.0f; }
};

class PersonDraw : public WalkTest {
protected:
    // The screen point Draw moves effect 0 to, back in map coordinates; (-1, -1) when it did not.
    std::pair<int, int> Drawn(Map::cPerson* person)
    {
        person->effects[0]->SetPosition(-1.0f - static_cast<float>(gameSideOffset()), -1.0f);
        Map::sDrawContext context;
        person->Draw(&context);
        const gPointF at = person->effects[0]->GetPosition();
        return {static_cast<int>(at.x) - gameSideOffset(), static_cast<int>(at.y)};
    }
};

TEST_F(PersonDraw, RaisedPointsDrawAboveTheMapTheGroundSubtractsTheWalkHeight)
{
    AddLink<RaisingPatch>(100, "brokenPath", "bridge", 300, 300, 50, 50);
    Map::cPerson* person = AddWorker(10, 300, 300);
    person->OnLevelLoaded();
    person->layer = 5;
    struct Case {
        cPath path;
        bool carried;
        std::pair<int, int> drawn;
        int layer;
    } cases[] = {
        {Path({{300, 300, 0}, {300, 340, 0}}), false, {300, 288}, 0},
        {Path({{300, 300, 10}, {300, 340, 10}}), false, {300, 300}, -1},
        {Path({{300, 300, 20}, {300, 340, 0}}), false, {300, 300}, -1},
        {Path({{300, 300, 0}, {300, 340, 0}}), true, {-1, -1}, 5},
        {Path({{500, 500, 0}, {500, 540, 0}}), false, {500, 500}, 0}, // off the patch
    };
    for (const Case& c : cases) {
        person->layer = 5;
        person->carried = c.carried;
        person->WalkTo(c.path, -1, false, 0.0f);
        person->SetPositionInt(gPoint{c.path.At(0).x, c.path.At(0).y});
        EXPECT_EQ(Drawn(person), c.drawn) << c.path.At(0).z << " " << c.carried;
        EXPECT_EQ(person->layer, c.layer);
    }
}

} // namespace
