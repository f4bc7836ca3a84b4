// Menu::UIBook: the achievements book, a dialog listing the 89 achievements in a scrolling
// two-column list, the most recently completed first, with the completed count and a bar.
// "AchClose" closes it and reaches the owner at once (the owner deletes it there); the scroll
// bar and the list follow each other.
#pragma once

#include "game/menu/UIDialog.h"

namespace Core {
class UIScrollWnd;
}

namespace Menu {

constexpr const char* kBookFile = "data/menu/achievements.ini";
constexpr int kBookContentTop = 40; // the content height before the first row

class UIBook : public UIDialog {
public:
    static UIBook* Create(); // loaded from "data/menu/achievements.ini" [Main]; the caller owns it

    // The dialog layout; the achievements copied and sorted (highest completion order first,
    // the rest in index order); the profile made when missing; "AchClose", "ScrollBar" (1.0),
    // "Count", "ProgressBar", "Title", "Front", "ScrollFrame" with one pad ("AchPad", or
    // "AchPadGray" below its target) and its "AchText" per achievement, two to a row; "Frame";
    // named "Book"; shifted to the screen.
    void Load(const char* file, const char* section) override;
    int OnMouseMove(int buttons, int point) override;
    int OnCommand(UIWnd* sender) override;
    int OnNotify(UIWnd* sender, int code) override; // "ScrollBar" moves the list

    Core::UIScrollWnd* scrollFrame = nullptr; // not owned
    UIWnd* scrollBar = nullptr;               // not owned
};

} // namespace Menu
