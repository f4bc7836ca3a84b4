// The application loading screen (stand-in): the start-up stages one per update.
#include "game/menu/UIGameLoading.h"

#include "game/menu/menuScreenLayout.h"
#include "game/model/appFlow.h"

namespace Menu {

void UIGameLoading::Load(const char* file, const char* section)
{
    menuLoadScreenLayout(this, file, section);
    stageTotal = appStartupStageCount();
}

int UIGameLoading::Update(int ms)
{
    if (stagesDone < stageTotal) {
        OnAppInitStage(stagesDone);
        ++stagesDone;
    } else if (!opened) {
        opened = true;
        OpenMainMenu();
    }
    return Core::UIMenuWithFade::Update(ms);
}

} // namespace Menu
