// Menu::UIMainMenu: the main menu. Stand-in until the main menu exists: its layout (the
// screen and every typed section as a child) and the music "menu"; a press that no child takes
// starts the selected level.
#pragma once

#include "core/ui/UIMenuWithFade.h"

namespace Menu {

class UIMainMenu : public Core::UIMenuWithFade {
public:
    // The layout when the file exists, then the music "menu" (looping); highScores: opened
    // after the win screen (no table yet).
    void Layout(const char* file, const char* section, int highScores);
    int OnPress(int code, int point) override;

    int highScoresFlag = 0;
};

} // namespace Menu
