// The main menu (stand-in).
#include "game/menu/UIMainMenu.h"

#include "engine/sound/sndApi.h"
#include "game/menu/menuScreenLayout.h"
#include "game/model/appFlow.h"

namespace Menu {

void UIMainMenu::Layout(const char* file, const char* section, int highScores)
{
    highScoresFlag = highScores;
    menuLoadScreenLayout(this, file, section);
    sndPlayMusic("menu", 0, 1, nullptr);
}

int UIMainMenu::OnPress(int code, int point)
{
    if (Core::UIMenuWithFade::OnPress(code, point))
        return 1;
    StartSelectedLevel();
    return 1;
}

} // namespace Menu
