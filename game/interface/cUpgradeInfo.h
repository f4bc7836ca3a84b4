// Icon::cUpgradeInfo (type icon, sub-type upgradeHint): the hint icon shown while the player
// points at a building's upgrade plate. It fills the shared tooltip panel with the upgrade: the
// title "<name> Upgrade", the price of the next level (the shortfall line while it cannot be
// paid), the next level's gain and the progress while the building upgrades.
#pragma once

#include "engine/base/gFixedString.h"
#include "game/interface/cObjectInfo.h"

namespace Icon {

class cUpgradeInfo : public cObjectInfo {
public:
    cUpgradeInfo() = default;

    // True: Hide without delay. False: a hidden icon first clears its owner's ordered flag;
    // then Show when hidden or while a hide is requested.
    void SetHidden(bool hidden) override;
    bool OnMouseOver(gPoint point) override; // true
    bool OnClick(bool byPlayer) override;    // the icon click
    bool Update(int dt) override;
    void Draw(const Map::sDrawContext* context) override;
    bool UpdateAnimation(int dt) override;
    cObject* Clone() override;
    // Nothing (true) without the workers controller, owner or panel; the blocked path; else the
    // upgrade (see cUpgradeInfo.cpp).
    bool FillHint(gPoint point, int alpha) override;

    gFixedWString<120> title; // the panel's name line while it is drawn
};

} // namespace Icon
