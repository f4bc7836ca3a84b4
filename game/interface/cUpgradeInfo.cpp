// The upgrade hint: showing and filling the tooltip panel with the building's next level.
#include "game/interface/cUpgradeInfo.h"

#include "engine/config/iniApi.h"
#include "game/map/cSubjectObject.h"
#include "game/model/cWorkersController.h"
#include "game/objects/buildings/cBuilding.h"
#include "game/map/cOperation.h"

namespace Icon {

namespace {

constexpr const char* kUpgradeTitleKey = "#OBJECT_HINT_UPGRADE";
constexpr const char* kUpgradeTextFile = "data/translation.ini";

// Only the plain space separates words: "Sawmill" passes and "Stone Quarry" does not. Null and
// empty text count as no word.
bool upgradeSingleWord(const char16_t* text)
{
    if (!text || !*text)
        return false;
    for (; *text; ++text)
        if (*text == u' ')
            return false;
    return true;
}

} // namespace

void cUpgradeInfo::SetHidden(bool hidden)
{
    if (hidden) {
        Hide(false);
        return;
    }
    // The flag is cleared only on the way from hidden to shown; a visible hint whose hide is being
    // taken back leaves the owner's order alone.
    if (IsHidden())
        if (Map::cSubjectObject* owner = GetOwner())
            owner->SetOrdered(false);
    if (IsHidden() || hideRequested)
        Show();
}

bool cUpgradeInfo::OnMouseOver(gPoint)
{
    return true;
}

bool cUpgradeInfo::OnClick(bool byPlayer)
{
    return cIcon::OnClick(byPlayer);
}

bool cUpgradeInfo::Update(int dt)
{
    return cObjectInfo::Update(dt);
}

void cUpgradeInfo::Draw(const Map::sDrawContext* context)
{
    cObjectInfo::Draw(context);
}

bool cUpgradeInfo::UpdateAnimation(int dt)
{
    return cObjectInfo::UpdateAnimation(dt);
}

Map::cObject* cUpgradeInfo::Clone()
{
    return new cUpgradeInfo(*this);
}

// Follows the base version's order of guards, progress fields, blocked path and fill, but takes
// price, gain and progress from the upgrade instead of the owner's current operation.
bool cUpgradeInfo::FillHint(gPoint point, int drawAlpha)
{
    Map::cSubjectObject* owner = GetOwner();
    if (!gWorkersController || !owner || !panel) {
        if (panel)
            panel->SetHidden(true);
        return true;
    }
    panel->showProgress = false;
    panel->progress = 0.0f;
    panel->remainingForm = false;
    if (FillBlocked(*owner, point, drawAlpha))
        return true;

    sHintFill fill = BeginFill(*owner, point, drawAlpha);
    owner->GetHintKeys(&fill.gainKey, &fill.spendKey, &fill.thirdKey);
    bool canPay = true;
    if (auto* building = dynamic_cast<Map::cBuilding*>(owner)) {
        const bool upgrading = building->state == Map::BuildingState::Upgrading;
        // The qualified call takes cSubjectObject's own name even if the building overrides
        // GetDisplayName.
        const char16_t* name = building->cSubjectObject::GetDisplayName();
        title.Clear();
        // A name of several words, or a building already upgrading, keeps the name set by
        // BeginFill. The text is built in a member because fill.name points into it and a local
        // buffer would end with this call.
        if (!upgrading && upgradeSingleWord(name)) {
            title.Append(name);
            title.AppendSpace();
            title.Append(iniGetGlobalWideString(kUpgradeTextFile, kUpgradeTitleKey));
            fill.name = title.c_str();
        }
        // A true result is taken as "can be paid", and the amounts go into fill.spend.
        canPay = building->GetMissingResources(building->UpgradeKind(), &fill.spend, true);
        // At level 1 of 2 the gain of level 2 is entered; at level 2 the next would be 3, past the
        // maximum, and no gain is added.
        const int next = building->upgradeLevel + 1;
        if (next <= building->upgradeLevelMax)
            fill.third[building->GetGainKind()] = building->GetLevelGain(next);
        if (upgrading) {
            // The work's progress; before the workers arrive the bar stands empty.
            panel->showProgress = true;
            panel->progress = building->operation.progressTimer.IsStopped()
                                  ? 0.0f
                                  : building->operation.progressTimer.GetProgress();
        }
    } else {
        canPay = owner->GetMissingResources(OperationKind::Upgrade, &fill.spend, false);
    }
    // Unlike the ordinary hint, this one reports a shortfall on mere hovering, without the owner
    // having been clicked.
    fill.shortfall = !canPay;
    fill.infoAvailable = true;
    panel->Fill(fill);
    return false;
}

} // namespace Icon
