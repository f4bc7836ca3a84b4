// Interface::UILoseScreen: the "LoseScreen" window of the in-level interface, shown when a level
// is lost: one of three phrases naming the player, and the buttons "StatisticsOK" (leave) and
// "StatisticsRestart" (play again), which hide it and go on to the parent. Hidden, it takes no
// input, updates and draws nothing.
#pragma once

#include "engine/ui/UIWnd.h"

#include <string>

namespace Interface {

class UILoseScreen : public UIWnd {
public:
    static constexpr const char* kFile = "data/interface/losescreen.ini";
    static constexpr const char* kName = "LoseScreen"; // the window's name in the interface
    static constexpr int kMaxText = 256;

    // A lose screen loaded from kFile, section "Main".
    static UILoseScreen* Create();

    // The window keys; "StatisticsOK", "StatisticsRestart", "text", "Frame" offset by the
    // window; named "LoseScreen"; moved right by the side offset.
    void Load(const char* file, const char* section) override;
    // Shown and restarted with its children; the phrase "#INTERFACE_LOSE_PHRASE<n + 1>",
    // n = round(r x 2) from the game stream, with the name in place of its first "%s".
    void Show(const char* playerName);

    int OnPress(int code, int point) override; // Enter presses a shown "StatisticsOK" (0)
    int OnRelease(int code, int point) override;
    int OnMouseMove(int buttons, int point) override; // the child under the pointer focused
    int OnCommand(UIWnd* sender) override;            // OK and Restart: hidden, the parent told; 1
    int Update(int ms) override;
    int Draw() override;

    UIWnd* pressedButton = nullptr; // not owned
};

// The phrase with the name in place of its first "%s"; every other character kept as it is.
std::string loseScreenPhrase(const char* phrase, const char* playerName);

} // namespace Interface
