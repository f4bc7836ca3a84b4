// The level map's slot button.
#include "game/menu/UILevelMenuButton.h"

#include "core/ui/uiLoader.h"
#include "game/menu/menuRoundButton.h"

namespace Menu {

namespace {

constexpr int kLeftButton = 1;
constexpr int kLastNumberedLabel = 45;

} // namespace

UILevelMenuButton::UILevelMenuButton()
{
    // The idle size is 0.83, the value AnimateScale also falls back to, so a button that was never
    // touched and one that has shrunk back look the same.
    scale.Setup(50, 0.92f, 0.83f);
    scale.timer.Restart();
}

void UILevelMenuButton::Load(const char* file, const char* section)
{
    LoadFromIni(file, section, false);
    uiCreateChildFromIni(this, file, "Level", true);
    static const char* const kStars[4][3] = {
        {}, {"Star12"}, {"Star21", "Star22"}, {"Star11", "Star12", "Star13"}};
    // starCount has to be set before Load, because the star children are made only here. Clamping
    // keeps the row index within 0..3: a count of 5 uses row 3 and makes three stars, a negative
    // one makes none. Row n names exactly n stars, so the loop never reaches a row's null entries.
    const int stars = starCount < 0 ? 0 : (starCount > 3 ? 3 : starCount);
    for (int i = 0; i < stars; ++i)
        uiCreateChildFromIni(this, file, kStars[stars][i], true);
    for (const char* glow : {"Glow1", "Glow2"})
        if (UIWnd* child = uiCreateChildFromIni(this, file, glow, true))
            child->SetHidden(true);
    highlight = uiCreateChildFromIni(this, file, "Highlight", true);
    if (highlight)
        highlight->SetHidden(true);
    button = uiCreateChildFromIni(this, file, "Button", true);
    buttonIndex = 0;
    // The place among the children is found by identity and kept for the mouse handling; it stays
    // 0 when no child matches.
    for (int i = 0; i < GetChildCount(); ++i)
        if (ChildAt(i) == button)
            buttonIndex = i;
    SetName("LevelButton");
    radiusSq = menuRoundButtonRadiusSq(this, file);
}

void UILevelMenuButton::SetLevel(int slotLabel, int slotLevel)
{
    label = slotLabel;
    level = slotLevel;
    if (UIWnd* number = FindChild("Level")) {
        // Label 45 shows "45", while 46 to 50 show an empty text, though label and level are
        // stored for them too.
        if (slotLabel <= kLastNumberedLabel)
            number->SetTextF("%d", slotLabel);
        else
            number->SetText(u"");
    }
}

int UILevelMenuButton::Trigger(int selected, int mode, int)
{
    menuRoundButtonTrigger(this, button, highlight, selected, mode);
    return 0;
}

bool UILevelMenuButton::HitTest(int x, int y)
{
    return menuRoundButtonHit(this, radiusSq, x, y);
}

void UILevelMenuButton::SetState(int state)
{
    if (!IsLocked())
        menuRoundButtonSetState(this, button, state);
}

int UILevelMenuButton::OnMouseMove(int buttons, int point)
{
    if (!IsLocked())
        menuRoundButtonMouseMove(this, button, buttonIndex, buttons, point);
    return 0;
}

int UILevelMenuButton::OnPress(int code, int point)
{
    if (IsLocked() || code != kLeftButton)
        return 0;
    // The helper decides from the current scale state whether a press starts a new animation; with
    // run false, the running one is left alone.
    if (const sRoundScaleStep step = menuRoundButtonPressStep(scaleState); step.run)
        AnimateScale(step.state, step.keepTime);
    return UIWnd::OnPress(code, point);
}

int UILevelMenuButton::OnRelease(int, int)
{
    if (IsLocked())
        return 0;
    if (const sRoundScaleStep step = menuRoundButtonReleaseStep(scaleState); step.run)
        AnimateScale(step.state, step.keepTime);
    return menuRoundButtonReport(this);
}

void UILevelMenuButton::OnFocusChanged()
{
    if (IsLocked())
        return;
    if (m_state == UI_STATE_ACTIVE) {
        // A button already at hover size is not animated again. One caught while shrinking turns
        // round with keepTime set, as does a growing one that loses focus below.
        if (scaleState != ROUND_HOVERED)
            AnimateScale(ROUND_GROWING, scaleState == ROUND_SHRINKING);
    } else if (m_state == UI_STATE_NORMAL) {
        if (scaleState == ROUND_GROWING)
            AnimateScale(ROUND_SHRINKING, true);
        else if (scaleState != ROUND_IDLE)
            AnimateScale(ROUND_SHRINKING, false);
    }
}

int UILevelMenuButton::Update(int ms)
{
    // A finished scale animation moves the state on one step, so the transitional states do not
    // last beyond their animation.
    if (scale.UpdateOnce(ms))
        scaleState = menuRoundButtonNextScaleState(scaleState);
    return UIWnd::Update(ms);
}

int UILevelMenuButton::Draw()
{
    menuRoundButtonDraw(this, scale.current);
    return 0;
}

void UILevelMenuButton::AnimateScale(int newState, bool keepTime)
{
    // States not listed here, idle and shrinking among them, end at 0.83.
    float end = 0.83f;
    if (newState == ROUND_PRESSING || newState == ROUND_PRESSED)
        end = 0.92f;
    else if (newState == ROUND_RELEASED || newState == ROUND_GROWING || newState == ROUND_HOVERED)
        end = 1.0f;
    scaleState = newState;
    menuRoundButtonAnimate(scale, end, keepTime);
}

} // namespace Menu
