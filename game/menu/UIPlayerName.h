// Menu::UIPlayerName: the player-name entry, an edit box with "EditPlayerOK", an optional
// "EditPlayerCancel" and a "Warning" shown when the typed name is already a player's. The
// buttons come and go with the text (phases below); OK adds the name to the players list,
// makes it current and saves the list, and closes only once the list took the name.
#pragma once

#include "core/util/cTimer.h"
#include "game/menu/UIDialog.h"

#include <cstdint>

class cPlayerList;

namespace Menu {

constexpr const char* kPlayerNameFile = "data/menu/playerName.ini";

// Buttons' look by the last check of the text.
enum : int32_t {
    NamePhaseEmpty = 0,
    NamePhaseNew = 1,           // a new name, no Cancel
    NamePhaseNewWithCancel = 2, // a new name, Cancel offered
    NamePhaseExists = 3,
    NamePhaseInitial = 4,
};

// Whether the name entry takes the typed character: codes 32..255 but 160 and the listed
// punctuation (blank, "-", 169, "@#$%^&*()_+=\|/'\"]}[{:;~`<>.,?").
bool playerNameCharAllowed(int character);

class UIPlayerName : public UIDialog {
public:
    static constexpr const char* kEditChild = "EditPlayer";
    static constexpr const char* kOkChild = "EditPlayerOK";
    static constexpr const char* kCancelChild = "EditPlayerCancel";

    // Loaded from "data/menu/playerName.ini" [Main]; registered with the layout editor when
    // there is one. The caller owns it.
    static UIPlayerName* Create(cPlayerList* players, bool withCancel);
    ~UIPlayerName() override;

    // The window; "EditPlayerOK"; with Cancel "EditPlayerCancel" (cancelY from it), without
    // it OK 25 px lower; "Warning" (hidden), "Str", "EditPlayer" (at most 8 characters, the
    // focus), "Back"; the appearance; shifted to the screen.
    void Load(const char* file, const char* section) override;
    // Enter presses OK and Esc Cancel while they show; Delete marks the text changed; then the
    // focused child.
    int OnPress(int code, int point) override;
    int OnChar(int character, int lParam) override;   // refused characters dropped
    int OnMouseMove(int buttons, int point) override; // off every child: the edit box focused
    int OnCommand(UIWnd* sender) override;
    int Update(int ms) override; // the text checked when changed, the buttons' next look

    bool OkShows(); // OK present, shown and taking input

    cPlayerList* players = nullptr;
    uint8_t withCancel = 0;
    int16_t cancelY = 0;
    int32_t phase = NamePhaseInitial;
    Core::cTimer phaseTimer;
    uint8_t textChanged = 1;
    uint8_t firstCheck = 1;

private:
    void CheckText();
    void OnPhaseTimer();
    void FocusEdit();
};

} // namespace Menu
