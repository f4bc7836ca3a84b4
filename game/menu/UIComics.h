// Menu::UIComics: a comic screen of a type (0 and 1 the intro, 2..6 after levels 4, 18, 28, 37
// and 45). Stand-in until the comics exist: a comic without pages, which at its first update
// reports its end (OnComicsFinished with its type).
#pragma once

#include "core/ui/UIMenuWithFade.h"

#include <cstdint>

namespace Menu {

class UIComics : public Core::UIMenuWithFade {
public:
    static UIComics* Create(int type); // first page 0

    void Load(const char* file, const char* section) override; // menuLoadScreenLayout
    int Update(int ms) override; // the first: OnComicsFinished (type); then the windows

    int32_t comicType = 0;
    int32_t page = 0;
    bool finished = false;
};

} // namespace Menu
