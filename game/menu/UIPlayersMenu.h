// Menu::UIPlayersMenu: the players dialog. Eight rows ("Player1".."Player8") list the players;
// a picked row becomes the selected name; "SelectPlayer" makes it current, "Create" opens the
// name entry (with Cancel), "Delete" asks before deleting. One sub-dialog at a time (entry,
// warning or question) is owned here; while it is open it alone takes input and updates.
// Commands not handled here ("SelectPlayer", "Cancel", ...) go on to the owner.
#pragma once

#include "engine/base/gFixedString.h"
#include "game/menu/UIDialog.h"
#include "game/menu/cDialogOwner.h"

#include <cstdint>
#include <memory>

class cPlayerList;

namespace Menu {

constexpr const char* kPlayersFile = "data/menu/players.ini";
constexpr int kPlayerRows = 8;

// Row colours: players, the current player, the selected name.
constexpr uint32_t kPlayerRowColor = 0xFFFFFFFFu;
constexpr uint32_t kPlayerCurrentColor = 0xFFFF7864u;  // (255, 120, 100)
constexpr uint32_t kPlayerSelectedColor = 0xFF8CCF27u; // (140, 207, 39)

enum : int32_t { PlayersSubNone = 0, PlayersSubDeleteQuestion = 1 };

class UIPlayersMenu : public UIDialog {
public:
    // Bound to the list, the current player's name selected, loaded from
    // "data/menu/players.ini" [Main]. The caller owns it.
    static UIPlayersMenu* Create(cPlayerList* players);

    // The dialog layout, the rows, "Create", "SelectPlayer", "Delete", "Cancel", "Players",
    // "Frame"; the rows filled; shifted to the screen.
    void Load(const char* file, const char* section) override;
    // The rows from the list: names shown white, rows past the count hidden and ignored; the
    // current player's row, then the selected name's, coloured.
    void RefreshList();

    int OnPress(int code, int point) override; // Esc presses "Cancel" when it shows
    int OnRelease(int code, int point) override;
    int OnChar(int character, int lParam) override;
    int OnMouseMove(int buttons, int point) override;
    int OnCommand(UIWnd* sender) override;
    int Update(int ms) override;
    int Draw() override; // the dialog, then the sub-dialog over it

    UIDialog* SubDialog() const { return subDialog.Get(); }

    cPlayerList* players = nullptr;
    cDialogOwner subDialog{this};
    gFixedWString<10> selectedName; // at most 9 characters
    int32_t subKind = PlayersSubNone;
    // The name entry that closed with OK: its button is this dialog's answer, so it lives as
    // long as this dialog.
    std::unique_ptr<UIDialog> finishedEntry;

private:
    void SelectName(const char16_t* name);
    void OpenNameEntry();
    void DeleteSelected();
};

} // namespace Menu
