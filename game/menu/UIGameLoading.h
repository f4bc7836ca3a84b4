// Menu::UIGameLoading: the application loading screen after the logo. Stand-in until the
// loading screens exist: it runs one start-up stage per update (OnAppInitStage 0, 1 ... N + 7)
// and, on the update after the last, opens the main menu; no bar, no wait, no fade-out.
#pragma once

#include "core/ui/UIMenuWithFade.h"

#include <cstdint>

namespace Menu {

class UIGameLoading : public Core::UIMenuWithFade {
public:
    // The layout when the file exists (menuLoadScreenLayout); the stage total N + 8.
    void Load(const char* file, const char* section) override;
    int Update(int ms) override; // one stage, or the main menu once all ran; then the windows

    int32_t stagesDone = 0;
    int32_t stageTotal = 0;
    bool opened = false; // the main menu was opened
};

} // namespace Menu
