// Menu::UICaustic ("fxcaustic"): one caustic light layer of the menu water. For now a plain
// window with the defaults; the layer itself comes with the menus.
#pragma once

#include "engine/ui/UIWnd.h"

namespace Menu {

class UICaustic : public UIWnd {};

} // namespace Menu
