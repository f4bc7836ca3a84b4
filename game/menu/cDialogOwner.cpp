// The owner side of a dialog.
#include "game/menu/cDialogOwner.h"

#include "core/ui/uiScreenSwitch.h"
#include "engine/ui/uiApi.h"
#include "game/interface/cGameCursor.h"

namespace Menu {

// Holds at most one window for its owner and forwards input, updates and drawing to it. Opening
// another window drops the present one first, and dropping retires the window instead of deleting
// it, as the call may come from inside that window's own code. Only the destructor deletes
// directly.
cDialogOwner::~cDialogOwner()
{
    delete m_dialog;
}

void cDialogOwner::Open(UIDialog* dialog)
{
    OpenWindow(dialog);
}

UIDialog* cDialogOwner::Get() const
{
    return dynamic_cast<UIDialog*>(m_dialog);
}

void cDialogOwner::OpenWindow(UIWnd* dialog)
{
    // A null window leaves the one already open in place.
    if (!dialog)
        return;
    Drop();
    m_dialog = dialog;
    m_dialog->m_parent = m_owner;
}

void cDialogOwner::Drop()
{
    if (!m_dialog)
        return;
    // Cut first, so that the retired window has no parent left to report to.
    m_dialog->m_parent = nullptr;
    uiRetireWindow(m_dialog);
    // Cleared before the owner gets the move below; otherwise an owner that forwards its input
    // would pass it to the retired window.
    m_dialog = nullptr;
    // The dialog took the pointer's moves: the owner's buttons follow the pointer from here.
    if (gGameCursor)
        m_owner->OnMouseMove(0, uiMakePoint(gGameCursor->x, gGameCursor->y));
}

// Ownership passes to the caller, and the destructor no longer deletes the dialog.
UIDialog* cDialogOwner::Release()
{
    UIDialog* dialog = Get();
    if (dialog)
        m_dialog = nullptr;
    return dialog;
}

int cDialogOwner::OnPress(int code, int point)
{
    return m_dialog ? m_dialog->OnPress(code, point) : -1;
}

int cDialogOwner::OnRelease(int code, int point)
{
    return m_dialog ? m_dialog->OnRelease(code, point) : -1;
}

int cDialogOwner::OnMouseMove(int buttons, int point)
{
    return m_dialog ? m_dialog->OnMouseMove(buttons, point) : -1;
}

int cDialogOwner::OnChar(int character, int lParam)
{
    return m_dialog ? m_dialog->OnChar(character, lParam) : -1;
}

int cDialogOwner::OnWheel(float notches, int raw, int point)
{
    return m_dialog ? m_dialog->OnWheel(notches, raw, point) : -1;
}

int cDialogOwner::Update(int ms)
{
    return m_dialog ? m_dialog->Update(ms) : -1;
}

int cDialogOwner::Draw()
{
    return m_dialog ? m_dialog->Draw() : -1;
}

} // namespace Menu
