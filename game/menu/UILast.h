// Menu::UILast: the final screens shown when the player quits. Variant 1 (data/menu/last2.ini)
// and then any other variant (data/menu/last.ini) each fade in, show for 5000 ms or until a key
// or click, and fade out; after the second the program ends. A screen whose "Back" has no
// picture is skipped at once.
#pragma once

#include "core/ui/UIMenuWithFade.h"
#include "core/util/cTimer.h"

#include <cstdint>

namespace Menu {

class UILast : public Core::UIMenuWithFade {
public:
    static UILast* Create(int variant);

    // The fading screen, "Corner" and "Back", the 5000 ms show timer; on a 1024 screen the whole
    // screen 171 left and "Corner" another 171; the veil over the whole game screen.
    void Load(const char* file, const char* section) override;
    int OnPress(int code, int point) override; // while showing: the fade-out at once
    int Update(int ms) override;
    void OnShown() override;  // fade state 1, the show timer starts
    void OnClosed() override; // the leave flag

    Core::cTimer showTimer;
    bool leave = false;
    int32_t variant = 0;
};

} // namespace Menu
