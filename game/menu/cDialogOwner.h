// Menu::cDialogOwner: the one way a menu window owns a dialog (Menu::UIDialog).
//
// The owner window keeps one of these as a field and:
//   - opens a dialog with Open (the dialog's parent link becomes the owner; the dialog is not
//     put into the owner's child list);
//   - passes its input, update and drawing on while a dialog is open (OnPress, OnRelease,
//     OnMouseMove, Update, Draw here answer -1 when no dialog is open, so the owner then does
//     its own handling), drawing the dialog after its own children;
//   - calls Drop when the dialog reports its answer through the owner's OnCommand.
// A screen of the owner's that is no dialog (a full screen shown over a hidden owner) is held
// the same way through OpenWindow.
// The dialog reports from inside its own Update (or a button's handler), so Drop unlinks it at
// once and retires it: the game frame deletes it after the step or event (core/ui's retired
// windows). Destroying the owner deletes a dialog still open.
#pragma once

#include "game/menu/UIDialog.h"

namespace Menu {

class cDialogOwner {
public:
    explicit cDialogOwner(UIWnd* owner) : m_owner(owner) {}
    ~cDialogOwner();
    cDialogOwner(const cDialogOwner&) = delete;
    cDialogOwner& operator=(const cDialogOwner&) = delete;

    // Takes the dialog (a dialog open before is dropped first); nothing for null.
    void Open(UIDialog* dialog);
    void OpenWindow(UIWnd* window); // as Open, for any window
    // The open dialog unlinked and retired, then the owner given the pointer's place as a move
    // (its buttons missed the moves the dialog took); nothing when none is open.
    void Drop();
    // The open dialog handed over to the caller (its parent link kept); null when none is open
    // or the open window is no dialog (then it stays).
    UIDialog* Release();

    UIDialog* Get() const; // the open window when it is a dialog
    UIWnd* GetWindow() const { return m_dialog; }
    bool IsOpen() const { return m_dialog != nullptr; }

    // Passed on to the open dialog: its answer; -1 when none is open.
    int OnPress(int code, int point);
    int OnRelease(int code, int point);
    int OnMouseMove(int buttons, int point);
    int OnChar(int character, int lParam);
    int OnWheel(float notches, int raw, int point);
    int Update(int ms);
    int Draw();

private:
    UIWnd* m_owner;
    UIWnd* m_dialog = nullptr;
};

} // namespace Menu
