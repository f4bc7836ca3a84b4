// Menu::UIGlobalMapTotemInfo: the level info panel of the level map, faded in over a level
// button: the level's title, best score and best time, and for a bonus slot the stars it needs.
#pragma once

#include "core/util/cTimedValue.h"
#include "engine/ui/UIWnd.h"

namespace Menu {

class UIGlobalMapTotemInfo : public UIWnd {
public:
    // The panel's keys; "LevelName", "Stars", "StarsNum", "Time", "TimeNum", "Scores",
    // "ScoresNum" (moved) and "Frame" (not moved), whose size becomes the panel's.
    void Load(const char* file, const char* section) override;
    int Update(int ms) override;
    int Draw() override; // "%02d:%02d" time, "%d" score, at the fade's alpha

    void Show(int levelLabel, int score, int time, int x, int y);
    void Hide();

    int label = 0;
    int bestScore = 0;
    int bestTime = 0;
    Core::cTimedValue fade;
};

} // namespace Menu
