// Icon::cUpgradeLevel (type icon, sub-type upgradeLevel): a building's upgrade plate. It shows the
// building's upgrade level as one to three marks on a tablet (the barn's plate: one mark per free
// Worker) and is the spot whose click orders the next upgrade (GameEvent::IconClicked to the
// building) while an upgrade is possible; pointing at it shows the building's "upgradeHint". Starts
// hidden, shown when the level is loaded.
#pragma once

#include "engine/base/gPoint.h"
#include "game/fx/cIcon.h"

#include <cstdint>

namespace Icon {

constexpr int kUpgradeMarkLevels = 3;
constexpr int kBarnMarkSpacing = 32;

// The mark offset of a level row and column; false for a level without a row. A column beyond
// the row's last is held at the last.
bool upgradeMarkOffset(int level, int column, gPoint* out);

class cUpgradeLevel : public Map::cIcon {
public:
    cUpgradeLevel() = default;

    // The base handling; GameEvent::BuildingUpgraded for the plate's building takes the level anew.
    void OnEvent(const Game::cEvent& event) override;
    bool LoadFromIni(const char* file, const char* section) override; // then isForBarn
    cObject* Clone() override;
    bool UpdateAnimation(int dt) override;
    // The level anew; with an upgrade possible the bound x offset follows the mark column.
    bool Update(int dt) override;
    // Nothing in the building's states 1, 2, 4 and 5. Barn: a mark per free Worker centred on
    // the plate; otherwise the tablet and the level's marks.
    void Draw(const Map::sDrawContext* context) override;
    void OnLevelLoaded() override; // the level, then shown
    // GameEvent::IconClicked (the icon click) only for a click while an upgrade is possible.
    bool OnClick(bool clicked) override;
    bool OnMouseOver(gPoint point) override; // the building's "upgradeHint" shown when possible
    void OnMouseOut(gPoint point) override;  // the building's "upgradeHint" hidden

    // Barn: Workers - 1; otherwise the building's upgrade level (0 without one).
    int LevelFromSource() const;

    int32_t level = 0;
    bool forBarn = false;

private:
    void SetHintHidden(bool hidden);
};

} // namespace Icon
