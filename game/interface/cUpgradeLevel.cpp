// The upgrade plate: its level, the marks and the upgrade order.
#include "game/interface/cUpgradeLevel.h"

#include "core/util/gameScreen.h"
#include "engine/config/iniApi.h"
#include "game/interface/upgradeOwner.h"
#include "game/model/cWorkersController.h"
#include "game/objects/buildings/cBuilding.h"
#include "game/rules/gameEvents.h"

#include <cmath>

namespace Icon {

namespace {

// Only the first count columns are in use; the zero pair in the two-mark row is padding that the
// column limit keeps from being read.
struct sMarkRow {
    int count;
    gPoint columns[3];
};

const sMarkRow kUpgradeMarkRows[kUpgradeMarkLevels] = {
    {3, {{2, -5}, {2, -5}, {2, -5}}},
    {2, {{-5, -5}, {11, -4}, {0, 0}}},
    {3, {{-8, -6}, {2, -5}, {12, -4}}},
};

// The columns drawn for a level, in order.
struct sMarkOrder {
    int count;
    int columns[3];
};

// Level 0 has one mark, level 1 two and level 2 three. The last row draws left, right, then
// middle, so the middle mark lies on top where they overlap.
const sMarkOrder kUpgradeMarkOrder[kUpgradeMarkLevels] = {{1, {1}}, {2, {0, 1}}, {3, {0, 2, 1}}};

// Upgrading is not among these states, so the plate stays visible while an upgrade runs.
bool upgradeHidesPlate(int state)
{
    return state == Map::BuildingState::NotBuilt || state == Map::BuildingState::Building ||
           state == Map::BuildingState::Broken || state == Map::BuildingState::Repairing;
}

} // namespace

bool upgradeMarkOffset(int level, int column, gPoint* out)
{
    // A level without a row leaves the output untouched, so the result must be checked before the
    // offset is used.
    if (level < 0 || level >= kUpgradeMarkLevels)
        return false;
    const sMarkRow& row = kUpgradeMarkRows[level];
    if (column < 0)
        column = 0;
    // Column 5 of level 1 becomes column 1 and yields (11, -4).
    if (column >= row.count)
        column = row.count - 1;
    *out = row.columns[column];
    return true;
}

int cUpgradeLevel::LevelFromSource() const
{
    // Three workers give level 2. A count of zero gives -1, which upgradeMarkOffset turns down.
    if (forBarn)
        return gWorkersController ? gWorkersController->CountWorkers(0) - 1 : 0;
    const Map::cBuilding* building = upgradeOwner(*this);
    return building ? building->upgradeLevel : 0;
}

bool cUpgradeLevel::LoadFromIni(const char* file, const char* section)
{
    if (!cIcon::LoadFromIni(file, section))
        return false;
    forBarn = iniGetInt(file, section, "isForBarn", 0) != 0;
    return true;
}

Map::cObject* cUpgradeLevel::Clone()
{
    return new cUpgradeLevel(*this);
}

void cUpgradeLevel::OnLevelLoaded()
{
    cIcon::OnLevelLoaded();
    level = LevelFromSource();
    SetHidden(false);
}

void cUpgradeLevel::OnEvent(const Game::cEvent& event)
{
    cIcon::OnEvent(event);
    // Update reads the level again anyway; this makes it right as soon as the event arrives.
    if (event.type == GameEvent::BuildingUpgraded && event.objectId == parentId)
        level = LevelFromSource();
}

bool cUpgradeLevel::UpdateAnimation(int dt)
{
    return cIcon::UpdateAnimation(dt);
}

bool cUpgradeLevel::Update(int dt)
{
    // Goes straight to cObject, passing over cIcon's Update, and drops the result.
    cObject::Update(dt);
    level = LevelFromSource();
    if (upgradePossibleNow(*this)) {
        gPoint offset;
        // The bound x becomes 2, 11 or 12 for levels 0, 1 and 2. The barn's extra column changes
        // nothing in these rows, as column 2 of level 1 is held at 1. While no upgrade is possible
        // or the level has no row, the old value stays.
        if (upgradeMarkOffset(level, forBarn ? level + 1 : level, &offset))
            boundX = offset.x;
    }
    return false;
}

void cUpgradeLevel::Draw(const Map::sDrawContext* context)
{
    if (!Map::mapContextUsable(context))
        return;
    // The barn's plate needs its building too, although its marks come from the worker count.
    const Map::cBuilding* building = upgradeOwner(*this);
    if (!building || upgradeHidesPlate(building->state))
        return;
    const gPoint point{
        static_cast<int>(std::lround(x + static_cast<float>(gameSideOffset() + context->x))),
        static_cast<int>(std::lround(y + static_cast<float>(context->y)))};
    if (forBarn) {
        const int n = gWorkersController ? gWorkersController->CountFreeWorkers(0, false) : 0;
        for (int i = 0; i < n; ++i)
            anims[0].DrawAtInt(
                gPoint{point.x - 16 * n + 16 + kBarnMarkSpacing * i, point.y});
        return;
    }
    const gPoint tablet{point.x + building->upgradeTabletDeltaX,
                        point.y + building->upgradeTabletDeltaY};
    anims[1].DrawAtInt(tablet);
    // The tablet is already drawn by now, so a level outside the table shows it without marks.
    if (level < 0 || level >= kUpgradeMarkLevels)
        return;
    const sMarkOrder& order = kUpgradeMarkOrder[level];
    for (int i = 0; i < order.count; ++i) {
        gPoint offset;
        upgradeMarkOffset(level, order.columns[i], &offset);
        anims[0].DrawAtInt(gPoint{tablet.x + offset.x, tablet.y + offset.y});
    }
}

bool cUpgradeLevel::OnClick(bool clicked)
{
    if (clicked && upgradePossibleNow(*this))
        return cIcon::OnClick(clicked);
    return false;
}

// The hint is looked up on each call, and a plate without a building or without that child does
// nothing. The call is virtual, so the hint's own delay and fade rules apply.
void cUpgradeLevel::SetHintHidden(bool hidden)
{
    if (Map::cBuilding* building = upgradeOwner(*this))
        if (Map::cObject* hint = building->FindChildByName("upgradeHint"))
            hint->SetHidden(hidden);
}

bool cUpgradeLevel::OnMouseOver(gPoint)
{
    if (upgradePossibleNow(*this))
        SetHintHidden(false);
    return true;
}

void cUpgradeLevel::OnMouseOut(gPoint)
{
    // No test for a possible upgrade here: one that stopped being possible under the pointer must
    // still lose its hint.
    SetHintHidden(true);
}

} // namespace Icon
