// The application loading screen.
#include "game/menu/UIGameLoading.h"

#include "core/ui/uiLoader.h"
#include "core/util/gameScreen.h"
#include "game/model/appFlow.h"

namespace Menu {

namespace {

constexpr int kWideBackShift = 171; // a 1366-wide back laid out at x 0

} // namespace

void UIGameLoading::Load(const char* file, const char* section)
{
    Core::UIMenuWithFade::Load(file, section);
    uiCreateChildFromIni(this, file, "PressAnyKey", false);
    uiCreateChildFromIni(this, file, "Bar", false);
    ReadWaitPeriod(file, section);
    uiCreateChildFromIni(this, file, "board", false);
    if (UIWnd* back = uiCreateChildFromIni(this, file, "Back", false)) {
        const int side = gameSideOffset();
        back->MoveBy(-side - (side == 0 ? kWideBackShift : 0), 0);
    }
    stageTotal = appStartupStageCount();
    ShiftToScreen();
}

int UIGameLoading::Draw()
{
    drawn = true;
    return UILoadingMenu::Draw();
}

bool UIGameLoading::RunStage()
{
    const int before = stagesDone;
    if (drawn) {
        OnAppInitStage(stagesDone);
        ++stagesDone;
    }
    if (UIWnd* bar = FindChild("Bar"))
        bar->SetValue(stageTotal > 1 ? static_cast<float>(before) / static_cast<float>(stageTotal - 1)
                                     : 1.0f);
    // The frame draws the screen after every step; a draw here would fall outside the frame.
    drawn = true;
    return stagesDone == stageTotal;
}

void UIGameLoading::OpenNextScreen()
{
    OpenMainMenu(0);
}

} // namespace Menu
