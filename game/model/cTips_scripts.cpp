// The tips' targets and level scripts: which event opens which tip on which level.
#include "game/model/cTips.h"

#include "game/interface/UIInterface.h"
#include "game/map/cMap.h"
#include "game/map/cObject.h"
#include "game/map/cSubjectObject.h"
#include "core/util/gameScreen.h"
#include "game/model/cProfile.h"
#include "game/model/cWorkersController.h"
#include "game/rules/gameEvents.h"

namespace {

// The object each tip points at (null: none; tip 32 takes its target from the event).
// clang-format off
const char* const kTipTargetNames[Game::kTipCount] = {
    /*  0 */ "Food1",          "Totem_Pumpkin1", "Bridge1_Diag1",  "FoodTree1",      nullptr,
    /*  5 */ "OreGenerator1",  "LazyWorker1",    "OreGenerator1",  nullptr,          "Ladder1",
    /* 10 */ "Stump1",         "OreGenerator1",  "FoodGenerator1", "LazyWorker1",    "MoneyChanger1",
    /* 15 */ "ForesterCrow1",  "Barn1",          "TripleStone1",   "Scorpion_S2",    "WarriorHut1",
    /* 20 */ "RagnarHorn1",    "Polip_03",       "Food13",         "GoldMine1",      "FoodBush21",
    /* 25 */ "FishingPlace_SW1", "Warehouse1",   "EvilFolk2",      "Tavern1",        "CracksmanHut1",
    /* 30 */ "MainBuilder211", "TripleStone1",   nullptr,          "DaughtersTent1", "Arm1",
    /* 35 */ "BigWolf1",       "Torch7",         nullptr,          "item_01",
};
// clang-format on

constexpr int kTipThreeStarsLost = 37;
constexpr int kTipFromEvent = 32;
constexpr int kTipLadder = 9;
constexpr int kTipLadderLevel = 2;

// What a script row asks beyond its event.
enum class TipCondition {
    None,
    Clickable,             // the named object is clickable
    Reachable,             // a Worker from home reaches the named object
    ReachablePayable,      // reachable, and its operation can be paid for
    ClosedTip,             // GameEvent::TipClosed closed the tip given as value
    NameIs,                // the event's nameId is the named object's
    SubTypeIs,             // the event's subTypeId is the name's id
    SideOffsetArrow,       // the arrow moved by the side offset
    CollectionItemMissing, // collection item value not yet found
    TargetFromEvent,       // the target is the event's nameId
};

struct sTipScriptRow {
    int level;
    int tip;
    int event;
    TipCondition condition;
    const char* name; // the object of the condition
    int value;
};

// clang-format off
const sTipScriptRow kTipScript[] = {
    {1, 0, 76, TipCondition::Clickable, "Food1", 0},
    {1, 1, 71, TipCondition::None, nullptr, 0},
    {1, 2, 71, TipCondition::ReachablePayable, "Bridge1_Diag1", 0},
    {1, 3, 71, TipCondition::Reachable, "FoodTree1", 0},
    {2, 4, 71, TipCondition::SideOffsetArrow, nullptr, 0},
    {2, 5, 71, TipCondition::None, nullptr, 0},
    {2, 6, 22, TipCondition::ClosedTip, nullptr, 5},
    {2, 7, 249, TipCondition::NameIs, "OreGenerator1", 0},
    {2, 8, 23, TipCondition::None, nullptr, 0},
    {3, 10, 71, TipCondition::Reachable, "Stump1", 0},
    {3, 11, 71, TipCondition::Reachable, "OreGenerator1", 0},
    {3, 12, 27, TipCondition::NameIs, "RoadCrack11", 0},
    {3, 13, 22, TipCondition::ClosedTip, nullptr, 12},
    {3, 14, 71, TipCondition::Reachable, "MoneyChanger1", 0},
    {3, 15, 71, TipCondition::ReachablePayable, "ForesterCrow1", 0},
    {4, 16, 71, TipCondition::None, nullptr, 0},
    {4, 17, 71, TipCondition::Reachable, "TripleStone1", 0},
    {4, 18, 27, TipCondition::Reachable, "Scorpion_S2", 0},
    {4, 19, 22, TipCondition::ClosedTip, nullptr, 18},
    {4, 20, 27, TipCondition::SubTypeIs, "ship", 0},
    {5, 38, 71, TipCondition::CollectionItemMissing, nullptr, 0},
    {6, 21, 71, TipCondition::None, nullptr, 0},
    {6, 22, 71, TipCondition::None, nullptr, 0},
    {7, 23, 71, TipCondition::None, nullptr, 0},
    {11, 24, 71, TipCondition::Reachable, "FoodBush21", 0},
    {12, 25, 71, TipCondition::Reachable, "FishingPlace_SW1", 0},
    {14, 26, 71, TipCondition::None, nullptr, 0},
    {15, 27, 71, TipCondition::None, nullptr, 0},
    {15, 28, 22, TipCondition::ClosedTip, nullptr, 27},
    {19, 29, 71, TipCondition::None, nullptr, 0},
    {21, 30, 71, TipCondition::None, nullptr, 0},
    {22, 31, 71, TipCondition::Reachable, "TripleStone1", 0},
    {34, 32, 240, TipCondition::TargetFromEvent, nullptr, 0},
    {38, 33, 71, TipCondition::None, nullptr, 0},
    {41, 34, 71, TipCondition::None, nullptr, 0},
    {45, 35, 250, TipCondition::None, nullptr, 0},
    {46, 36, 71, TipCondition::None, nullptr, 0},
};
// clang-format on

bool tipsReachable(const Map::cObject* object)
{
    static const int32_t workerKind = Map::mapNameId("Worker");
    return object && gWorkersController &&
           gWorkersController->CanReach(object->id, true, workerKind, false);
}

// The subject's cost test; an object that is no subject cannot be paid for.
bool tipsPayable(Map::cObject* object)
{
    auto* subject = dynamic_cast<Map::cSubjectObject*>(object);
    return subject && subject->GetOperationCost(nullptr, nullptr, nullptr);
}

bool tipsConditionHolds(const sTipScriptRow& row, const Game::cEvent& event)
{
    Map::cObject* object = row.name ? Game::tipFindObject(Map::mapNameId(row.name)) : nullptr;
    switch (row.condition) {
    case TipCondition::Clickable:
        return object && object->HasFlag(Map::OBJECT_CLICKABLE);
    case TipCondition::Reachable:
        return tipsReachable(object);
    case TipCondition::ReachablePayable:
        return tipsReachable(object) && tipsPayable(object);
    case TipCondition::ClosedTip:
        return event.param0 == row.value;
    case TipCondition::NameIs:
        return event.nameId == Map::mapNameId(row.name);
    case TipCondition::SubTypeIs:
        return event.subTypeId == Map::mapNameId(row.name);
    case TipCondition::CollectionItemMissing:
        return !::cProfile::Instance()->HasCollectionItem(row.value);
    default:
        return true;
    }
}

// The position of the time bar's "ClawGold" child, (0, 0) without it.
gPoint tipsClawGoldPoint()
{
    UIWnd* timeBar =
        gInterface ? gInterface->FindChild(Interface::UIInterface::kTimePanel) : nullptr;
    UIWnd* claw = timeBar ? timeBar->FindChild("ClawGold") : nullptr;
    return claw ? claw->GetPos() : gPoint{0, 0};
}

} // namespace

namespace Game {

int32_t tipTargetNameId(int tip)
{
    static int32_t ids[kTipCount] = {};
    static bool made = false;
    if (!made) {
        for (int i = 0; i < kTipCount; ++i)
            ids[i] = kTipTargetNames[i] ? Map::mapNameId(kTipTargetNames[i]) : 0;
        made = true;
    }
    return tip >= 0 && tip < kTipCount ? ids[tip] : 0;
}

Map::cObject* tipFindObject(int32_t nameId)
{
    if (nameId == 0 || !gMap)
        return nullptr;
    for (int i = 0; i < gMap->Count(); ++i) {
        Map::cObject* object = gMap->At(i);
        if (object->nameId == nameId && !object->IsRemoved())
            return object;
    }
    return nullptr;
}

void cTips::OnEvent(const cEvent& event)
{
    if (!enabled)
        return;
    switch (event.type) {
    case GameEvent::SubjectClicked: {
        const int32_t target = GetTargetNameId();
        if (target != 0 && event.nameId == target)
            Close();
        return;
    }
    case GameEvent::PlayStopped:
        Close(false);
        return;
    case GameEvent::TimeGoldPassed: {
        ::cProfile* profile = ::cProfile::Instance();
        if (shown[kTipThreeStarsLost] || profile->exacttip.At(kTipThreeStarsLost))
            break;
        const gPoint claw = tipsClawGoldPoint();
        ShowTip(kTipThreeStarsLost, 0, claw.x, claw.y);
        profile->exacttip.At(kTipThreeStarsLost) = 1;
        return;
    }
    default:
        break;
    }
    RunLevelScript(event);
}

// Rows in table order. On levels 3 and 4 a failed condition lets the next rows be tried;
// elsewhere the first row of the level with the event and its tip not shown decides alone.
bool cTips::RunLevelScript(const cEvent& event)
{
    if (level == 0)
        return false;
    const bool tryOn = level == 3 || level == 4;
    for (const sTipScriptRow& row : kTipScript) {
        if (row.level != level || row.event != event.type || shown[row.tip])
            continue;
        if (!tipsConditionHolds(row, event)) {
            if (tryOn)
                continue;
            return false;
        }
        int32_t target = tipTargetNameId(row.tip);
        int32_t dx = 0;
        if (row.condition == TipCondition::TargetFromEvent)
            target = event.nameId;
        if (row.condition == TipCondition::SideOffsetArrow)
            dx = gameSideOffset();
        ShowTip(row.tip, target, dx, 0);
        return true;
    }
    return false;
}

void cTips::CheckLadderTip()
{
    if (!enabled || level != kTipLadderLevel || shown[kTipLadder])
        return;
    const int32_t ladder = tipTargetNameId(kTipLadder);
    Map::cObject* object = tipFindObject(ladder);
    if (object && tipsReachable(object) && tipsPayable(object))
        ShowTip(kTipLadder, ladder, 0, 0);
}

} // namespace Game
