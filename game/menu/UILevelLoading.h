// Menu::UILevelLoading: the level loading screen. Stand-in until the loading screens exist: its
// first update prepares the level (PrepareLevelLoad, stage total = its count + 8), every later
// one runs one loading stage (LoadLevelStage 0, 1 ...); once all ran, the level's game view
// becomes the screen as soon as it exists. No hint window, title or animation yet.
#pragma once

#include "core/ui/UIMenuWithFade.h"

#include <cstdint>

namespace Menu {

class UILevelLoading : public Core::UIMenuWithFade {
public:
    UILevelLoading(int hint, int level, int label);

    void Load(const char* file, const char* section) override; // menuLoadScreenLayout
    int Update(int ms) override; // one step as above; then the windows

    bool firstStagePending = true;
    int32_t hintNumber = 0;
    int32_t level = 0;
    int32_t levelLabel = 0;
    int32_t stagesDone = 0;
    int32_t stageTotal = 0;
    bool viewShown = false;
};

} // namespace Menu
