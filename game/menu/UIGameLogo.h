// Menu::UIGameLogo ("gameLogo"): the game's title in a menu layout, two glow layers under its
// front picture, all from "data/menu/gameLogo.ini".
#pragma once

#include "engine/ui/UIWnd.h"

namespace Menu {

class UIGameLogo : public UIWnd {
public:
    // The widget's own section; "Glow1", "Glow2" and "Front" of gameLogo.ini moved by the
    // widget's position; the size of "Front"; the INI name gameLogo.ini.
    void Load(const char* file, const char* section) override;
};

} // namespace Menu
