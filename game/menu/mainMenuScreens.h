// The screens the main menu opens over itself, one maker each; the caller owns what it gets
// (Menu::cDialogOwner). The players dialog, the name entry, the score table, the achievements
// book and the promotion screen are stand-ins for now (mainMenuStandIns.h).
#pragma once

class UIWnd;

namespace Menu {

class UIDialog;

UIDialog* mainMenuMakePlayerName(bool withCancel);  // the name entry for the players list
UIDialog* mainMenuMakePlayers();                    // the players dialog for the players list
UIDialog* mainMenuMakeScores(const char16_t* playerName, int score); // entered and saved
UIDialog* mainMenuMakeBook();                       // the achievements book
UIWnd* mainMenuMakePromo();                         // the promotion screen

} // namespace Menu
