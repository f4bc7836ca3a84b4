// What the upgrade icons ask of their building: the building of the icon's parent id and whether
// it can be upgraded now.
#pragma once

namespace Map {
class cBuilding;
class cObject;
} // namespace Map

namespace Icon {

// The map object of the icon's parent id when it is a building; null without a map or id.
Map::cBuilding* upgradeOwner(const Map::cObject& icon);
// The building and the workers controller exist, the building could take an upgrade order
// (cost not checked) and a path leads to it from the workers' home.
bool upgradePossibleNow(const Map::cObject& icon);

} // namespace Icon
