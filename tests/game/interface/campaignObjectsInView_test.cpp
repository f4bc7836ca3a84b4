// Every object a person deals with in the demo campaign stands whole in view: each campaign level
// loaded on each screen width with its interface, and every object that takes a press (and every
// subject of the game's work that takes none yet: a character or creature the level's story
// moves) drawn alone, with its work bar running and its focus sign in each status. Every pixel a
// person sees of them (the press-only player's alpha, personPress.h) lies on the 1024-wide game
// screen (the part of the map both widths show) and outside every box of the interface's panels
// (UIInterface::PanelBoxes: the time bar, the counters, the task list, the bonus bar, the Menu
// button, the achievement pop-up, the level title), where the object stands:
//   - as play starts, once it has kept still for a second;
//   - where it stops after walking in by itself (while it walks in or out it may pass off the
//     screen);
//   - where its class walks, runs or rolls it later by the level's keys (restPlaces);
//   - built, for the buildings and the builders' houses.
// An object that draws nothing yet (one that appears later) is drawn in each of its animation
// slots at its place.
#include "core/util/gameScreen.h"
#include "e2e/campaign/personPress.h"
#include "game/interface/UIAchievementInterface.h"
#include "game/interface/UIGameTimeInterface.h"
#include "game/interface/UIInterface.h"
#include "game/interface/UITaskInterface.h"
#include "game/interface/UILevelTask.h"
#include "game/interface/cBar.h"
#include "game/interface/cFocusMarker.h"
#include "game/interface/tooltipPlace.h"
#include "game/fx/cHighlighter.h"
#include "game/fx/cIcon.h"
#include "game/map/campaignDataKit.h"
#include "game/map/cObjectQuery.h"
#include "game/map/cPerson.h"
#include "game/map/cSubjectObject.h"
#include "game/map/mapSubjectHelpers.h"
#include "game/objects/bonuses/cSlowDown.h"
#include "game/objects/buildings/cBuilding.h"
#include "game/objects/creatures/builders/cHouse.h"
#include "game/objects/creatures/errands/cWhiteWolf.h"
#include "game/objects/creatures/scenes/cGiant28.h"
#include "game/objects/creatures/scenes/cRagnar_lvl1.h"
#include "game/objects/obstacles/cSnowball.h"
#include "game/scenario/levelScenario.h"

#include <algorithm>
#include <climits>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kMapWidth = 1024;
constexpr int kStillMs = 1000;        // kept still this long: it stands there
constexpr int kWalkInLimitMs = 30000; // a walk in by itself ends by then
constexpr int kPanelBoxes = 96;
constexpr int kPanelsLimitMs = 20000;

struct sViewCase {
    int level;
    int width;
};

void PrintTo(const sViewCase& c, std::ostream* out)
{
    *out << "level " << c.level << " at " << c.width;
}

std::vector<sViewCase> viewCases(int width)
{
    std::vector<sViewCase> cases;
    for (const int level : campaignData::campaignLevels())
        cases.push_back({level, width});
    return cases;
}

std::string viewCaseName(const ::testing::TestParamInfo<sViewCase>& info)
{
    return "Level" + std::to_string(info.param.level);
}

std::string objectText(const Map::cObject& object)
{
    if (object.name.Length() > 0)
        return "[" + std::string(object.name.c_str()) + "]";
    return "the " + std::string(object.type.c_str()) + " " + object.subType.c_str();
}

// Hot spots on the level's background picture, which draw nothing of their own by design: a
// highlighter and a trap while it waits hidden in the water.
bool isHotSpot(Map::cObject& object)
{
    if (dynamic_cast<Map::cHighlighter*>(&object))
        return true;
    auto* trap = dynamic_cast<Map::cSlowDown*>(&object);
    return trap && trap->trapState == Map::TRAP_IDLE;
}

// What a person deals with: an object that takes a press, or a subject of the level's work; not
// the Workers and heroes (they walk the whole map) nor the icons over other objects.
bool dealtWith(Map::cObject& object)
{
    if (object.IsRemoved() || dynamic_cast<Map::cPerson*>(&object) ||
        dynamic_cast<Map::cIcon*>(&object) || dynamic_cast<Icon::cFocusMarker*>(&object) ||
        isHotSpot(object))
        return false;
    if (object.parentId != -1 && object.name.Length() == 0)
        return false; // a mark drawn over its owner
    return object.HasFlag(Map::OBJECT_CLICKABLE) ||
           dynamic_cast<Map::cSubjectObject*>(&object) != nullptr;
}

// Where the object's class takes it later by the level's keys: the white wolf's resting places,
// the snowball's stage targets, a giant's place at the food.
std::vector<gPoint> restPlaces(Map::cObject& object)
{
    std::vector<gPoint> places;
    if (auto* wolf = dynamic_cast<Map::cWhiteWolf*>(&object)) {
        for (int i = 0; i < Map::kWhiteWolfStages; ++i)
            if (wolf->Target(i).x != 0 || wolf->Target(i).y != 0)
                places.push_back(wolf->Target(i));
    } else if (auto* ball = dynamic_cast<Map::cSnowball*>(&object)) {
        for (int i = 0; i < ball->stagesMax && i < Map::kSnowballTargets; ++i)
            places.push_back(ball->targets[i]);
    } else if (auto* giant = dynamic_cast<Map::cGiant28*>(&object)) {
        if (const Map::cObject* food = gMap->FindByName(Map::kGiant28FoodName))
            places.push_back(giant->giantIndex < food->supportsAmount
                                 ? food->GetSupportPoint(giant->giantIndex)
                                 : gPoint{static_cast<int>(food->x), static_cast<int>(food->y)});
    }
    return places;
}

class CampaignObjectsInView : public LevelScenario,
                              public ::testing::WithParamInterface<sViewCase> {
protected:
    void SetUp() override
    {
        UseRecorderWidth(GetParam().width);
        LevelScenario::SetUp();
    }

    // What covers the game-screen pixel for a person; empty when nothing does.
    std::string Covering(int px, int py) const
    {
        std::ostringstream why;
        const int mapX = px - gameSideOffset();
        if (mapX < 0 || mapX >= kMapWidth || py < 0 || py >= gameScreenHeight()) {
            why << "off the " << kMapWidth << " x " << gameScreenHeight() << " game screen";
            return why.str();
        }
        for (const Icon::sScreenBox& box : panels)
            if (px >= box.x && px < box.x + box.w && py >= box.y && py < box.y + box.h) {
                why << "under the interface's panel (" << box.x << ", " << box.y << ", " << box.w
                    << " x " << box.h << ")";
                return why.str();
            }
        return "";
    }

    // Where what a person sees of the draws is not in view: the box it is drawn over (map
    // coordinates), its first pixel out of view and what covers it; empty when all is in view.
    std::string Fault(const std::vector<sCapturedDraw>& drawn) const
    {
        int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
        std::string first;
        for (const sCapturedDraw& draw : drawn)
            e2eForEachSeenPixel(draw, [&](int px, int py) {
                const int mapX = px - gameSideOffset();
                left = std::min(left, mapX);
                right = std::max(right, mapX);
                top = std::min(top, py);
                bottom = std::max(bottom, py);
                const std::string covered = first.empty() ? Covering(px, py) : "";
                if (!covered.empty())
                    first = "(" + std::to_string(mapX) + ", " + std::to_string(py) + ") " + covered;
                return true;
            });
        if (first.empty())
            return "";
        std::ostringstream out;
        out << "drawn over (" << left << ", " << top << ")-(" << right << ", " << bottom << "), at "
            << first;
        return out.str();
    }

    // Each animation slot of the object drawn at its place, as the base draws its current one.
    static std::vector<sCapturedDraw> SlotsDrawn(Map::cObject& object)
    {
        std::vector<sCapturedDraw> drawn;
        const int32_t current = object.currentAnim;
        const bool captured = rdCaptureDraws();
        for (int slot = 0; slot < Map::kObjectAnimSlots; ++slot) {
            if (!object.anims[slot].sprite)
                continue;
            rdCaptureDraws() = true;
            rdCaptureTexels() = true;
            rdCapturedDraws().clear();
            object.currentAnim = slot;
            if (grBeginScene()) {
                Map::sDrawContext context;
                object.cObject::Draw(&context);
                grEndScene();
            }
            for (sCapturedDraw& draw : rdCapturedDraws())
                drawn.push_back(std::move(draw));
            rdCapturedDraws().clear();
            rdCaptureTexels() = false;
            rdCaptureDraws() = captured;
        }
        object.currentAnim = current;
        return drawn;
    }

    // The object, its work bar while a work runs and its focus sign in each status it draws,
    // each held in view; where names the place.
    void Check(Map::cObject& object, const std::string& where)
    {
        ++checked;
        const std::string what = "level " + std::to_string(level) + ", " + objectText(object) +
                                 " " + where + " (" + std::to_string(int(object.x)) + ", " +
                                 std::to_string(int(object.y)) + ")";
        std::vector<sCapturedDraw> drawn = objectDrawAlone(&object);
        if (std::none_of(drawn.begin(), drawn.end(),
                         [](const sCapturedDraw& draw) { return draw.textured; }))
            drawn = SlotsDrawn(object); // not there yet: what it shows once it appears
        std::string fault = Fault(drawn);
        EXPECT_TRUE(fault.empty()) << what << ": its picture " << fault;
        mapChildQuery children(object.id);
        while (Map::cObject* child = object.id == -1 ? nullptr : children.Next()) {
            if (auto* bar = dynamic_cast<Icon::cBar*>(child)) {
                const Core::cTimer saved = bar->timer;
                bar->timer.SetPeriod(1000);
                bar->timer.Restart();
                bar->timer.Update(500);
                fault = Fault(objectDrawAlone(bar));
                bar->timer = saved;
                EXPECT_TRUE(fault.empty()) << what << ": its work bar " << fault;
            } else if (auto* sign = dynamic_cast<Icon::cFocusMarker*>(child)) {
                const int32_t saved = sign->status;
                const float pulse = sign->pulse.current;
                sign->pulse.current = 0.0f; // its largest
                fault.clear();
                for (int status = 0; status < Icon::kFocusNoStatus && fault.empty(); ++status) {
                    sign->status = status;
                    fault = Fault(objectDrawAlone(sign));
                }
                sign->status = saved;
                sign->pulse.current = pulse;
                EXPECT_TRUE(fault.empty()) << what << ": its focus sign " << fault;
            }
        }
    }

    std::vector<Icon::sScreenBox> panels;
    int checked = 0;
};

TEST_P(CampaignObjectsInView, EveryObjectAPersonDealsWithStandsWholeInView)
{
    UseInterface();
    ASSERT_TRUE(LoadLevel(GetParam().level));
    ASSERT_TRUE(StartPlay());
    ASSERT_EQ(gameScreenWidth(), GetParam().width);
    // Level 1 opens with Ragnar's scene, which holds the start and the panels until he has left.
    for (int i = 0; i < gMap->Count(); ++i)
        if (dynamic_cast<Map::cRagnar_lvl1*>(gMap->At(i))) {
            const std::string ragnar = gMap->At(i)->name.c_str();
            ASSERT_TRUE(PassOpeningScene(ragnar.c_str()));
            break;
        }
    // Every panel shown: the time bar's board slid in, each task's row revealed, an achievement
    // popped up.
    auto* timeBar = dynamic_cast<Interface::UIGameTimeInterface*>(
        gInterface->FindChild(Interface::UIInterface::kTimePanel));
    auto* tasks = dynamic_cast<Interface::UITaskInterface*>(
        gInterface->FindChild(Interface::UIInterface::kTaskPanel));
    auto* achievements = dynamic_cast<Interface::UIAchievementInterface*>(
        gInterface->FindChild(Interface::UIAchievementInterface::kName));
    ASSERT_TRUE(timeBar && tasks && achievements);
    timeBar->SlideIn();
    gInterface->ShowAchievementPanel();
    achievements->ShowAchievement(u"In view");
    Run(Interface::UIGameTimeInterface::kSlidePeriod);
    ASSERT_TRUE(RunUntil(
        [&] {
            for (int i = 0; i < tasks->rows.Count(); ++i)
                if (tasks->rows.At(unsigned(i))->IsHidden())
                    return false;
            return achievements->Head() &&
                   achievements->Head()->state == Interface::UIAchPad::STAYING;
        },
        kPanelsLimitMs, "every task row revealed and the achievement up"));
    Icon::sScreenBox boxes[kPanelBoxes];
    panels.assign(boxes, boxes + gInterface->PanelBoxes(boxes, kPanelBoxes));
    ASSERT_FALSE(panels.empty());

    // Each object followed until it keeps still for a second, or leaves the map.
    struct sFollowed {
        Map::cObject* object;
        int32_t id;
        gPointF place;
        int stillMs = 0;
        bool moved = false;
        bool done = false;
    };
    std::vector<sFollowed> followed;
    for (int i = 0; i < gMap->Count(); ++i)
        if (Map::cObject* object = gMap->At(i); dealtWith(*object))
            followed.push_back({object, object->id, gPointF{object->x, object->y}});
    ASSERT_FALSE(followed.empty());
    const auto onMap = [](const sFollowed& f) {
        return gMap->FindById(f.id) == f.object && !f.object->IsRemoved();
    };
    const auto pending = [&] {
        return std::any_of(followed.begin(), followed.end(),
                           [](const sFollowed& f) { return !f.done; });
    };
    for (int ms = 0; ms < kWalkInLimitMs && pending(); ms += kStepMs) {
        Step();
        for (sFollowed& f : followed) {
            if (f.done)
                continue;
            if (!onMap(f)) {
                f.done = true; // gone: it walked out, or its work is done
                continue;
            }
            if (f.object->x == f.place.x && f.object->y == f.place.y) {
                f.stillMs += kStepMs;
            } else {
                f.stillMs = 0;
                f.moved = true;
                f.place = gPointF{f.object->x, f.object->y};
            }
            if (f.stillMs >= kStillMs) {
                Check(*f.object, f.moved ? "where it stops" : "at its place");
                f.done = true;
            }
        }
    }
    for (sFollowed& f : followed)
        if (!f.done && onMap(f))
            Check(*f.object, "where it walks"); // never keeps still: wherever it goes
    for (const sFollowed& f : followed) {
        if (!onMap(f))
            continue;
        for (const gPoint place : restPlaces(*f.object)) {
            const gPointF home{f.object->x, f.object->y};
            mapMoveSubjectGroup(f.object, gPointF{float(place.x), float(place.y)});
            Check(*f.object, "where it comes to rest");
            mapMoveSubjectGroup(f.object, home);
        }
    }
    // The buildings and the builders' houses once built, as they stand for the rest of the level.
    for (const sFollowed& f : followed) {
        if (!onMap(f))
            continue;
        if (auto* building = dynamic_cast<Map::cBuilding*>(f.object);
            building && building->state != Map::BuildingState::Built) {
            building->SetState(Map::BuildingState::Built, false);
            Check(*building, "built");
        } else if (auto* house = dynamic_cast<Map::cHouse*>(f.object);
                   house && house->state != Map::HOUSE_BUILT) {
            house->ApplyState(false);
            Check(*house, "built");
        }
    }
    EXPECT_GT(checked, 0) << "no object in view";
}

// One suite a width, each a test of its own that runs beside the other.
INSTANTIATE_TEST_SUITE_P(Narrow, CampaignObjectsInView, ::testing::ValuesIn(viewCases(1024)),
                         viewCaseName);
INSTANTIATE_TEST_SUITE_P(Wide, CampaignObjectsInView, ::testing::ValuesIn(viewCases(1366)),
                         viewCaseName);

} // namespace
