// Menu::UILoadingHint: the hint window of the level loading screen, named "Hint"; its "text"
// child shows the localised "#HINT<n>" (no text for hint 0).
#pragma once

#include "engine/ui/UIWnd.h"

#include <cstdint>

namespace Menu {

class UILoadingHint : public UIWnd {
public:
    explicit UILoadingHint(int hint) : hintNumber(hint) {}

    // A new hint window of that number from "data/menu/LoadingHints/hints.ini" [Main].
    static UILoadingHint* Create(int hint);
    // The window; with a hint number the "text" child (moved by the window's position) and its
    // text; the name "Hint".
    void Load(const char* file, const char* section) override;

    int32_t hintNumber = 0;
};

} // namespace Menu
