// Menu::UIWaterMenu ("caustic"): the animated water background of the menus. For now a plain
// window with the defaults; the water itself comes with the menus.
#pragma once

#include "engine/ui/UIWnd.h"

namespace Menu {

class UIWaterMenu : public UIWnd {};

} // namespace Menu
