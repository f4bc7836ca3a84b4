// Menu::UIMainMenu: the main menu. It greets the current player, plays the animated title and
// offers Play, Mode, Options, Achievements, Scores, ChangePlayer and Exit (and Promo and URL
// when the layout has them). Every sub-screen but the level map opens over it as its one owned
// dialog, which then takes all input and draws on top while the menu runs on underneath.
//
// Dialog kinds: 1 exit question, 2 players (or the first player's name entry), 3 options,
// 4 scores, 5 web-link question, 6 game mode, 7 promotion screen (the menu hides), 8 book.
// Title states: 0 intro, 1 idle, 2 action.
#pragma once

#include "core/anim/cAnimationPlayer.h"
#include "core/ui/UIMenuWithFade.h"
#include "core/util/cTimer.h"
#include "game/menu/cDialogOwner.h"

#include <cstdint>

namespace Menu {

constexpr const char* kMainMenuFile = "data/menu/UIMainMenu.ini";

enum : int32_t {
    MainMenuNoDialog = 0,
    MainMenuExitDialog = 1,
    MainMenuPlayersDialog = 2,
    MainMenuOptionsDialog = 3,
    MainMenuScoresDialog = 4,
    MainMenuUrlDialog = 5,
    MainMenuModeDialog = 6,
    MainMenuPromoScreen = 7,
    MainMenuBookDialog = 8,
};

enum : int32_t { MainMenuTitleIntro = 0, MainMenuTitleIdle = 1, MainMenuTitleAction = 2 };

class UIMainMenu : public Core::UIMenuWithFade {
public:
    // The screen, the music "menu", the dust, the player pad, the buttons, the title, the
    // background; the name entry when no player exists; with highScores the score table with
    // the player's total; the shift to the screen.
    void Layout(const char* file, const char* section, int highScores);
    // The player pad's name and the mode line.
    void UpdatePlayerInfo();

    int OnPress(int code, int point) override;
    int OnRelease(int code, int point) override;
    int OnChar(int character, int lParam) override;
    int OnMouseMove(int buttons, int point) override; // only while shown
    int OnWheel(float notches, int raw, int point) override;
    int OnCommand(UIWnd* sender) override;
    int Update(int ms) override;
    // The menu without its veil, the title, the veil, then the dialog on top.
    int Draw() override;
    void OnClosed() override; // the level map

    uint8_t exitRequested = 0;
    uint8_t modeFromPlay = 0;
    int32_t dialogKind = MainMenuNoDialog;
    cDialogOwner dialog{this};
    int32_t titleState = MainMenuTitleIntro;
    Core::cTimer titleTimer;
    int32_t actPeriodMin = 0, actPeriodMax = 0;
    int32_t titleX = 0, titleY = 0;
    Core::cAnimationPlayer title[3];
    uint8_t padPressed = 0;

private:
    void OpenDialog(int32_t kind, UIWnd* window);
    void DropDialog();
    void SetPadPressed(bool pressed);
    void ResetAchievements();

    bool m_yesPassedOn = false; // a "DialogYes" from outside is with the players dialog
};

} // namespace Menu
