// Menu::UIWin: the screen after the last level. Stand-in until the win screen exists: its layout
// (the screen and every typed section as a child); no fireworks, no way on yet.
#pragma once

#include "core/ui/UIMenuWithFade.h"

namespace Menu {

class UIWin : public Core::UIMenuWithFade {
public:
    void Load(const char* file, const char* section) override; // menuLoadScreenLayout
};

} // namespace Menu
