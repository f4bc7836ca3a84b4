// The dialog base and the warning.
#include "game/menu/UIDialog.h"

#include "core/ui/uiLoader.h"
#include "core/ui/uiTree.h"
#include "core/util/gameScreen.h"
#include "engine/base/strText.h"
#include "engine/graphics/grDraw.h"

#include <cmath>

namespace {

// Runs the menus' modal questions and warnings. A key or a click becomes a command of a named
// child; OnCommand recognises the answers and calls Close, which stores the button and starts the
// fade-out. Update moves the state from appearing to shown, and from closing to the report to the
// parent. The dim value is shared: its end drives the state, and Draw paints it over the whole
// screen.
constexpr int kDialogKeyEnter = 13;
constexpr int kDialogKeyEscape = 27;
constexpr int kDialogFadeMs = 400;
constexpr float kDialogDim = 150.0f;

bool dialogIs(const UIWnd* window, const char* name)
{
    return window && strCompareNoCase(window->GetName(), name) == 0;
}

bool dialogChildShows(UIWnd* dialog, const char* name)
{
    const UIWnd* child = dialog->FindChild(name);
    return child && !child->IsHidden();
}

} // namespace

namespace Menu {

void menuTrackPointer(UIWnd* window, int buttons, int point)
{
    // Focus is updated first, so the move goes to the child now under the pointer and not to the
    // one it has left.
    uiTrackMouseOverChildren(window, point);
    if (UIWnd* focused = window->GetFocusedChild())
        focused->OnMouseMove(buttons, point);
}

int dialogAlpha(float value)
{
    const long rounded = std::lround(value);
    // Clamping before the callers' unsigned casts keeps a negative value from wrapping: -3 gives
    // 0, 127.5 rounds to 128 and 300 gives 255.
    return rounded < 0 ? 0 : (rounded > 255 ? 255 : static_cast<int>(rounded));
}

void UIDialog::ShiftToScreen()
{
    MoveBy(gameSideOffset(), 0);
}

void UIDialog::LoadLayout(const char* file, const char* section, const char* extra)
{
    LoadFromIni(file, section, false);
    if (extra && extra[0])
        uiCreateChildFromIni(this, file, extra, true);
    for (const char* button : {"DialogYes", "DialogNo", "DialogCancel", "Back"})
        uiCreateChildFromIni(this, file, button, true);
    // This overrides the width read from the section, so it has to follow LoadFromIni.
    m_xs = static_cast<int16_t>(gameScreenWidth());
    StartAppear();
}

void UIDialog::StartAppear()
{
    // The state is left alone: a new dialog already starts as DialogAppearing, and Update changes
    // it once this fade ends.
    dim.Setup(kDialogFadeMs, 0.0f, kDialogDim);
    dim.Restart();
}

void UIDialog::Close(UIWnd* answerButton)
{
    answer = answerButton;
    // Both fades last 400 ms, so the children and the dim vanish together. The answer is only
    // stored here; the parent hears of it when the dim ends.
    childrenFade.Setup(kDialogFadeMs, 255.0f, 0.0f);
    childrenFade.Restart();
    dim.Setup(kDialogFadeMs, kDialogDim, 0.0f);
    dim.Restart();
    state = DialogClosing;
}

bool UIDialog::PressChild(const char* name)
{
    UIWnd* child = FindChild(name);
    if (!child || child->IsHidden())
        return false;
    child->SetState(UI_STATE_PRESS);
    // OnCommand is virtual, so a derived dialog handles its own buttons here, as UIWarning does
    // with "WarningOk".
    OnCommand(child);
    return true;
}

bool UIDialog::PressAnswerKey(int code, const char* enter, const char* escape)
{
    const char* button = code == kDialogKeyEnter    ? enter
                         : code == kDialogKeyEscape ? escape
                                                    : nullptr;
    // A null name for the pressed key counts as no button, so a caller can leave Enter or Esc
    // without an answer.
    return button && PressChild(button);
}

int UIDialog::DrawWithChildrenOnTop()
{
    if (IsHidden())
        return 0;
    // The qualified call bypasses overrides, so a derived Draw may use this helper without calling
    // itself again.
    UIDialog::Draw();
    for (int i = 0; UIWnd* child = ChildAt(i); ++i)
        child->Draw();
    return 0;
}

int UIDialog::OnPress(int code, int point)
{
    const char* chosen = nullptr;
    if (code == kDialogKeyEnter)
        chosen = "DialogYes";
    else if (code == kDialogKeyEscape)
        chosen = dialogChildShows(this, "DialogNo") ? "DialogNo" : "DialogCancel";
    // When the chosen child is missing or hidden, PressChild fails and the key goes on to the base
    // window.
    if (chosen && PressChild(chosen))
        return 1;
    return UIWnd::OnPress(code, point);
}

int UIDialog::OnMouseMove(int buttons, int point)
{
    menuTrackPointer(this, buttons, point);
    return UIWnd::OnMouseMove(buttons, point);
}

int UIDialog::OnCommand(UIWnd* sender)
{
    if (dialogIs(sender, "DialogYes") || dialogIs(sender, "DialogNo") ||
        dialogIs(sender, "DialogCancel")) {
        Close(sender);
        return 1;
    }
    return UIWnd::OnCommand(sender);
}

int UIDialog::Update(int ms)
{
    if (!dim.timer.IsStopped() && dim.UpdateOnce(ms)) {
        if (state == DialogAppearing) {
            state = DialogShown;
        } else if (state == DialogClosing && m_parent) {
            // The owner normally drops the dialog here (retired, deleted after the step).
            m_parent->OnCommand(answer);
            // Returning at once keeps the code below from touching the dialog or its children
            // after the owner has received the answer.
            return 1;
        }
    }
    if (state == DialogClosing) {
        if (!childrenFade.timer.IsStopped())
            childrenFade.UpdateOnce(ms);
        const uint32_t alpha = static_cast<uint32_t>(dialogAlpha(childrenFade.current));
        // Only alpha changes and the colour stays white: halfway, an alpha of 128 gives
        // 0x80FFFFFF.
        for (int i = 0; UIWnd* child = ChildAt(i); ++i)
            child->SetColor((alpha << 24) | 0x00FFFFFFu);
    }
    return UIWnd::Update(ms);
}

int UIDialog::Draw()
{
    if (IsHidden())
        return 0;
    const uint32_t alpha = static_cast<uint32_t>(dialogAlpha(dim.current));
    grFillRect(0, 0, gameScreenWidth(), gameScreenHeight(), alpha << 24);
    return UIWnd::Draw();
}

// ---- Warning ------------------------------------------------------------------------------------

int UIWarning::OnPress(int code, int point)
{
    // The result of PressChild is ignored, so the key reaches the base window even after it has
    // closed the warning.
    if (code == kDialogKeyEnter || code == kDialogKeyEscape)
        PressChild("WarningOk");
    return UIWnd::OnPress(code, point);
}

int UIWarning::OnCommand(UIWnd* sender)
{
    if (dialogIs(sender, "WarningOk")) {
        Close(sender);
        return 1;
    }
    return UIDialog::OnCommand(sender);
}

// ---- Makers -------------------------------------------------------------------------------------

UIDialog* ShowDialog(const char* text)
{
    auto* dialog = new UIDialog();
    dialog->LoadLayout(kDialogFile, "Main", text);
    dialog->ShiftToScreen();
    return dialog;
}

UIDialog* ShowWarning(const char* text)
{
    auto* warning = new UIWarning();
    // LoadLayout is not used here because it would widen the window to the screen and create the
    // answer buttons.
    warning->LoadFromIni(kDialogFile, "Main", false);
    for (const char* section : {text, "WarningOk", "Back"})
        if (section && section[0])
            uiCreateChildFromIni(warning, kDialogFile, section, true);
    warning->StartAppear();
    warning->ShiftToScreen();
    return warning;
}

} // namespace Menu
