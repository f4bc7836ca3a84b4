// Menu::UIGameLogo ("gameLogo"): the game logo window; a plain window with no fields of its own.
#pragma once

#include "engine/ui/UIWnd.h"

namespace Menu {

class UIGameLogo : public UIWnd {};

} // namespace Menu
