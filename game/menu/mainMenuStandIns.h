// Stand-ins for the main menu's sub-screens until they exist: each is a plain question panel of
// "data/menu/dialog.ini" whose one button closes it with the command the real screen ends with.
//   - UIPlayerNameStandIn: typed characters make a name (at most 8); Enter adds it to the players
//     list, makes it current, saves the list and closes with "EditPlayerOk".
//   - UIPlayersStandIn: "Cancel". UIScoresStandIn: "ScoresOk", keeping the name and score it
//     was given. UIBookStandIn: "AchClose".
//   - UIPromoStandIn: an empty fading screen; a key or a click fades it out, and then it reports
//     itself ("PromoMenu") to its owner.
#pragma once

#include "core/ui/UIMenuWithFade.h"
#include "game/menu/UIDialog.h"

#include <string>

namespace Menu {

class UIStandInDialog : public UIDialog {
public:
    // The panel of "data/menu/dialog.ini", a text child showing label and the button "closer"
    // (Enter and Esc press it), shifted to the screen; named name.
    UIStandInDialog(const char* name, const char* closer, const char* label);
    int OnPress(int code, int point) override;
    int OnCommand(UIWnd* sender) override; // the closer closes

    UIWnd* text = nullptr;

protected:
    std::string m_closer;
};

class UIPlayerNameStandIn : public UIStandInDialog {
public:
    explicit UIPlayerNameStandIn(bool withCancel);
    int OnChar(int character, int lParam) override;
    int OnCommand(UIWnd* sender) override; // the closer only once the list took the name

    std::u16string typed;
    bool withCancel = false;
};

class UIScoresStandIn : public UIStandInDialog {
public:
    UIScoresStandIn(const char16_t* playerName, int score);
    std::u16string playerName;
    int score = 0;
};

class UIPromoStandIn : public Core::UIMenuWithFade {
public:
    UIPromoStandIn();
    int OnPress(int code, int point) override; // fades out
    void OnClosed() override;                  // reports itself to the owner
};

} // namespace Menu
