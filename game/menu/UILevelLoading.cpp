// The level loading screen (stand-in): the level's loading stages one per update.
#include "game/menu/UILevelLoading.h"

#include "core/ui/uiScreenSwitch.h"
#include "game/menu/menuScreenLayout.h"
#include "game/model/appFlow.h"
#include "game/model/gameLevel.h"

namespace Menu {

namespace {

constexpr int kLoadingSetUpStages = 8;

} // namespace

UILevelLoading::UILevelLoading(int hint, int levelNumber, int label)
    : hintNumber(hint), level(levelNumber), levelLabel(label)
{
}

void UILevelLoading::Load(const char* file, const char* section)
{
    menuLoadScreenLayout(this, file, section);
}

int UILevelLoading::Update(int ms)
{
    if (firstStagePending) {
        firstStagePending = false;
        stageTotal = PrepareLevelLoad() + kLoadingSetUpStages;
    } else if (stagesDone < stageTotal) {
        LoadLevelStage(stagesDone);
        ++stagesDone;
    } else if (!viewShown) {
        if (UIWnd* view = gameLevelView()) {
            viewShown = true;
            uiSwitchScreen(view, false);
        }
    }
    return Core::UIMenuWithFade::Update(ms);
}

} // namespace Menu
