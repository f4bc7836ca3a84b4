// Menu::UIMainMenuButton ("menuButton"): a main-menu button. For now a sprite window with the
// defaults; its own behaviour comes with the main menu.
#pragma once

#include "engine/ui/UIWndSprite.h"

namespace Menu {

class UIMainMenuButton : public UIWndSprite {};

} // namespace Menu
