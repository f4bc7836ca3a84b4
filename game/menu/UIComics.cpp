// The comic screen (stand-in): ends at once.
#include "game/menu/UIComics.h"

#include "game/menu/menuScreenLayout.h"
#include "game/model/appFlow.h"

namespace Menu {

UIComics* UIComics::Create(int type)
{
    UIComics* comics = new UIComics();
    comics->comicType = type;
    comics->page = 0;
    return comics;
}

void UIComics::Load(const char* file, const char* section)
{
    menuLoadScreenLayout(this, file, section);
}

int UIComics::Update(int ms)
{
    if (!finished) {
        finished = true;
        OnComicsFinished(comicType);
    }
    return Core::UIMenuWithFade::Update(ms);
}

} // namespace Menu
