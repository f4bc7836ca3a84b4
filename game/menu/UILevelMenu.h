// Menu::UILevelMenu: the level map. Stand-in until the level menu exists: its layout (the screen
// and every typed section as a child); no level buttons yet: a press that no child takes starts
// the profile's current level, the one the level map would select.
#pragma once

#include "core/ui/UIMenuWithFade.h"

namespace Menu {

class UILevelMenu : public Core::UIMenuWithFade {
public:
    void Load(const char* file, const char* section) override; // menuLoadScreenLayout
    int OnPress(int code, int point) override;
};

} // namespace Menu
