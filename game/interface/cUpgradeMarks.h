// Icon::cUpgradeLevel (a building's upgrade tablet, child "upgradeLevel") and
// Icon::cUpgradeTrumpets (child "UpgradeTrumpets"): shown with SetHidden when a build, upgrade or
// repair ends; a click posts event 34 like every icon.
//
// Stand-ins of the in-level interface's upgrade marks: the icon base's behaviour only.
#pragma once

#include "game/fx/cIcon.h"

namespace Icon {

class cUpgradeLevel : public Map::cIcon {
public:
    cUpgradeLevel() = default;
};

class cUpgradeTrumpets : public Map::cIcon {
public:
    cUpgradeTrumpets() = default;
};

} // namespace Icon
