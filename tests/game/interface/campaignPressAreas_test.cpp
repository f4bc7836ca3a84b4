// Every object a player can press in the demo campaign answers over what is drawn for it: each
// campaign level (the levels the level map's slots name) loaded through the life cycle, every
// clickable object that answers the pointer drawn alone (objectPictureKit.h), and its press area
// (the map's hit test with the object's own mouse-over answer) held against that picture. It
// passes when
//   - its press area lies over the picture's frame: no side reaches past the frame's side by more
//     than half a pointer (kAimMarginPx), the slack a small picture may give a person's aim;
//   - the middle of what a person sees of it answers, as a person aims at what is drawn;
//   - more than half of what a person sees of it answers: no large part of what is drawn (a
//     building's lower half, a long plank's ends) ignores a press.
// Checked in the state each object starts the level in, and the buildings and the builders'
// houses once built (the state they stand in for the rest of the level, pointed at for the
// upgrade and the tooltip).
#include "game/fx/cHighlighter.h"
#include "game/map/campaignDataKit.h"
#include "game/objects/bonuses/cSlowDown.h"
#include "game/objects/buildings/cBuilding.h"
#include "game/objects/creatures/builders/cHouse.h"
#include "game/scenario/levelScenario.h"
#include "objectPictureKit.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using objectPicture::sPicture;

constexpr int kAimMarginPx = 16;

bool pressAnswers(Map::cObject& object, gPoint point)
{
    return object.HitTest(point) && object.OnMouseOver(point);
}

// The hit box as the hit test reads it: the points strictly inside answer.
struct sPressBox {
    int left, top, right, bottom;
};

std::ostream& operator<<(std::ostream& out, const sPressBox& box)
{
    return out << "(" << box.left << ", " << box.top << ")-(" << box.right << ", " << box.bottom
               << ")";
}

sPressBox pressBox(const Map::cObject& object)
{
    const int cx = int(std::lrintf(object.x + float(object.boundX)));
    const int cy = int(std::lrintf(object.y + float(object.boundY)));
    return {cx - object.boundXS, cy - object.boundYS, cx + object.boundXS, cy + object.boundYS};
}

sPressBox pressRounded(const objectPicture::sBox& box, int grow)
{
    return {int(std::lround(box.left)), int(std::lround(box.top)),
            int(std::lround(box.right)) + grow, int(std::lround(box.bottom)) + grow};
}

// Whether any point of the press area answers now: an object that waits for something first, or
// has an empty press area, takes no press.
bool pressTakesPresses(Map::cObject& object)
{
    const sPressBox box = pressBox(object);
    for (int y = box.top + 1; y < box.bottom; y += 2)
        for (int x = box.left + 1; x < box.right; x += 2)
            if (pressAnswers(object, {x, y}))
                return true;
    return false;
}

// What is wrong with the object's press area against its picture; empty when nothing is.
std::string pressFaults(Map::cObject& object, const sPicture& picture)
{
    const sPressBox box = pressBox(object);
    std::ostringstream faults;
    if (picture.seen.empty()) {
        faults << "answers in " << box << " where nothing of it is drawn";
        return faults.str();
    }
    const sPressBox frame = pressRounded(picture.frame, 0);
    const std::pair<const char*, int> past[] = {{"left", frame.left - box.left},
                                                {"top", frame.top - box.top},
                                                {"right", box.right - frame.right},
                                                {"bottom", box.bottom - frame.bottom}};
    for (const auto& [side, by] : past)
        if (by > kAimMarginPx)
            faults << "; its press area reaches " << by << " px past the frame's " << side;
    const gPoint middle{int(picture.seenBox.left + picture.seenBox.right) / 2,
                        int(picture.seenBox.top + picture.seenBox.bottom) / 2};
    if (!pressAnswers(object, middle))
        faults << "; the middle of what is drawn (" << middle.x << ", " << middle.y
               << ") does not answer";
    size_t answering = 0;
    for (const gPoint& p : picture.seen)
        answering += pressAnswers(object, p) ? 1 : 0;
    if (2 * answering <= picture.seen.size())
        faults << "; only " << 100 * answering / picture.seen.size()
               << "% of what is drawn answers";
    if (faults.str().empty())
        return "";
    std::ostringstream whole;
    whole << "press area " << box << ", frame " << frame << ", drawn "
          << pressRounded(picture.seenBox, 1) << faults.str();
    return whole.str();
}

// Hot spots on the level's background picture, which draw nothing of their own by design: a
// highlighter (the river by a crossing, lighting and pointing at what it names) and a trap while
// it waits hidden in the water.
bool pressIsHotSpot(Map::cObject& object)
{
    if (dynamic_cast<Map::cHighlighter*>(&object))
        return true;
    auto* trap = dynamic_cast<Map::cSlowDown*>(&object);
    return trap && trap->trapState == Map::TRAP_IDLE;
}

class CampaignPressAreas : public LevelScenario, public ::testing::WithParamInterface<int> {
protected:
    // Every object of the kind that takes a press now, each drawn before any is pointed at
    // (pointing at some changes what others draw: a lever lights its door).
    void CheckAll(const char* state, const std::function<bool(Map::cObject&)>& kind)
    {
        std::vector<std::pair<Map::cObject*, sPicture>> drawn;
        for (int i = 0; i < gMap->Count(); ++i) {
            Map::cObject* object = gMap->At(i);
            if (object->HasFlag(Map::OBJECT_CLICKABLE) && !object->IsHidden() &&
                !object->IsRemoved() && !pressIsHotSpot(*object) && kind(*object))
                drawn.push_back({object, objectPicture::pictureOf(*object)});
        }
        for (auto& [object, picture] : drawn) {
            if (!pressTakesPresses(*object))
                continue;
            ++checked;
            const std::string faults = pressFaults(*object, picture);
            EXPECT_TRUE(faults.empty()) << "level " << GetParam() << ", [" << object->name.c_str()
                                        << "] " << state << ": " << faults;
        }
    }
    int checked = 0;
};

TEST_P(CampaignPressAreas, EveryObjectAnswersOverWhatIsDrawnForIt)
{
    ASSERT_TRUE(LoadLevel(GetParam()));
    ASSERT_TRUE(StartPlay());
    CheckAll("as the level starts", [](Map::cObject&) { return true; });
    EXPECT_GT(checked, 0) << "no object takes a press";
    std::vector<Map::cObject*> built;
    for (int i = 0; i < gMap->Count(); ++i) {
        Map::cObject* object = gMap->At(i);
        if (auto* building = dynamic_cast<Map::cBuilding*>(object);
            building && building->state != Map::BuildingState::Built) {
            building->SetState(Map::BuildingState::Built, false);
            built.push_back(building);
        } else if (auto* house = dynamic_cast<Map::cHouse*>(object);
                   house && house->state != Map::HOUSE_BUILT) {
            house->ApplyState(false);
            built.push_back(house);
        }
    }
    CheckAll("built", [&built](Map::cObject& object) {
        return std::find(built.begin(), built.end(), &object) != built.end();
    });
}

INSTANTIATE_TEST_SUITE_P(Levels, CampaignPressAreas,
                         ::testing::ValuesIn(campaignData::campaignLevels()),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param);
                         });

} // namespace
