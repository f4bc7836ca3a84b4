// Menu::UIGameModeMenu: the game-mode dialog of the main menu. Three switches ("Normal",
// "Multiclick", "NoTime", a switch state of 1 meaning on) act as one choice; "ModeOk" (Enter)
// makes the chosen mode the profile's, "ModeCancel" (Esc) changes nothing. Both reach the owner,
// which removes the dialog.
#pragma once

#include "game/menu/UIDialog.h"

class cProfile;

namespace Menu {

constexpr const char* kGameModeFile = "data/menu/UIGameModeMenu.ini";

class UIGameModeMenu : public UIDialog {
public:
    // Loaded from "data/menu/UIGameModeMenu.ini" [Main] for the profile (may be null); the
    // caller owns it.
    static UIGameModeMenu* Create(cProfile* profile);

    // The dialog layout; "Frame", "Title", "ModeOk", "ModeCancel" and each mode's "Str",
    // "Description" and switch (moved by the window); the profile's mode selected; the shift
    // to the screen.
    void Load(const char* file, const char* section) override;
    // Each mode switch on for mode, off for the others, and refreshed.
    void SelectMode(int mode);
    int OnCommand(UIWnd* sender) override;
    int OnPress(int code, int point) override; // Enter "ModeOk", Esc "ModeCancel"
    int OnMouseMove(int buttons, int point) override;
    int Draw() override; // the dialog, then every child once more, first to last

    cProfile* profile = nullptr;
};

} // namespace Menu
