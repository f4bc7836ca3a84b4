// The level loading screen.
#include "game/menu/UILevelLoading.h"

#include "core/ui/uiLoader.h"
#include "core/ui/uiScreenSwitch.h"
#include "core/util/gameScreen.h"
#include "game/menu/UILoadingHint.h"
#include "game/model/appFlow.h"
#include "game/model/gameLevel.h"
#include "game/rules/gameModes.h"

#include <string>

namespace Menu {

namespace {

// Spreads the loading of a level over repeated RunStage calls, so that progress can be drawn in
// between. The first call only prepares and counts the work, and each later one runs a single
// stage and moves the animation position that Draw uses. When the count reaches the total,
// RunStage returns true, and OpenNextScreen switches to the level's view.
constexpr int kLoadingSetUpStages = 8;
constexpr float kAnimCentreX = 512.0f;
constexpr float kAnimCentreY = 384.0f;

} // namespace

UILevelLoading::UILevelLoading(int hint, int levelNumber, int label)
    : hintNumber(hint), level(levelNumber), levelLabel(label)
{
}

void UILevelLoading::Load(const char* file, const char* section)
{
    Core::UIMenuWithFade::Load(file, section);
    if (UIWnd* title = uiCreateChildFromIni(this, file, "Level", false)) {
        std::u16string text = title->GetText();
        text += u' ';
        text += gameLevelTitle(levelLabel);
        title->SetText(text.c_str());
    }
    if (UIWnd* hint = UILoadingHint::Create(hintNumber))
        AddChild(hint);
    animation.Load(file, "Anim");
    ShiftToScreen();
}

int UILevelLoading::Draw()
{
    // The animation is a member, not a child window, so the side offset is added to its centre
    // here.
    animation.Draw(animPosition, kAnimCentreX + static_cast<float>(gameSideOffset()), kAnimCentreY,
                   1.0f);
    return UILoadingMenu::Draw();
}

bool UILevelLoading::RunStage()
{
    if (firstStagePending) {
        firstStagePending = false;
        // With 12 steps from PrepareLevelLoad the total is 20, and stages 0 to 19 follow.
        stageTotal = PrepareLevelLoad() + kLoadingSetUpStages;
        return false;
    }
    LoadLevelStage(stagesDone);
    ++stagesDone;
    // Progress is a share of the animation's length: 5 stages of 20 put it at a quarter.
    animPosition = animation.Duration() * static_cast<float>(stagesDone) /
                   static_cast<float>(stageTotal);
    // True at exact equality only; a further call would push the count past the total.
    return stagesDone == stageTotal;
}

void UILevelLoading::OpenNextScreen()
{
    if (UIWnd* view = gameLevelView())
        uiSwitchScreen(view, false);
}

} // namespace Menu
