// The main menu's animated buttons.
#include "game/menu/UIMainMenuButton.h"

#include "core/anim/N_Animation.h"
#include "engine/config/iniApi.h"

#include <algorithm>
#include <cstring>

namespace {

// The key's value as plain text, cut to fit.
void menuButtonReadPath(const char* file, const char* section, const char* key,
                        char (&field)[Menu::kMainMenuButtonPathBytes])
{
    const char* value = iniGetString(file, section, key, "");
    // Emptied before the null check, so a null value still leaves a valid empty string.
    field[0] = 0;
    if (!value)
        return;
    // The array is passed by reference, so sizeof gives its full 100 bytes; at most 99 are copied
    // and the last stays free for the terminator.
    const size_t length = std::min(std::strlen(value), sizeof(field) - 1);
    std::memcpy(field, value, length);
    field[length] = 0;
}

} // namespace

namespace Menu {

UIMainMenuButton::~UIMainMenuButton()
{
    delete animation;
}

void UIMainMenuButton::LoadFromIni(const char* file, const char* section, bool reload)
{
    UIWndSprite::LoadFromIni(file, section, reload);
    menuButtonReadPath(file, section, "anim", anim);
    menuButtonReadPath(file, section, "animationDirectory", animationDirectory);
    if (!anim[0])
        return;
    // A repeated load replaces the animation owned here; on the first load the pointer is null and
    // the delete does nothing.
    delete animation;
    animation = new N_Animation(0);
    animation->Load(anim, nullptr, 1, animationDirectory);
    animation->SetFlagTree(1);
    // Measured after the base load, so the animation's size has the last word. The casts drop the
    // fraction: a width of 120.9 becomes 120.
    m_xs = static_cast<int16_t>(animation->EvaluateWidth(0.0f));
    m_ys = static_cast<int16_t>(animation->EvaluateHeight(0.0f));
}

// Leaves time and after alone: a caller that must jump sets time itself, and one that only turns
// round keeps the current position.
void UIMainMenuButton::Go(int32_t state, float newSpeed, float newTarget)
{
    buttonState = state;
    speed = newSpeed;
    target = newTarget;
}

int UIMainMenuButton::Update(int ms)
{
    time += static_cast<float>(ms) / 1000.0f * speed;
    // Multiplying by speed makes one test serve both directions: at 0.71 going up to 0.7 it gives
    // 0.01, at 0.59 going down to 0.6 also 0.01. At speed 0 it gives 0, so a pressed button comes
    // through here on each update and is put back to 0.6.
    if ((time - target) * speed >= 0.0f) {
        switch (buttonState) {
        case MenuButtonToPressed:
            buttonState = MenuButtonPressed;
            time = 0.6f;
            speed = 0.0f;
            target = 0.61f;
            after = 0.6f;
            break;
        case MenuButtonReleased:
        case MenuButtonToActive:
            Go(MenuButtonActive, 1.0f, 5.5f);
            after = 0.7f;
            break;
        // The backward move ends near 0.5, which is the end of the idle loop, so time has to go to
        // 0 for the loop to start from its beginning.
        case MenuButtonToIdle:
            Go(MenuButtonIdle, 1.0f, 0.5f);
            time = 0.0f;
            after = 0.0f;
            break;
        // Idle, active and pressed stay in their state and return to after; an active button
        // passing 5.5 goes on from 0.7.
        default:
            time = after;
            break;
        }
    }
    return UIWndSprite::Update(ms);
}

void UIMainMenuButton::OnFocusChanged()
{
    if (m_state == UI_STATE_ACTIVE) {
        // Both moves run over the same 0.5 to 0.7 stretch, so a change of focus halfway only
        // reverses them: losing focus at 0.58 plays back from 0.58 without a jump.
        if (buttonState == MenuButtonToActive || buttonState == MenuButtonToIdle) {
            Go(MenuButtonToActive, 1.0f, 0.7f);
        } else if (buttonState != MenuButtonActive) {
            time = 0.5f;
            Go(MenuButtonToActive, 1.0f, 0.7f);
        }
    } else if (m_state == UI_STATE_NORMAL) {
        if (buttonState == MenuButtonToActive || buttonState == MenuButtonToIdle) {
            Go(MenuButtonToIdle, -1.0f, 0.5f);
        } else if (buttonState != MenuButtonIdle) {
            time = 0.7f;
            Go(MenuButtonToIdle, -1.0f, 0.5f);
        }
    }
    UIWndSprite::OnFocusChanged();
}

int UIMainMenuButton::OnPress(int code, int point)
{
    const int accepted = UIWndSprite::OnPress(code, point);
    if (!accepted)
        return 0;
    // Press and release share the 0.6 to 0.7 stretch, so a press during a release turns back from
    // where it is. From other states time jumps to 0.7 first, and a button already pressed is left
    // alone.
    if (buttonState == MenuButtonToPressed || buttonState == MenuButtonReleased) {
        Go(MenuButtonToPressed, -1.0f, 0.6f);
    } else if (buttonState != MenuButtonPressed) {
        time = 0.7f;
        Go(MenuButtonToPressed, -1.0f, 0.6f);
    }
    return accepted;
}

int UIMainMenuButton::OnRelease(int code, int point)
{
    // Runs before the base and whatever its answer. An active button keeps its loop.
    if (buttonState == MenuButtonToPressed || buttonState == MenuButtonReleased) {
        Go(MenuButtonReleased, 1.0f, 0.7f);
    } else if (buttonState != MenuButtonActive) {
        time = 0.6f;
        Go(MenuButtonReleased, 1.0f, 0.7f);
    }
    return UIWndSprite::OnRelease(code, point);
}

int UIMainMenuButton::Draw()
{
    if (IsHidden())
        return 0;
    if (animation)
        animation->Draw(time, static_cast<float>(m_x + m_xs / 2), static_cast<float>(m_y + m_ys / 2),
                        1.0f, 1.0f, 1.0f, 0.0f);
    return UIWndSprite::Draw();
}

} // namespace Menu
