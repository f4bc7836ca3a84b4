// The level map's collection item button.
#include "game/menu/UICollectionButton.h"

#include "core/ui/uiLoader.h"
#include "game/menu/menuRoundButton.h"

#include <cstdio>

namespace Menu {

namespace {

// Connects one window to the shared round button helpers and holds the state they work on. Build
// creates the child and the hit radius the other methods need; presses and releases then pick a
// scale step from scaleState. A hidden button counts as locked and ignores mouse input and state
// changes.
constexpr int kLeftButton = 1;

} // namespace

UICollectionButton::UICollectionButton()
{
    // Both ends are 1.0, so the scale starts at its resting value.
    scale.Setup(0, 1.0f, 1.0f);
}

void UICollectionButton::Build(const char* file, const char* section, int number)
{
    LoadFromIni(file, section, false);
    // Room for "Button", an int of up to 11 characters and the terminator.
    char name[24];
    std::snprintf(name, sizeof(name), "Button%d", number);
    button = uiCreateChildFromIni(this, file, name, true);
    SetName("CollectionItem");
    radiusSq = menuRoundButtonRadiusSq(this, file);
}

int UICollectionButton::Trigger(int selected, int mode, int)
{
    // No lock check here, since mode 2 has to reach a locked button to open it.
    menuRoundButtonTrigger(this, button, highlight, selected, mode);
    return 0;
}

bool UICollectionButton::HitTest(int x, int y)
{
    return menuRoundButtonHit(this, radiusSq, x, y);
}

void UICollectionButton::SetState(int state)
{
    if (!IsLocked())
        menuRoundButtonSetState(this, button, state);
}

int UICollectionButton::OnMouseMove(int buttons, int point)
{
    if (!IsLocked())
        menuRoundButtonMouseMove(this, button, buttonIndex, buttons, point);
    return 0;
}

int UICollectionButton::OnPress(int code, int point)
{
    if (IsLocked() || code != kLeftButton)
        return 0;
    if (const sRoundScaleStep step = menuRoundButtonPressStep(scaleState); step.run)
        AnimateScale(step.state, step.keepTime);
    return UIWnd::OnPress(code, point);
}

int UICollectionButton::OnRelease(int, int)
{
    if (IsLocked())
        return 0;
    // The step depends on the state the press left behind.
    if (const sRoundScaleStep step = menuRoundButtonReleaseStep(scaleState); step.run)
        AnimateScale(step.state, step.keepTime);
    return menuRoundButtonReport(this);
}

// Empty on purpose of the override: the base's handler does not run.
void UICollectionButton::OnFocusChanged() {}

int UICollectionButton::Update(int ms)
{
    return UIWnd::Update(ms);
}

int UICollectionButton::Draw()
{
    menuRoundButtonDraw(this, scale.current);
    return 0;
}

void UICollectionButton::AnimateScale(int newState, bool keepTime)
{
    scaleState = newState;
    menuRoundButtonAnimate(scale, 1.0f, keepTime);
}

} // namespace Menu
