// Menu::UIOptions: the options dialog (main menu, pause menu). Music and sound sliders and the
// check boxes "Tips", "Fullscreen", "Cursor" and "Voices" edit the player's settings live;
// "OptionsOk" (Enter) keeps and saves them, "OptionsCancel" (Esc) puts back what was set when
// the dialog opened. Without a profile the controls move but nothing is applied or saved.
// A check box is a switch whose second item means on.
#pragma once

#include "game/menu/UIDialog.h"

#include <cstdint>

class cProfile;

namespace Menu {

constexpr const char* kOptionsFile = "data/menu/options.ini";

class UIOptions : public UIDialog {
public:
    // Loaded from "data/menu/options.ini" [Main] for the profile (may be null); the caller owns it.
    static UIOptions* Create(cProfile* profile);

    // The dialog layout, the option children (moved by the window), the controls set from the
    // profile and the window, the values remembered, the shift to the screen.
    void Load(const char* file, const char* section) override;
    int OnPress(int code, int point) override;
    int OnMouseMove(int buttons, int point) override;
    int OnCommand(UIWnd* sender) override;
    // "Music" and "Sound": snapped (below 0.03: 0, above 0.97: 1), a click for a sound press,
    // the volume applied (the kind switched on or off by it).
    int OnNotify(UIWnd* sender, int code) override;
    int Update(int ms) override; // the "Fullscreen" box follows the window first
    int Draw() override;         // the dialog, then every child once more, first to last

    cProfile* profile = nullptr;
    float savedMusic = 0.0f;
    float savedSound = 0.0f;
    uint8_t savedFullScreen = 0;
    uint8_t savedTips = 1;
    uint8_t savedCursor = 1;
    uint8_t savedVoices = 1;

private:
    void Cancel();
};

// A check box's value and setting it (the box refreshed); a box that is no switch reads off.
bool optionsBoxOn(UIWnd* box);
void optionsSetBox(UIWnd* box, bool on);

} // namespace Menu
