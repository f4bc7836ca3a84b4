// The players dialog.
#include "game/menu/UIPlayersMenu.h"

#include "core/ui/uiLoader.h"
#include "game/menu/UIPlayerName.h"
#include "game/menu/menuNames.h"
#include "game/model/cPlayerList.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr int kPlayersKeyEscape = 27;

UIWnd* playersRow(UIWnd* dialog, int index)
{
    char name[24];
    // Indexes count from 0 and row names from 1: index 0 is "Player1", index 7 is "Player8".
    std::snprintf(name, sizeof(name), "Player%d", index + 1);
    return dialog->FindChild(name);
}

void playersColorRow(UIWnd* dialog, int index, uint32_t color)
{
    // Lets RefreshList pass on list indexes untested: -1 for a name not found, or a player beyond
    // the eighth row, colours nothing.
    if (index < 0 || index >= Menu::kPlayerRows)
        return;
    if (UIWnd* row = playersRow(dialog, index))
        row->SetColor(color);
}

} // namespace

namespace Menu {

UIPlayersMenu* UIPlayersMenu::Create(cPlayerList* players)
{
    auto* dialog = new UIPlayersMenu();
    dialog->players = players;
    // The name is selected before Load because Load ends up in RefreshList, which colours the
    // selected row.
    if (players)
        dialog->SelectName(players->GetName(players->GetCurrent()));
    dialog->Load(kPlayersFile, "Main");
    return dialog;
}

void UIPlayersMenu::SelectName(const char16_t* name)
{
    // Append adds to what is there, so the old name has to be cleared first.
    selectedName.Clear();
    selectedName.Append(name);
}

void UIPlayersMenu::Load(const char* file, const char* section)
{
    LoadLayout(file, section, "");
    for (int i = 0; i < kPlayerRows; ++i) {
        char row[24];
        std::snprintf(row, sizeof(row), "Player%d", i + 1);
        uiCreateChildFromIni(this, file, row, true);
    }
    for (const char* child : {"Create", "SelectPlayer", "Delete", "Cancel", "Players", "Frame"})
        uiCreateChildFromIni(this, file, child, true);
    // Needs the rows created above, as it finds them by name.
    RefreshList();
    subKind = PlayersSubNone;
    ShiftToScreen();
}

void UIPlayersMenu::RefreshList()
{
    // A missing list counts as empty, which hides all rows and keeps the code below from touching
    // a null pointer.
    const int count = players ? players->GetCount() : 0;
    for (int i = 0; i < kPlayerRows; ++i) {
        UIWnd* row = playersRow(this, i);
        if (!row)
            continue;
        if (i < count) {
            row->SetText(players->GetName(i));
            row->SetHidden(false);
            // The state is set back as well as the hidden flag, because a row that was past the
            // count before had been set to ignore input.
            row->SetState(UI_STATE_NORMAL);
            row->SetColor(kPlayerRowColor);
        } else {
            row->SetHidden(true);
            row->SetState(UI_STATE_IGNORE);
        }
    }
    if (count > 0) {
        playersColorRow(this, players->GetCurrent(), kPlayerCurrentColor);
        // Coloured last, so when the current player is also the selected one the row shows the
        // selected colour.
        playersColorRow(this, players->FindPlayer(selectedName.c_str()), kPlayerSelectedColor);
    }
}

void UIPlayersMenu::OpenNameEntry()
{
    // subDialog takes over the entry that Create hands out.
    subDialog.Open(UIPlayerName::Create(players, true));
}

// Expects a list: OnCommand tests players before calling. The selection is held as a name, so the
// index is looked up afresh here.
void UIPlayersMenu::DeleteSelected()
{
    const int d = players->FindPlayer(selectedName.c_str());
    if (d >= 0) {
        players->DeletePlayer(d);
        const int count = players->GetCount();
        // The selection moves to the player now at the same index, or to the one before if the
        // last was deleted. Of three players, deleting index 1 leaves two and selects index 1;
        // deleting index 2 selects index 1.
        SelectName(players->GetName(d < count ? d : d - 1));
    }
    RefreshList();
    // An empty list leads straight to the name entry.
    if (players->GetCount() == 0)
        OpenNameEntry();
    players->Save();
}

int UIPlayersMenu::OnCommand(UIWnd* sender)
{
    if (!sender)
        return UIWnd::OnCommand(sender);
    if (std::strncmp(sender->GetName(), "Player", 5) == 0) {
        if (players) {
            // Picking a row changes only the selection; the list's current player stays until
            // "SelectPlayer". The refresh moves the colour.
            SelectName(sender->GetText());
            RefreshList();
        }
        return 1;
    }
    if (menuNamed(sender, "Delete")) {
        if (players) {
            const int current = players->GetCurrent();
            // The current player can't be deleted. The test for 0 and up matters because a missing
            // name also gives a negative index, and with no current player the two could look
            // equal.
            if (current >= 0 && players->FindPlayer(selectedName.c_str()) == current) {
                subDialog.Open(ShowWarning("YouCantDelete"));
            } else {
                subDialog.Open(ShowDialog("DeletePlayer"));
                // "DialogYes" and "DialogNo" carry no hint of what was asked, so the question is
                // remembered for when the answer arrives.
                subKind = PlayersSubDeleteQuestion;
            }
        }
        return 1;
    }
    if (menuNamed(sender, "Create")) {
        // The limit is tested before the entry opens, so the player doesn't type a name that can't
        // be added.
        if (players && players->GetCount() >= kMaxPlayers)
            subDialog.Open(ShowWarning("YouCantCreate"));
        else
            OpenNameEntry();
        return 1;
    }
    if (menuNamed(sender, "SelectPlayer")) {
        if (players) {
            // The choice is saved before the command goes on, so the owner finds the new current
            // player already set.
            players->SelectByName(selectedName.c_str());
            players->Save();
        }
        return UIWnd::OnCommand(sender);
    }
    if (menuNamed(sender, UIPlayerName::kOkChild)) {
        // Released and kept, not dropped: sender is a button inside the entry and is passed to
        // Close below, so it must outlive this call.
        finishedEntry.reset(subDialog.Release());
        RefreshList();
        Close(sender);
        return 1;
    }
    if (menuNamed(sender, UIPlayerName::kCancelChild)) {
        subDialog.Drop();
        RefreshList();
        return 1;
    }
    if (menuNamed(sender, "DialogYes") || menuNamed(sender, "DialogNo")) {
        // Read before subKind is cleared. The question is dropped before DeleteSelected runs,
        // since that may open the name entry in the same subDialog and a later drop would remove
        // it.
        const bool deleting = subKind == PlayersSubDeleteQuestion;
        subDialog.Drop();
        subKind = PlayersSubNone;
        if (!deleting)
            return UIWnd::OnCommand(sender);
        if (players && menuNamed(sender, "DialogYes"))
            DeleteSelected();
        return 1;
    }
    if (menuNamed(sender, "WarningOk")) {
        subDialog.Drop();
        subKind = PlayersSubNone;
        return UIWnd::OnCommand(sender);
    }
    if (menuNamed(sender, "DialogCancel")) {
        Close(sender);
        return 1;
    }
    return UIWnd::OnCommand(sender);
}

int UIPlayersMenu::OnPress(int code, int point)
{
    // The open sub-dialog's answer is final, so Esc doesn't reach this dialog's "Cancel" while a
    // question or entry is shown.
    if (subDialog.IsOpen())
        return subDialog.OnPress(code, point);
    if (code == kPlayersKeyEscape && PressChild("Cancel"))
        return 1;
    return UIDialog::OnPress(code, point);
}

int UIPlayersMenu::OnRelease(int code, int point)
{
    if (subDialog.IsOpen())
        return subDialog.OnRelease(code, point);
    return UIDialog::OnRelease(code, point);
}

int UIPlayersMenu::OnChar(int character, int lParam)
{
    // Characters go straight to the sub-dialog's window, which is how typed letters reach the name
    // entry.
    if (UIDialog* open = subDialog.Get())
        return open->OnChar(character, lParam);
    return UIDialog::OnChar(character, lParam);
}

int UIPlayersMenu::OnMouseMove(int buttons, int point)
{
    if (subDialog.IsOpen())
        return subDialog.OnMouseMove(buttons, point);
    return UIDialog::OnMouseMove(buttons, point);
}

int UIPlayersMenu::Update(int ms)
{
    // This dialog's own update stands still until the sub-dialog has gone.
    if (subDialog.IsOpen())
        return subDialog.Update(ms);
    return UIDialog::Update(ms);
}

int UIPlayersMenu::Draw()
{
    UIDialog::Draw();
    // Drawing isn't either-or like input and updates: this dialog stays visible behind the
    // sub-dialog.
    subDialog.Draw();
    return 0;
}

} // namespace Menu
