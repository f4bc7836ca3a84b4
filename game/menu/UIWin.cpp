// The win screen (stand-in).
#include "game/menu/UIWin.h"

#include "game/menu/menuScreenLayout.h"

namespace Menu {

void UIWin::Load(const char* file, const char* section)
{
    menuLoadScreenLayout(this, file, section);
}

} // namespace Menu
