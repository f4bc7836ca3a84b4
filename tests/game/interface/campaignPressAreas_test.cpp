// Every object a player can press in the demo campaign answers over what is drawn for it: each
// campaign level (the levels the level map's slots name) loaded through the life cycle, every
// clickable object that answers the pointer drawn alone (objectPictureKit.h: the pixels the
// press-only player takes for its picture), and its press area (the map's hit test with the
// object's own mouse-over answer) held against what is drawn. It passes when
//   - its press area lies over what is drawn: no side reaches past the drawn pixels by more than
//     half a pointer (kAimMarginPx), the slack a small picture may give a person's aim;
//   - the middle of what a person sees of it answers, as a person aims at what is drawn;
//   - more than half of what a person sees of it answers: no large part of what is drawn (a
//     building's lower half, a long plank's ends) ignores a press.
// Checked in the state each object starts the level in, then in each state the level's orders
// and events bring it to while it still takes presses (kLaterStates: built, upgraded, the next
// steps of a multi-step work, a cage broken open, a house thawed, a source gathered).
#include "game/fx/cFlies.h"
#include "game/fx/cHighlighter.h"
#include "game/map/campaignDataKit.h"
#include "game/objects/bonuses/cSlowDown.h"
#include "game/objects/buildings/cAppleTree.h"
#include "game/objects/buildings/cBuilding.h"
#include "game/objects/buildings/cIceHouse.h"
#include "game/objects/creatures/builders/cCastle.h"
#include "game/objects/creatures/builders/cHouse.h"
#include "game/objects/creatures/quests/cCageHeart.h"
#include "game/objects/obstacles/cMultiStep.h"
#include "game/rules/cEvent.h"
#include "game/rules/gameEvents.h"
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
    const sPressBox drawn = pressRounded(picture.seenBox, 1);
    // The first answering point is one in from the box's left and top.
    const std::pair<const char*, int> past[] = {{"left", drawn.left - box.left - 1},
                                                {"top", drawn.top - box.top - 1},
                                                {"right", box.right - drawn.right},
                                                {"bottom", box.bottom - drawn.bottom}};
    for (const auto& [side, by] : past)
        if (by > kAimMarginPx)
            faults << "; its press area reaches " << by << " px past what is drawn at the "
                   << side;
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
    whole << "press area " << box << ", drawn " << drawn << " (frame "
          << pressRounded(picture.frame, 0) << ")" << faults.str();
    return whole.str();
}

// Hot spots on the level's background picture, which draw nothing of their own by design: a
// highlighter (the river by a crossing, lighting and pointing at what it names) and a trap while
// it waits hidden in the water. A swarm of flies too: its dots are fills, no picture to the
// press-only player, and the pointer only scatters them.
bool pressIsHotSpot(Map::cObject& object)
{
    if (dynamic_cast<Map::cHighlighter*>(&object) || dynamic_cast<Fx::cFlies*>(&object))
        return true;
    auto* trap = dynamic_cast<Map::cSlowDown*>(&object);
    return trap && trap->trapState == Map::TRAP_IDLE;
}

// The states a player sees objects stand in later in a level, each put by the object's own
// operations as the level's orders and events put it; false for an object the state is not for.
constexpr int kStateStepMs = 25;
constexpr int kStateLimitMs = 20000;

// A building site built, a broken building repaired; a builders' house built.
bool putBuilt(Map::cObject& object)
{
    if (auto* building = dynamic_cast<Map::cBuilding*>(&object);
        building && building->state != Map::BuildingState::Built) {
        building->SetState(Map::BuildingState::Built, false);
        return true;
    }
    if (auto* house = dynamic_cast<Map::cHouse*>(&object);
        house && house->state != Map::HOUSE_BUILT) {
        house->ApplyState(false);
        return true;
    }
    return false;
}

// A built building upgraded as far as it goes.
bool putUpgraded(Map::cObject& object)
{
    auto* building = dynamic_cast<Map::cBuilding*>(&object);
    if (!building || building->state != Map::BuildingState::Built ||
        building->upgradeLevel >= building->upgradeLevelMax)
        return false;
    for (int i = 0; i < Map::kBuildingMaxUpgrades; ++i) {
        building->SetState(Map::BuildingState::Upgrading, false);
        building->SetState(Map::BuildingState::Upgraded, true);
        building->SetState(Map::BuildingState::Built, false);
    }
    return true;
}

// A multi-step object at its next step that waits for an order; the castle half repaired.
bool putNextStep(Map::cObject& object)
{
    if (auto* steps = dynamic_cast<Map::cMultiStep*>(&object);
        steps && steps->step + 2 < steps->maxState) {
        steps->SetStep(steps->step + 2);
        return true;
    }
    if (auto* castle = dynamic_cast<Map::cCastle*>(&object);
        castle && castle->stage == Map::CASTLE_RUIN) {
        castle->SetStage(Map::CASTLE_WAITING_ROSES);
        return true;
    }
    return false;
}

// One more of a cage heart's evil stones destroyed: the cage weakened by the first, broken open
// by the second (the heart free), once its sparkle has flown and the cage has played.
bool putStoneDestroyed(Map::cObject& object)
{
    auto* cage = dynamic_cast<Map::cCageHeart*>(&object);
    if (!cage || cage->stonesDestroyed >= Map::kCageHeartStones)
        return false;
    Game::cEvent destroyed(GameEvent::ObjectCompleted);
    destroyed.typeId = Map::mapNameId("evilstone");
    cage->OnEvent(destroyed);
    const int stands = cage->stonesDestroyed < Map::kCageHeartStones ? Map::CAGE_HEART_WEAKENED
                                                                     : Map::CAGE_HEART_FREE;
    for (int ms = 0; cage->state != stands && ms < kStateLimitMs; ms += kStateStepMs)
        cage->Update(kStateStepMs);
    EXPECT_EQ(cage->state, stands) << "[" << cage->name.c_str() << "] after a stone destroyed";
    return true;
}

// The frozen house thawed by the fire brother, waiting for its repair.
bool putThawed(Map::cObject& object)
{
    auto* house = dynamic_cast<Map::cIceHouse*>(&object);
    if (!house || house->stage != 0)
        return false;
    house->OnIndirectOperationDone();
    return true;
}

// A food source gathered and regrowing (an apple tree one gather less).
bool putGathered(Map::cObject& object)
{
    auto* source = dynamic_cast<Map::cFoodBush*>(&object);
    if (!source || source->stage != Map::SourceStage::Ripe)
        return false;
    source->stage = Map::SourceStage::Regrowing;
    if (auto* tree = dynamic_cast<Map::cAppleTree*>(&object); tree && tree->growingTimes > 0)
        --tree->growingTimes;
    return true;
}

struct sLaterState {
    const char* name;
    bool (*put)(Map::cObject& object);
};

// In the order a level brings them.
const sLaterState kLaterStates[] = {
    {"built", putBuilt},
    {"upgraded", putUpgraded},
    {"at its next step", putNextStep},
    {"at the step after", putNextStep},
    {"with one stone destroyed", putStoneDestroyed},
    {"with both stones destroyed", putStoneDestroyed},
    {"thawed", putThawed},
    {"gathered", putGathered},
};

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
    for (const sLaterState& later : kLaterStates) {
        std::vector<Map::cObject*> put;
        for (int i = 0; i < gMap->Count(); ++i)
            if (later.put(*gMap->At(i)))
                put.push_back(gMap->At(i));
        CheckAll(later.name, [&put](Map::cObject& object) {
            return std::find(put.begin(), put.end(), &object) != put.end();
        });
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, CampaignPressAreas,
                         ::testing::ValuesIn(campaignData::campaignLevels()),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param);
                         });

} // namespace
