// The level menu (stand-in).
#include "game/menu/UILevelMenu.h"

#include "game/menu/menuScreenLayout.h"
#include "game/model/appFlow.h"

namespace Menu {

void UILevelMenu::Load(const char* file, const char* section)
{
    menuLoadScreenLayout(this, file, section);
}

int UILevelMenu::OnPress(int code, int point)
{
    if (Core::UIMenuWithFade::OnPress(code, point))
        return 1;
    StartSelectedLevel();
    return 1;
}

} // namespace Menu
