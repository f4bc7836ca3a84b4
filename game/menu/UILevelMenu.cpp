// The level menu (stand-in).
#include "game/menu/UILevelMenu.h"

#include "game/menu/menuScreenLayout.h"

namespace Menu {

void UILevelMenu::Load(const char* file, const char* section)
{
    menuLoadScreenLayout(this, file, section);
}

} // namespace Menu
