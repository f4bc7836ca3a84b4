// Menu::UIDialog: a modal question of the menus. It dims the whole screen behind its layout (a
// text and answer buttons), fades in and out in 400 ms and, when it has closed, reports the
// button that closed it to its parent window. Menu::UIWarning is the one-button form.
//
// A dialog is never a child of its owner: the owner keeps it in a Menu::cDialogOwner
// (cDialogOwner.h), which sets the parent link, passes input, update and drawing on and drops
// the dialog when its answer arrives. Names compare ignoring ASCII case; every child is optional.
#pragma once

#include "core/util/cTimedValue.h"
#include "engine/ui/UIWnd.h"

#include <cstdint>

namespace Menu {

constexpr const char* kDialogFile = "data/menu/dialog.ini";

enum : int32_t { DialogAppearing = 0, DialogShown = 1, DialogClosing = 2 };

class UIDialog : public UIWnd {
public:
    ~UIDialog() override = default;
    // Enter presses "DialogYes", Esc "DialogNo" (or "DialogCancel" when No is hidden or
    // missing); any other key, or a chosen child that is missing or hidden, goes to the focused
    // child.
    int OnPress(int code, int point) override;
    // The child under the pointer focused, the move passed to it, then the base move.
    int OnMouseMove(int buttons, int point) override;
    // "DialogYes", "DialogNo", "DialogCancel" close with that answer (consumed); anything else
    // goes on to the parent.
    int OnCommand(UIWnd* sender) override;
    // The dim advances; at its end state 0 becomes 1, and state 2 reports the answer to the
    // parent and returns 1 at once. While closing the children fade. Then the base update.
    int Update(int ms) override;
    // Black over (0, 0, screen width, screen height) at the dim's alpha, then the window.
    int Draw() override;

    virtual void ShiftToScreen(); // right by the screen's side offset

    // The window from (file, section); the child of section extra when named; "DialogYes",
    // "DialogNo", "DialogCancel" and "Back"; the window as wide as the screen; StartAppear.
    void LoadLayout(const char* file, const char* section, const char* extra);
    void StartAppear();            // dim 0 -> 150 over 400 ms; the state stays
    void Close(UIWnd* answerButton); // children 255 -> 0, dim 150 -> 0 over 400 ms; state 2

    int32_t state = DialogAppearing;
    UIWnd* answer = nullptr; // the child that closed the dialog, not owned
    Core::cTimedValue childrenFade;
    Core::cTimedValue dim;

protected:
    // The named child, when present and shown, pressed (state 3) and its command run: true.
    bool PressChild(const char* name);
    // Enter presses enter, Esc presses escape (PressChild); whether one was pressed.
    bool PressAnswerKey(int code, const char* enter, const char* escape);
    // The dialog (Draw), then every child once more, first to last.
    int DrawWithChildrenOnTop();
};

class UIWarning : public UIDialog {
public:
    // Enter or Esc press "WarningOk" when it shows; the key then reaches the focused child.
    int OnPress(int code, int point) override;
    int OnCommand(UIWnd* sender) override; // "WarningOk" closes; anything else as a dialog
};

// A question: the dialog of "data/menu/dialog.ini" [Main] with the text section, shifted to
// the screen. The caller owns it and sets its parent link (cDialogOwner::Open).
UIDialog* ShowDialog(const char* text);
// A warning: [Main] of "data/menu/dialog.ini" (its own width kept), the text section,
// "WarningOk" and "Back", appearing and shifted to the screen.
UIDialog* ShowWarning(const char* text);

// The menus' pointer tracking: the child under the point focused (uiTrackMouseOverChildren),
// then the move passed to the focused child.
void menuTrackPointer(UIWnd* window, int buttons, int point);

// The dim or fade value as an alpha byte: rounded, 0..255.
int dialogAlpha(float value);

} // namespace Menu
