// The round buttons' shared parts.
#include "game/menu/menuRoundButton.h"

#include "core/util/valueLimits.h"
#include "engine/config/iniApi.h"
#include "engine/graphics/grDraw.h"
#include "engine/ui/UIWnd.h"

namespace Menu {

namespace {

constexpr int kScaleMs = 50;

} // namespace

int menuRoundButtonRadiusSq(UIWnd* button, const char* file)
{
    // A radius in the window range: its square fits the result.
    int radius = Core::LimitCoord(iniGetInt(file, "Main", "radius", 0));
    // A missing key reads as 0 and so takes this path too. A button 60 wide gets radius 30 and the
    // result 900.
    if (radius <= 0)
        radius = button->m_xs / 2;
    return radius * radius;
}

// Compares squared distances from the centre, in 64 bits so that far points do not overflow. For a
// 60 by 60 button at (100, 100) with radiusSq 900 the centre is (130, 130): point (150, 150) gives
// 800 and hits, while (130, 160) gives exactly 900 and misses.
bool menuRoundButtonHit(UIWnd* button, int radiusSq, int x, int y)
{
    const int64_t dx = int64_t{x} - (button->m_x + button->m_xs / 2);
    const int64_t dy = int64_t{y} - (button->m_y + button->m_ys / 2);
    return dx * dx + dy * dy < radiusSq;
}

void menuRoundButtonTrigger(UIWnd* button, UIWnd* buttonChild, UIWnd* highlight, int selected,
                            int mode)
{
    // Locking sets the button's own hidden flag as a mark; menuRoundButtonDraw lifts it while
    // drawing. Modes other than 0, 1 and 2 change nothing.
    if (mode == 1) {
        button->SetHidden(true);
        if (buttonChild)
            buttonChild->SetState(UI_STATE_IGNORE);
        return;
    }
    if (mode == 2) {
        button->SetHidden(false);
        if (buttonChild)
            buttonChild->SetState(UI_STATE_NORMAL);
        return;
    }
    if (mode != 0)
        return;
    // The Button child and the highlight take turns: selecting hides the first and shows the
    // second. The lock mark is left as it is.
    const bool on = selected != 0;
    if (buttonChild) {
        buttonChild->SetHidden(on);
        buttonChild->SetState(UI_STATE_NORMAL);
    }
    if (highlight) {
        highlight->SetHidden(!on);
        highlight->SetState(UI_STATE_IGNORE);
    }
    for (const char* glow : {"Glow1", "Glow2"})
        if (UIWnd* child = button->FindChild(glow))
            child->SetHidden(!on);
}

void menuRoundButtonAnimate(Core::cTimedValue& scale, float endScale, bool keepTime)
{
    // The time already run is read before Setup gets the new length. An animation turned back
    // after 20 ms thus takes 20 ms instead of 50, starting from the current scale without a jump.
    const int length = keepTime ? scale.timer.value : kScaleMs;
    scale.Setup(length, scale.current, endScale);
    scale.timer.Restart();
}

int menuRoundButtonNextScaleState(int scaleState)
{
    switch (scaleState) {
    case ROUND_PRESSING:
        return ROUND_PRESSED;
    case ROUND_RELEASED:
    case ROUND_GROWING:
        return ROUND_HOVERED;
    case ROUND_SHRINKING:
        return ROUND_IDLE;
    // The resting states idle, pressed and hovered have no successor and stay as they are.
    default:
        return scaleState;
    }
}

void menuRoundButtonSetState(UIWnd* button, UIWnd* buttonChild, int state)
{
    // The qualified call runs the base version directly; a virtual call would recurse if the
    // button's own SetState override came through here.
    button->UIWnd::SetState(state);
    if (buttonChild)
        buttonChild->SetState(state);
}

void menuRoundButtonMouseMove(UIWnd* button, UIWnd* buttonChild, int buttonIndex, int buttons,
                              int point)
{
    // The focus is stored in 8 bits, so the child index has to stay within -128..127.
    button->m_focus = static_cast<int8_t>(buttonIndex);
    if (buttonChild)
        buttonChild->OnMouseMove(buttons, point);
    button->UIWnd::OnMouseMove(buttons, point);
}

sRoundScaleStep menuRoundButtonPressStep(int scaleState)
{
    // A press during the release animation turns it back, so it keeps the time run. An already
    // pressed button returns the empty step, whose state is merely the default ROUND_IDLE: run has
    // to be read before state is used.
    if (scaleState == ROUND_RELEASED)
        return {ROUND_PRESSING, true, true};
    if (scaleState == ROUND_PRESSED)
        return {};
    return {ROUND_PRESSING, false, true};
}

sRoundScaleStep menuRoundButtonReleaseStep(int scaleState)
{
    // Mirrors the press: a release during the press animation turns back over the time run, and a
    // hovered button starts nothing.
    if (scaleState == ROUND_PRESSING)
        return {ROUND_RELEASED, true, true};
    if (scaleState == ROUND_HOVERED)
        return {};
    return {ROUND_RELEASED, false, true};
}

int menuRoundButtonReport(UIWnd* button)
{
    if (button->m_state == UI_STATE_IGNORE)
        return 0;
    button->PlayStateSound(UI_STATE_PRESS, UI_STATE_ACTIVE);
    // Set before OnCommand, so a handler that looks at the button already finds it active.
    button->m_state = UI_STATE_ACTIVE;
    button->OnCommand(button);
    return 1;
}

void menuRoundButtonDraw(UIWnd* button, float scale)
{
    // Keeps the division below away from zero and draws nothing for a negative scale.
    if (scale <= 0.0f)
        return;
    grPushMatrix();
    sRenderMatrix matrix = rdMatrixIdentity();
    matrix.m[0][0] = scale;
    matrix.m[1][1] = scale;
    grSetTransform(matrix);
    // The matrix scales about the origin, so the window is first moved by centre * (1 / scale -
    // 1). With centre 100 and scale 0.5, k is 1, the centre moves to 200 and is drawn at 200 * 0.5
    // = 100, where it was.
    const float k = 1.0f / scale - 1.0f;
    const int dx = static_cast<int>(static_cast<float>(button->m_x + button->m_xs / 2) * k);
    const int dy = static_cast<int>(static_cast<float>(button->m_y + button->m_ys / 2) * k);
    button->MoveBy(dx, dy);
    // The hidden flag marks a locked button here, so it is lifted for the drawing and put back
    // afterwards. The move is undone with the same whole numbers, which leaves no rounding drift.
    const bool locked = button->IsHidden();
    button->SetHidden(false);
    button->UIWnd::Draw();
    button->SetHidden(locked);
    button->MoveBy(-dx, -dy);
    grPopMatrix();
}

} // namespace Menu
