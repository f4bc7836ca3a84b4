// Menu::UIGameLoading: the application loading screen after the logo. It runs the start-up
// stages (OnAppInitStage 0 .. N + 7) one per update step once it has been drawn, moves its
// "Bar" along, and opens the main menu after its wait.
#pragma once

#include "game/menu/UILoadingMenu.h"

namespace Menu {

class UIGameLoading : public UILoadingMenu {
public:
    // The fading screen, "PressAnyKey" and "Bar", "waitPeriod", "board", "Back" (ending 171 left
    // of its layout x on both screen widths), the stage total N + 8, then the shift to the screen.
    void Load(const char* file, const char* section) override;
    int Draw() override; // sets drawn
    // Once drawn, the next start-up stage; the bar at (stages done before) / (total - 1).
    bool RunStage() override;
    void OpenNextScreen() override; // the main menu

    bool drawn = false;
};

} // namespace Menu
