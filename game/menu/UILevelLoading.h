// Menu::UILevelLoading: the level loading screen. Its first stage prepares the level
// (PrepareLevelLoad; stage total = its map steps + 8), every later one runs one loading stage
// (LoadLevelStage 0, 1 ...) while its node animation moves on with the progress; then the
// level's game view becomes the screen. Shows the level's title ("Level") and a loading hint.
#pragma once

#include "core/ui/uiNewAnimPart.h"
#include "game/menu/UILoadingMenu.h"

#include <cstdint>

namespace Menu {

class UILevelLoading : public UILoadingMenu {
public:
    UILevelLoading(int hint, int level, int label);

    // The fading screen; "Level" with the level title after its text; the hint window; the
    // animation of section "Anim" ("animationDirectory", "anim"); the shift to the screen.
    void Load(const char* file, const char* section) override;
    // The animation at (512 + side offset, 384) at its position, then the windows over it.
    int Draw() override;
    bool RunStage() override;
    void OpenNextScreen() override; // the level's game view

    bool firstStagePending = true;
    int32_t hintNumber = 0;
    int32_t level = 0;
    int32_t levelLabel = 0;
    Core::sUINewAnimPart animation; // anim: none without an "anim" key; name, folder
    float animPosition = 0.0f;      // in the animation's time unit (seconds)
};

} // namespace Menu
