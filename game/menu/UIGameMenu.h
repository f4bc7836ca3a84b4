// Menu::UIGameMenu: the pause menu, a hidden child "GameMenu" of the in-level interface for the
// whole run. "Continue" or Esc resume; "Restart", "Exit" and "Abort" ask their question first
// ("DialogYes" resumes and restarts or leaves the level); "Options" opens the options dialog.
// It reports itself to its parent (the interface root resumes play) and hides.
#pragma once

#include "engine/ui/UIWnd.h"
#include "game/menu/cDialogOwner.h"

#include <cstdint>

namespace Menu {

constexpr const char* kGameMenuFile = "data/menu/gameMenu.ini";

enum : int32_t {
    GameMenuNone = 0,
    GameMenuExit = 1,
    GameMenuAbort = 2,
    GameMenuRestart = 3,
    GameMenuOptions = 4,
};

class UIGameMenu : public UIWnd {
public:
    static UIGameMenu* Create(); // loaded from "data/menu/gameMenu.ini" [Main]

    // The window, its children "Continue", "Restart", "Options", "Exit", "lblPause", "Back"
    // (at their own positions), named "GameMenu", shifted right by the side offset.
    void Load(const char* file, const char* section) override;
    int OnPress(int code, int point) override;   // the dialog's, else the children's, Esc resumes
    int OnRelease(int code, int point) override; // the dialog's, else the children's; 0
    int OnMouseMove(int buttons, int point) override;
    int OnCommand(UIWnd* sender) override;
    void Restart() override; // shown, no pending action, every child restarted
    // The dialog first (then 1 at once once an answer was accepted), else the children.
    int Update(int ms) override;
    int Draw() override; // the menu, then the dialog over it

    // Reports itself to the parent and hides; then leaves (Exit, Abort) or restarts the level.
    void Resume();

    bool answerAccepted = false; // a question was answered "DialogYes"; never cleared
    int32_t pendingAction = GameMenuNone;
    cDialogOwner dialog{this};
};

} // namespace Menu
