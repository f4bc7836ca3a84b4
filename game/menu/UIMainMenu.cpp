// The main menu (stand-in).
#include "game/menu/UIMainMenu.h"

#include "engine/sound/sndApi.h"
#include "game/menu/menuScreenLayout.h"

namespace Menu {

void UIMainMenu::Layout(const char* file, const char* section, int highScores)
{
    highScoresFlag = highScores;
    menuLoadScreenLayout(this, file, section);
    sndPlayMusic("menu", 0, 1, nullptr);
}

} // namespace Menu
